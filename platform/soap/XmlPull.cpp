/*
 * Reads XML in one forward pass: p_ moves through the caller's buffer and each call of Next yields
 * one start tag, text piece or end. Next hands markup to StartTag, EndTag and PassOver, while
 * open_ keeps the names of the elements entered, against which end tags are checked. Names and
 * unchanged texts are views of that buffer, so it must outlive the reader; what decoding alters is
 * stored in textBuffer_ or values_. Skip and Finish drive the same Next, so the markup they pass
 * over is still checked.
 */
#include "XmlPull.h"
#include <array>
#include <cstdint>
#include <cstring>

namespace {
constexpr uint8_t kNameChar = 1, kNameStart = 2, kBlank = 4;

// Names as the tree reader took them: letters, digits, '_', ':', '-', '.' and every byte above 127.
constexpr std::array<uint8_t, 256> kClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c >= 128 || letter || c == '_' || c == ':') t[c] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] |= kNameChar;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') t[c] |= kBlank;
    }
    return t;
}();

bool Is(char c, uint8_t what) {
    // Without the cast a byte above 127 would be a negative index where char is signed.
    return kClass[static_cast<unsigned char>(c)] & what;
}

const char* SkipBlanks(const char* s, const char* end) {
    while (s != end && Is(*s, kBlank))
        ++s;
    return s;
}

const char* SkipName(const char* s, const char* end) {
    while (s != end && Is(*s, kNameChar))
        ++s;
    return s;
}

bool Starts(const char* s, const char* end, std::string_view what) {
    return static_cast<size_t>(end - s) >= what.size() && std::memcmp(s, what.data(), what.size()) == 0;
}

// Picks the shortest form for the value: 0x20AC lies below 0x10000, so three bytes come out, E2 82
// AC.
void AppendUtf8(std::string& out, uint32_t c) {
    auto byte = [&](uint32_t b) { out += static_cast<char>(static_cast<uint8_t>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// The reference at `s` (an '&'): appends its character and returns where the text goes on, or
// returns `s` when it stays as written (a character reference that does not parse).
const char* Reference(const char* s, const char* end, std::string& out) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, c] : named)
        if (Starts(s, end, name)) {
            out += c;
            return s + name.size();
        }
    if (!Starts(s, end, "&#")) return s;
    const char* q = s + 2;
    const bool hex = q != end && *q == 'x';
    if (hex) ++q;
    if (q != end && *q == ';') return s;
    uint32_t code = 0;
    for (;; ++q) {
        if (q == end) return s;
        const char c = *q;
        // Setting bit 0x20 lowers a letter, so both cases of hex digits match. "&#x4A;" gives 4 *
        // 16 + 10 = 74, the letter J.
        const char lower = static_cast<char>(c | ' ');
        if (c >= '0' && c <= '9')
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(c - '0');
        else if (hex && lower >= 'a' && lower <= 'f')
            code = code * 16 + static_cast<uint32_t>(lower - 'a' + 10);
        else if (c == ';')
            break;
        else
            return s;
    }
    // Reached only after the ';', so a reference that fails leaves nothing half-written in out.
    AppendUtf8(out, code);
    return q + 1;
}
} // namespace

TXmlPull::TXmlPull(std::string_view xml, size_t at)
    : begin_(xml.data()), p_(xml.data() + at), end_(xml.data() + xml.size()) {
    open_.reserve(32);
    attributes_.reserve(8);
    // The checks below belong to the start of a document; a reader placed on an inner element
    // skips them.
    if (at != 0) return;
    // A zero byte ended the text for the tree reader: whatever followed was missing.
    if (const void* zero = std::memchr(begin_, 0, xml.size()))
        Malformed(static_cast<const char*>(zero), "a zero byte");
    if (Starts(p_, end_, "\xEF\xBB\xBF")) p_ += 3;
}

void TXmlPull::Malformed(const char* at, const char* reason) const {
    throw TMalformed{static_cast<size_t>(at - begin_), reason};
}

const TXmlPull::TAttribute* TXmlPull::Attribute(std::string_view name) const {
    for (const auto& a : attributes_)
        if (a.Name == name) return &a;
    return nullptr;
}

TXmlPull::TNode TXmlPull::Next() {
    // "<a/>" yields two nodes: Element from StartTag, then this End, for which p_ does not move.
    // Its name stays in open_ until now, so Depth counts it like other elements.
    if (emptyTag_) {
        emptyTag_ = false;
        open_.pop_back();
        return TNode::End;
    }
    for (;;) {
        if (p_ == end_) {
            if (!open_.empty()) Malformed(p_, "the text ends inside an element");
            return TNode::End;
        }
        if (*p_ != '<') {
            const char* from = p_;
            while (p_ != end_ && *p_ != '<') // texts are mostly short: no library search
                ++p_;
            if (open_.empty() || SkipBlanks(from, p_) == p_) continue;
            // While skipping, the piece is still reported but empty, which saves the decoding.
            text_ = skipping_ ? std::string_view()
                              : Decoded({from, static_cast<size_t>(p_ - from)}, false, textBuffer_);
            return TNode::Text;
        }
        if (end_ - p_ < 2) Malformed(p_, "a lone '<'");
        if (p_[1] == '/') {
            EndTag();
            return TNode::End;
        }
        if (p_[1] == '?' || Starts(p_, end_, "<!--")) {
            PassOver();
            continue;
        }
        if (Starts(p_, end_, "<![CDATA[")) {
            // Nine is the length of the opening mark. The content is taken as it stands, with no
            // references decoded, and an empty section also counts as a text piece inside an
            // element.
            const size_t from = Offset() + 9;
            const size_t close =
                std::string_view(begin_, static_cast<size_t>(end_ - begin_)).find("]]>", from);
            if (close == std::string_view::npos) Malformed(p_, "an unterminated CDATA section");
            text_ = std::string_view(begin_ + from, close - from);
            p_ = begin_ + close + 3;
            if (open_.empty()) continue;
            return TNode::Text;
        }
        // Other markup, such as "<!DOCTYPE", ends up here too and is refused, since '!' cannot
        // start a name.
        StartTag();
        return TNode::Element;
    }
}

