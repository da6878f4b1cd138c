/*
 * Makes the access token and provides the separate checks a request can be put through: secret,
 * host, origin and JSON depth. The functions share no state.
 */
#include "WebAccess.h"
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <sys/random.h>

std::string NewAccessToken() {
    unsigned char bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked for, so the loop goes on from where it
        // stopped. An error throws, so no partly filled token is returned.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) throw std::runtime_error("no random bytes for the access token");
        got += static_cast<size_t>(n);
    }
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Every byte of the longer text is compared, so the time tells nothing but the length.
    const size_t n = std::max(a.size(), b.size());
    unsigned diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        // Zero stands in past the end of the shorter text. The length difference is already in
        // `diff`, so a text and the same text with a zero byte added still differ.
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

bool LoopbackHost(std::string_view host, int port) {
    const std::string suffix = ":" + std::to_string(port);
    // The port must be present: with 8080, "localhost:8080" passes and "localhost" does not.
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool SameOrigin(std::string_view origin, int port) {
    constexpr std::string_view scheme = "http://";
    if (origin.empty()) return true; // same-origin GETs and non-browser clients send none
    if (origin.substr(0, scheme.size()) != scheme) return false;
    return LoopbackHost(origin.substr(scheme.size()), port);
}

int JsonNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // [{"a":[]}] gives 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
