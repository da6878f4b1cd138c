/*
 * Turns UTF-8 bytes into code points and back. DecodeOne checks the sequence at one position and
 * reports a malformed byte through a length of 0. Utf8Decode steps through a text with it and
 * settles what such a byte becomes, and Utf8Length counts what Utf8Decode yields. Encoding goes
 * the other way, one code point at a time, and nothing is kept between calls.
 */
#include "Utf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
} // namespace

char32_t DecodeOne(std::string_view s, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(s[i]);
    length = 1;
    if (lead < 0x80) return lead;
    size_t need;
    char32_t c, minimum;
    if ((lead & 0xE0) == 0xC0)
        need = 1, c = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        need = 2, c = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        need = 3, c = lead & 0x07, minimum = 0x10000;
    else
        return length = 0, lead;
    // i + need is the index of the last continuation byte, so a sequence cut off by the end of the
    // text counts as malformed.
    if (i + need >= s.size()) return length = 0, lead;
    for (size_t k = 1; k <= need; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return length = 0, lead;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are refused: C0 80 gives c = 0, which is
    // below the minimum 0x80.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return length = 0, lead;
    length = need + 1;
    return c;
}

std::u32string Utf8Decode(std::string_view s, TMalformedUtf8 malformed) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t length;
        const char32_t c = DecodeOne(s, i, length);
        if (length == 0) {
            out += malformed == TMalformedUtf8::Replace ? kReplacement : c;
            // One byte is passed over, not the whole broken sequence, so a valid character right
            // behind it is still found.
            ++i;
        } else {
            out += c;
            i += length;
        }
    }
    return out;
}

int Utf8Length(std::string_view s) {
    return static_cast<int>(Utf8Decode(s).size());
}

std::string Utf8Encode(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string Utf8Encode(std::u32string_view s) {
    std::string out;
    for (char32_t ch : s)
        out += Utf8Encode(ch);
    return out;
}
