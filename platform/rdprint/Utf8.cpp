/*
 * Builds the escaped text one code point at a time from the decoded input, so malformed bytes are
 * already replaced.
 */
#include "rdprint/Utf8.h"
#include <cstdio>

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : Utf8Decode(text, TMalformedUtf8::Replace)) {
        switch (c) {
        // Doubled so that a backslash followed by n in the text differs from an escaped line feed.
        case U'\\':
            out += "\\\\";
            break;
        case U'\t':
            out += "\\t";
            break;
        case U'\r':
            out += "\\r";
            break;
        case U'\n':
            out += "\\n";
            break;
        default:
            if (IsControlCharacter(c)) {
                // Room for a backslash, x, two digits and the closing null.
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += Utf8Encode(c);
            }
        }
    }
    return out;
}
