#include "XmlSource.h"
#include "XmlScan.h"
#include <algorithm>

namespace {
[[noreturn]] void NotWellFormed(const char* what, const std::string& reason, size_t offset) {
    throw ESOAPError(std::string(what) + " is not well-formed XML: " + reason + " at byte " +
                     std::to_string(offset));
}

struct TStringWriter : pugi::xml_writer {
    std::string& out;
    explicit TStringWriter(std::string& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
} // namespace

TXmlSource::TXmlSource(std::string_view xml, const TSOAPReadLimits& limits, const std::string& charset,
                       const char* what)
    : raw_(xml), charset_(charset), what_(what), utf8_(xml) {
    CheckXmlBounds(xml, limits);
    const pugi::xml_encoding encoding = Encoding();
    if (encoding == pugi::encoding_utf8) return;
    if (encoding == pugi::encoding_latin1) {
        converted_.reserve(xml.size() + xml.size() / 8);
        for (const char c : xml) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                converted_ += c;
            } else {
                converted_ += static_cast<char>(0xC0 | (b >> 6));
                converted_ += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    } else {
        // UTF-16 and UTF-32 are rare enough to go through the tree parser and back out in UTF-8.
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), kTreeParseOptions, encoding);
        if (!r) NotWellFormed(what_, r.description(), r.offset);
        TStringWriter out(converted_);
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    utf8_ = converted_;
}

// The encoding asked of the tree parser: the transport's Latin-1 when the declaration names none.
pugi::xml_encoding TXmlSource::Requested() const {
    const size_t end = raw_.find("?>");
    const std::string_view head = raw_.substr(0, end == std::string_view::npos ? 0 : end);
    const bool declared = head.starts_with("<?xml") && head.find("encoding") != std::string_view::npos;
    return !declared && SOAPCodec::IsLatin1(charset_) ? pugi::encoding_latin1 : pugi::encoding_auto;
}

// The encoding the tree parser reads the text in: the one asked for, else what the first bytes and
// the declaration say (pugixml decides from them alone, so a short head of the text tells).
pugi::xml_encoding TXmlSource::Encoding() const {
    if (Requested() == pugi::encoding_latin1) return pugi::encoding_latin1;
    size_t probe = std::min<size_t>(raw_.size(), 4);
    if (raw_.starts_with("<?xml")) {
        const size_t question = raw_.find('?', 6);
        probe = question == std::string_view::npos ? raw_.size() : std::min(raw_.size(), question + 2);
    }
    pugi::xml_document doc;
    return doc.load_buffer(raw_.data(), probe, kTreeParseOptions, pugi::encoding_auto).encoding;
}

void TXmlSource::Refuse(const TXmlPull::TMalformed& fault) const {
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(raw_.data(), raw_.size(), kTreeParseOptions, Requested());
    if (!r) NotWellFormed(what_, r.description(), r.offset);
    NotWellFormed(what_, fault.Reason, fault.Offset);
}

void TXmlSource::CheckWellFormed() const {
    try {
        TXmlPull(utf8_).Finish();
    } catch (const TXmlPull::TMalformed& fault) {
        Refuse(fault);
    }
}
