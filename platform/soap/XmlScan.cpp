#include "XmlScan.h"
#include <string>

namespace {
[[noreturn]] void Refuse(const std::string& why) {
    throw ESOAPError("envelope refused: " + why);
}

bool StartsWith(std::string_view s, size_t at, std::string_view what) {
    return s.substr(at, what.size()) == what;
}

// Entity references: only &lt; &gt; &amp; &quot; &apos; and character references may appear.
void CheckReference(std::string_view xml, size_t at) {
    static constexpr std::string_view allowed[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;", "&#"};
    for (auto a : allowed)
        if (StartsWith(xml, at, a)) return;
    Refuse("entity references are not allowed");
}
} // namespace

void CheckXmlBounds(std::string_view xml, const TSOAPReadLimits& limits) {
    if (xml.size() > limits.MaxBytes)
        Refuse("it is larger than " + std::to_string(limits.MaxBytes) + " bytes");
    size_t elements = 0, textRun = 0;
    int depth = 0;
    bool seenRoot = false;
    const size_t n = xml.size();
    size_t i = 0;
    while (i < n) {
        const char c = xml[i];
        if (c != '<') {
            if (c == '&') CheckReference(xml, i);
            if (++textRun > limits.MaxTextBytes)
                Refuse("a text is longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
            ++i;
            continue;
        }
        textRun = 0;
        if (StartsWith(xml, i, "<?")) {
            const size_t end = xml.find("?>", i + 2);
            if (end == std::string_view::npos) Refuse("it is truncated");
            i = end + 2;
        } else if (StartsWith(xml, i, "<!--")) {
            const size_t end = xml.find("-->", i + 4);
            if (end == std::string_view::npos) Refuse("it is truncated");
            i = end + 3;
        } else if (StartsWith(xml, i, "<![CDATA[")) {
            const size_t end = xml.find("]]>", i + 9);
            if (end == std::string_view::npos) Refuse("it is truncated");
            if (end - i - 9 > limits.MaxTextBytes)
                Refuse("a text is longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
            i = end + 3;
        } else if (StartsWith(xml, i, "<!")) {
            Refuse("a document type declaration (DTD) is not allowed");
        } else if (StartsWith(xml, i, "</")) {
            const size_t end = xml.find('>', i + 2);
            if (end == std::string_view::npos) Refuse("it is truncated");
            if (--depth < 0) Refuse("an end tag has no start tag");
            i = end + 1;
        } else {
            if (depth == 0 && seenRoot) Refuse("it holds more than one root element");
            seenRoot = true;
            if (++elements > limits.MaxElements)
                Refuse("it holds more than " + std::to_string(limits.MaxElements) + " elements");
            if (++depth > limits.MaxDepth)
                Refuse("elements are nested deeper than " + std::to_string(limits.MaxDepth) + " levels");
            // To the end of the start tag, attribute values quoted.
            size_t j = i + 1;
            char quote = 0;
            size_t valueRun = 0;
            for (; j < n; ++j) {
                const char d = xml[j];
                if (quote) {
                    if (d == quote)
                        quote = 0, valueRun = 0;
                    else if (d == '&')
                        CheckReference(xml, j);
                    else if (++valueRun > limits.MaxTextBytes)
                        Refuse("an attribute is longer than " + std::to_string(limits.MaxTextBytes) +
                               " bytes");
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '>') {
                    break;
                }
            }
            if (j >= n) Refuse("it is truncated");
            if (xml[j - 1] == '/') --depth;
            i = j + 1;
        }
    }
    if (!seenRoot) Refuse("it is empty");
    if (depth != 0) Refuse("it is truncated");
}
