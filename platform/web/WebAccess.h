#pragma once
// Who may use the web screen: only a page on this machine that holds the token made at start and
// sends it with every request for the screen.
#include <string>
#include <string_view>

// 32 random bytes from the system, as 64 hexadecimal digits.
std::string NewAccessToken();
// Equal texts, in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);
// The Host header names the loopback address (or localhost) with the server's port: a page served
// from another name (DNS rebinding) is refused.
bool LoopbackHost(std::string_view host, int port);
// A request's Origin header, when it has one, names this server (as LoopbackHost does, with the
// scheme): a page of another site gets nothing.
bool SameOrigin(std::string_view origin, int port);
// How deeply the arrays and objects of a JSON text nest, counted without parsing it (strings are
// skipped), so that input nested too deeply is refused before anything recurses into it.
int JsonNesting(std::string_view text);
