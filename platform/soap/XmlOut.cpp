/*
 * Builds XML text in one string kept larger than what is written, with used_ marking the end of
 * the written part. Start leaves the tag open, so declarations and attributes must follow before
 * CloseStart or CloseEmpty; End takes the TOpen that Start returned. Bindings of namespaces to
 * prefixes form a stack in scope_, which closing an element cuts back to its mark, so elements
 * have to be closed innermost first.
 */
#include "XmlOut.h"
#include "rtl/Utf8.h"
#include <algorithm>
#include <array>
#include <charconv>

namespace {
// What Escaped must look at: in texts, in attribute values, and bytes beyond ASCII for Latin-1.
constexpr uint8_t kInText = 1, kInAttribute = 2, kBeyondAscii = 4;
// One lookup per byte tells whether it can be copied as it is. A carriage return is marked for
// texts too, because an XML parser would turn a literal one into a line feed.
constexpr std::array<uint8_t, 256> kSpecial = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned char c : {'&', '<', '>', '\r'})
        t[c] = kInText | kInAttribute;
    for (unsigned char c : {'"', '\t', '\n'})
        t[c] = kInAttribute;
    for (int c = 0x80; c < 0x100; ++c)
        t[c] = kBeyondAscii;
    return t;
}();

const char* Replacement(char c, bool attribute) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\r':
        return "&#13;";
    case '"':
        return attribute ? "&quot;" : nullptr;
    case '\t':
        return attribute ? "&#9;" : nullptr;
    case '\n':
        return attribute ? "&#10;" : nullptr;
    default:
        return nullptr;
    }
}
} // namespace

// At least doubling keeps the number of copies small over many short writes. With 4096 bytes of
// which 4000 are used, a need for 200 more gives max(8192, 4200, 4096) = 8192.
void TXmlOut::Grow(size_t bytes) {
    out_.resize(std::max({out_.size() * 2, used_ + bytes, size_t{4096}}));
}

std::string TXmlOut::Take() {
    out_.resize(used_);
    used_ = 0;
    return std::move(out_);
}

int TXmlOut::BindingOf(std::string_view ns) const {
    for (size_t i = scope_.size(); i-- > 0;) {
        const std::string_view bound = scope_[i].ns;
        if (bound.size() == ns.size() && (bound.data() == ns.data() || bound == ns))
            return static_cast<int>(i);
    }
    return -1;
}

int TXmlOut::Add(std::string_view ns, std::string_view prefix) {
    Binding& b = scope_.emplace_back();
    b.ns = ns;
    b.prefixSize = std::min(prefix.size(), sizeof b.prefix);
    std::memcpy(b.prefix, prefix.data(), b.prefixSize);
    return static_cast<int>(scope_.size() - 1);
}

// The counter does not go back when an element closes, so a later declaration gets a fresh number.
// The array leaves ten places after "ns", enough for the largest 32-bit int, 2147483647.
int TXmlOut::AddNumbered(std::string_view ns) {
    char name[sizeof Binding::prefix] = {'n', 's'};
    const auto r = std::to_chars(name + 2, name + sizeof name, ++counter_);
    return Add(ns, std::string_view(name, static_cast<size_t>(r.ptr - name)));
}

void TXmlOut::Bind(std::string_view ns, std::string_view prefix) {
    Add(ns, prefix);
}

void TXmlOut::Declaration(const Binding& b) {
    Ensure(b.prefixSize + 9);
    Put(" xmlns:");
    Put(b.Prefix());
    Put("=\"");
    Escaped(b.ns, true);
    Raw("\"");
}

void TXmlOut::Declare(std::string_view ns) {
    if (ns.empty() || BindingOf(ns) >= 0) return;
    Declaration(scope_[static_cast<size_t>(AddNumbered(ns))]);
}

TXmlOut::TOpen TXmlOut::Start(std::string_view name, std::string_view ns) {
    // The mark is taken before a binding can be added, so that closing the element also drops the
    // one its own start tag declares.
    const TOpen open{scope_.size(), ns.empty() ? -1 : BindingOf(ns)};
    if (ns.empty()) {
        Ensure(name.size() + 1);
        Put('<');
        Put(name);
        return open;
    }
    if (open.Binding >= 0) {
        const Binding& b = scope_[static_cast<size_t>(open.Binding)];
        Ensure(b.prefixSize + name.size() + 2);
        Put('<');
        Put(b.Prefix());
        Put(':');
        Put(name);
        return open;
    }
    const int added = AddNumbered(ns);
    const Binding& b = scope_[static_cast<size_t>(added)];
    Ensure(b.prefixSize + name.size() + 2);
    Put('<');
    Put(b.Prefix());
    Put(':');
    Put(name);
    Declaration(b);
    return {open.Mark, added};
}

void TXmlOut::Attribute(std::string_view qname, std::string_view value) {
    Ensure(qname.size() + 3);
    Put(' ');
    Put(qname);
    Put("=\"");
    Escaped(value, true);
    Raw("\"");
}

void TXmlOut::QNameAttribute(std::string_view qname, std::string_view ns, std::string_view local) {
    // Must come first: it may write a whole xmlns attribute, which cannot go inside the one begun
    // below.
    Declare(ns);
    const int binding = BindingOf(ns);
    const std::string_view prefix = binding >= 0 ? scope_[static_cast<size_t>(binding)].Prefix() : "";
    Ensure(qname.size() + prefix.size() + local.size() + 5);
    Put(' ');
    Put(qname);
    Put("=\"");
    if (binding >= 0) {
        Put(prefix);
        Put(':');
    }
    Put(local);
    Put('"');
}

void TXmlOut::CloseEmpty(const TOpen& open) {
    Raw("/>");
    scope_.resize(open.Mark);
}

void TXmlOut::End(std::string_view name, const TOpen& open) {
    const std::string_view prefix =
        open.Binding >= 0 ? scope_[static_cast<size_t>(open.Binding)].Prefix() : "";
    Ensure(prefix.size() + name.size() + 4);
    Put("</");
    if (open.Binding >= 0) {
        Put(prefix);
        Put(':');
    }
    Put(name);
    Put('>');
    // Comes last, since prefix is a view into an entry of scope_ that this may remove.
    scope_.resize(open.Mark);
}

void TXmlOut::Escaped(std::string_view text, bool attribute) {
    // Bytes above 127 count as special only for Latin-1 output; UTF-8 text passes through
    // unchanged.
    const uint8_t special = (attribute ? kInAttribute : kInText) | (latin1_ ? kBeyondAscii : 0);
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t plain = i;
        while (plain < n && !(kSpecial[static_cast<unsigned char>(text[plain])] & special))
            ++plain;
        Raw(text.substr(i, plain - i));
        if (plain == n) return;
        const unsigned char c = static_cast<unsigned char>(text[plain]);
        if (const char* rep = Replacement(static_cast<char>(c), attribute)) {
            Raw(rep);
            i = plain + 1;
            continue;
        }
        // One UTF-8 sequence becomes one Latin-1 byte, or a character reference beyond it.
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is taken one byte at a time, so i does not run
        // past n.
        if (plain + len > n) len = 1;
        for (char32_t ch : Utf8Decode(text.substr(plain, len))) {
            // For Latin-1, é (C3 A9) is U+00E9 and goes out as the single byte E9, while € (E2 82
            // AC) is U+20AC and becomes the reference &#8364;.
            if (ch <= 0xFF) {
                const char byte = static_cast<char>(ch);
                Raw(std::string_view(&byte, 1));
            } else {
                Raw("&#" + std::to_string(static_cast<uint32_t>(ch)) + ";");
            }
        }
        i = plain + len;
    }
}
