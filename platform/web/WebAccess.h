#pragma once
// Who may use the web screen: only a browser on this machine that holds the token made at start,
// in the address's query or, after the first page, in its cookie.
#include <string>
#include <string_view>

// 32 random bytes from the system, as 64 hexadecimal digits.
std::string NewAccessToken();
// Equal texts, in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);
// The value of cookie `name` in a Cookie header, or empty.
std::string CookieValue(std::string_view header, std::string_view name);
// The Host header names the loopback address (or localhost) with the server's port: a page served
// from another name (DNS rebinding) is refused.
bool LoopbackHost(std::string_view host, int port);
// A request's Origin header, when it has one, names this server (as LoopbackHost does, with the
// scheme): a page of another site cannot send input even with the cookie.
bool SameOrigin(std::string_view origin, int port);
// How deeply the arrays and objects of a JSON text nest, counted without parsing it (strings are
// skipped), so that input nested too deeply is refused before anything recurses into it.
int JsonNesting(std::string_view text);
// The cookie that keeps the token, one per port: cookies do not tell ports apart.
std::string TokenCookieName(int port);
// The Set-Cookie value that keeps the token for later requests (HttpOnly, SameSite=Strict).
std::string TokenCookie(int port, const std::string& token);