void TXmlPull::PassOver() {
    const bool comment = p_[1] == '!';
    // The search starts after the opening mark, so the dashes of "<!-->" do not close the comment
    // they open.
    const char* from = p_ + (comment ? 4 : 2);
    if (!comment && (from == end_ || !Is(*from, kNameStart)))
        Malformed(from, "a processing instruction without target");
    const std::string_view rest(from, static_cast<size_t>(end_ - from));
    const size_t close = rest.find(comment ? "-->" : "?>");
    if (close == std::string_view::npos) Malformed(p_, "an unterminated comment or processing instruction");
    p_ = from + close + (comment ? 3 : 2);
}

void TXmlPull::StartTag() {
    elementStart_ = Offset();
    const char* s = p_ + 1;
    if (!Is(*s, kNameStart)) Malformed(s, "a tag of no known kind");
    const char* n = SkipName(s, end_);
    name_ = std::string_view(s, static_cast<size_t>(n - s));
    attributes_.clear();
    for (;;) {
        n = SkipBlanks(n, end_);
        if (n == end_) Malformed(n, "an unterminated start tag");
        if (*n == '>') {
            p_ = n + 1;
            break;
        }
        if (*n == '/') {
            if (end_ - n < 2 || n[1] != '>') Malformed(n, "a '/' inside a start tag");
            emptyTag_ = true;
            p_ = n + 2;
            break;
        }
        // Right after the name only a blank can come (a name character would have been part of it).
        if (!Is(*n, kNameStart)) Malformed(n, "a bad attribute");
        const char* name = n;
        n = SkipName(n, end_);
        const std::string_view attributeName(name, static_cast<size_t>(n - name));
        n = SkipBlanks(n, end_);
        if (n == end_ || *n != '=') Malformed(n, "an attribute without value");
        n = SkipBlanks(n + 1, end_);
        if (n == end_ || (*n != '"' && *n != '\'')) Malformed(n, "an unquoted attribute value");
        const char quote = *n++;
        const void* close = std::memchr(n, quote, static_cast<size_t>(end_ - n));
        if (!close) Malformed(n, "an unterminated attribute value");
        const std::string_view raw(n, static_cast<size_t>(static_cast<const char*>(close) - n));
        n = static_cast<const char*>(close) + 1;
        if (n != end_ && Is(*n, kNameStart)) Malformed(n, "attributes without a blank between them");
        std::string_view value = raw;
        // Each decoded value gets its own string in the deque, whose elements stay in place as
        // more are added. A vector could move them and leave the views in attributes_ dangling.
        if (raw.find_first_of("&\t\r\n") != std::string_view::npos)
            value = Decoded(raw, true, values_.emplace_back());
        attributes_.push_back({attributeName, value});
    }
    open_.push_back(name_);
}

void TXmlPull::EndTag() {
    const char* s = p_ + 2;
    const char* n = SkipName(s, end_);
    // Names are compared as written, prefix included, without resolving namespaces.
    if (open_.empty() || !SameXmlName(std::string_view(s, static_cast<size_t>(n - s)), open_.back()))
        Malformed(s, "an end tag that closes no open element");
    n = SkipBlanks(n, end_);
    if (n == end_ || *n != '>') Malformed(n, "a bad end tag");
    p_ = n + 1;
    open_.pop_back();
}

// Expects an element to be open: at depth 0 the loop condition would stay true. From depth 3 it
// reads on until the size is 2, that is, until that element's own end has been taken; the ends of
// its children bring the size back only to 3.
void TXmlPull::Skip() {
    const size_t depth = open_.size();
    skipping_ = true;
    while (open_.size() >= depth)
        Next();
    skipping_ = false;
}

void TXmlPull::Finish() {
    skipping_ = true;
    // End alone is not enough, as each inner element gives one too, and after the root has closed
    // there may still be comments or blanks, so the position must have reached the end.
    while (Next() != TNode::End || !open_.empty() || p_ != end_) {
    }
    skipping_ = false;
}

std::string_view TXmlPull::Decoded(std::string_view raw, bool attribute, std::string& into) const {
    // Texts without '&' need no copy. Attribute values come here only when they hold a character
    // that may need changing, so they skip this test.
    if (!attribute && raw.find('&') == std::string_view::npos) return raw;
    into.clear();
    const char* s = raw.data();
    const char* end = s + raw.size();
    while (s != end) {
        const char c = *s;
        if (c == '&') {
            const char* next = Reference(s, end, into);
            if (next != s) {
                s = next;
                continue;
            }
        } else if (attribute && (c == '\t' || c == '\n' || c == '\r')) {
            // Blanks in attribute values read as spaces, a CR LF pair as one.
            into += ' ';
            // Only literal line breaks are replaced. A line feed written as "&#10;" is appended by
            // Reference and so survives in the value.
            s += c == '\r' && s + 1 != end && s[1] == '\n' ? 2 : 1;
            continue;
        }
        into += c;
        ++s;
    }
    // A reference to character zero ended the value for the tree reader.
    if (const size_t zero = into.find('\0'); zero != std::string::npos) into.resize(zero);
    return into;
}
