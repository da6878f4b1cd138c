#include "XmlOut.h"
#include "rtl/Utf8.h"

const std::string* TXmlOut::PrefixOf(std::string_view ns) const {
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
        if (it->ns == ns) return &it->prefix;
    return nullptr;
}

void TXmlOut::Bind(std::string_view ns, std::string prefix) {
    scope_.push_back({std::string(ns), std::move(prefix)});
}

void TXmlOut::Declare(std::string_view ns) {
    if (ns.empty() || PrefixOf(ns)) return;
    std::string prefix = "ns" + std::to_string(++counter_);
    out_ += " xmlns:";
    out_ += prefix;
    out_ += "=\"";
    Escaped(ns, true);
    out_ += '"';
    scope_.push_back({std::string(ns), std::move(prefix)});
}

size_t TXmlOut::Start(std::string_view name, std::string_view ns) {
    const size_t mark = scope_.size();
    out_ += '<';
    if (ns.empty()) {
        out_ += name;
        return mark;
    }
    const std::string* prefix = PrefixOf(ns);
    const bool declare = !prefix;
    if (declare) {
        scope_.push_back({std::string(ns), "ns" + std::to_string(++counter_)});
        prefix = &scope_.back().prefix;
    }
    out_ += *prefix;
    out_ += ':';
    out_ += name;
    if (declare) {
        out_ += " xmlns:";
        out_ += *prefix;
        out_ += "=\"";
        Escaped(ns, true);
        out_ += '"';
    }
    return mark;
}

void TXmlOut::Attribute(std::string_view qname, std::string_view value) {
    out_ += ' ';
    out_ += qname;
    out_ += "=\"";
    Escaped(value, true);
    out_ += '"';
}

void TXmlOut::QNameAttribute(std::string_view qname, std::string_view ns, std::string_view local) {
    Declare(ns);
    const std::string* prefix = PrefixOf(ns);
    out_ += ' ';
    out_ += qname;
    out_ += "=\"";
    if (prefix) {
        out_ += *prefix;
        out_ += ':';
    }
    out_ += local;
    out_ += '"';
}

void TXmlOut::CloseEmpty(size_t mark) {
    out_ += "/>";
    scope_.resize(mark);
}

void TXmlOut::End(std::string_view name, std::string_view ns, size_t mark) {
    out_ += "</";
    if (!ns.empty()) {
        out_ += *PrefixOf(ns);
        out_ += ':';
    }
    out_ += name;
    out_ += '>';
    scope_.resize(mark);
}

void TXmlOut::Text(std::string_view text) {
    Escaped(text, false);
}

void TXmlOut::Escaped(std::string_view text, bool attribute) {
    size_t plain = 0;
    auto flush = [&](size_t upTo) { out_.append(text.data() + plain, upTo - plain); };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char* rep = nullptr;
        switch (c) {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '>':
            rep = "&gt;";
            break;
        case '"':
            rep = attribute ? "&quot;" : nullptr;
            break;
        case '\r':
            rep = "&#13;";
            break;
        case '\t':
            rep = attribute ? "&#9;" : nullptr;
            break;
        case '\n':
            rep = attribute ? "&#10;" : nullptr;
            break;
        default:
            break;
        }
        if (rep) {
            flush(i);
            out_ += rep;
            plain = i + 1;
        } else if (c >= 0x80 && latin1_) {
            // One UTF-8 sequence becomes one Latin-1 byte, or a character reference beyond it.
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (i + len > text.size()) len = 1;
            const std::u32string cp = Utf8Decode(text.substr(i, len));
            flush(i);
            for (char32_t ch : cp) {
                if (ch <= 0xFF)
                    out_ += static_cast<char>(ch);
                else
                    out_ += "&#" + std::to_string(static_cast<uint32_t>(ch)) + ";";
            }
            i += len - 1;
            plain = i + 1;
        }
    }
    flush(text.size());
}
