#include "XmlScan.h"
#include <cstring>
#include <string>

namespace {
[[noreturn]] void Refuse(const std::string& why) {
    throw ESOAPError("envelope refused: " + why);
}

[[noreturn]] void RefuseText(const TSOAPReadLimits& limits) {
    Refuse("a text is longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
}

[[noreturn]] void RefuseAttribute(const TSOAPReadLimits& limits) {
    Refuse("an attribute is longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
}

bool StartsWith(std::string_view s, size_t at, std::string_view what) {
    return s.size() - at >= what.size() && std::memcmp(s.data() + at, what.data(), what.size()) == 0;
}

// Entity references: only &lt; &gt; &amp; &quot; &apos; and character references may appear.
void CheckReference(std::string_view xml, size_t at) {
    static constexpr std::string_view allowed[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;", "&#"};
    for (auto a : allowed)
        if (StartsWith(xml, at, a)) return;
    Refuse("entity references are not allowed");
}

// The references in xml[from, to).
void CheckReferences(std::string_view xml, size_t from, size_t to) {
    while (const void* amp = std::memchr(xml.data() + from, '&', to - from)) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(amp) - xml.data());
        CheckReference(xml, at);
        from = at + 1;
    }
}

// A text from `i` to the next '<': its references, its length; whichever comes first, a foreign
// entity or the byte beyond the limit, is the error. Returns where it ends. Texts are mostly short:
// a plain loop beats a library search here.
size_t Text(std::string_view xml, size_t i, const TSOAPReadLimits& limits) {
    const size_t n = xml.size(), last = i + limits.MaxTextBytes;
    for (size_t j = i; j < n; ++j) {
        const char c = xml[j];
        if (c == '<') return j;
        if (c == '&') CheckReference(xml, j);
        if (j >= last) RefuseText(limits);
    }
    return n;
}

// A quoted attribute value from `i` (after its quote): its references, its length without them.
// Returns where its closing quote is, or npos.
size_t Value(std::string_view xml, size_t i, char quote, const TSOAPReadLimits& limits) {
    const void* q = std::memchr(xml.data() + i, quote, xml.size() - i);
    const size_t end = q ? static_cast<size_t>(static_cast<const char*>(q) - xml.data()) : xml.size();
    if (end - i <= limits.MaxTextBytes) {
        CheckReferences(xml, i, end);
        return q ? end : std::string_view::npos;
    }
    size_t run = 0;
    for (size_t j = i; j < end; ++j) {
        if (xml[j] == '&')
            CheckReference(xml, j);
        else if (++run > limits.MaxTextBytes)
            RefuseAttribute(limits);
    }
    return q ? end : std::string_view::npos;
}

// Where the start tag at `i` ends (its '>'), attribute values quoted; npos when it does not.
size_t StartTag(std::string_view xml, size_t i, const TSOAPReadLimits& limits) {
    for (size_t j = i + 1; j < xml.size(); ++j) {
        const char d = xml[j];
        if (d == '>') return j;
        if (d == '"' || d == '\'') {
            j = Value(xml, j + 1, d, limits);
            if (j == std::string_view::npos) return j;
        }
    }
    return std::string_view::npos;
}

size_t Find(std::string_view xml, std::string_view what, size_t from) {
    const size_t at = xml.find(what, from);
    if (at == std::string_view::npos) Refuse("it is truncated");
    return at;
}
} // namespace

void CheckXmlBounds(std::string_view xml, const TSOAPReadLimits& limits) {
    if (xml.size() > limits.MaxBytes)
        Refuse("it is larger than " + std::to_string(limits.MaxBytes) + " bytes");
    size_t elements = 0;
    int depth = 0;
    bool seenRoot = false;
    const size_t n = xml.size();
    size_t i = 0;
    while (i < n) {
        if (xml[i] != '<') {
            i = Text(xml, i, limits);
            continue;
        }
        const char next = i + 1 < n ? xml[i + 1] : '\0';
        if (next == '?') {
            i = Find(xml, "?>", i + 2) + 2;
        } else if (next == '!' && StartsWith(xml, i, "<!--")) {
            i = Find(xml, "-->", i + 4) + 3;
        } else if (next == '!' && StartsWith(xml, i, "<![CDATA[")) {
            const size_t end = Find(xml, "]]>", i + 9);
            if (end - i - 9 > limits.MaxTextBytes) RefuseText(limits);
            i = end + 3;
        } else if (next == '!') {
            Refuse("a document type declaration (DTD) is not allowed");
        } else if (next == '/') {
            size_t gt = i + 2;
            while (gt < n && xml[gt] != '>')
                ++gt;
            if (gt == n) Refuse("it is truncated");
            if (--depth < 0) Refuse("an end tag has no start tag");
            i = gt + 1;
        } else {
            if (depth == 0 && seenRoot) Refuse("it holds more than one root element");
            seenRoot = true;
            if (++elements > limits.MaxElements)
                Refuse("it holds more than " + std::to_string(limits.MaxElements) + " elements");
            if (++depth > limits.MaxDepth)
                Refuse("elements are nested deeper than " + std::to_string(limits.MaxDepth) + " levels");
            const size_t end = StartTag(xml, i, limits);
            if (end == std::string_view::npos) Refuse("it is truncated");
            if (xml[end - 1] == '/') --depth;
            i = end + 1;
        }
    }
    if (!seenRoot) Refuse("it is empty");
    if (depth != 0) Refuse("it is truncated");
}
