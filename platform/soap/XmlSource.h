#pragma once
// Received XML as the readers take it: bounded by the first pass (XmlScan.h), then in UTF-8 (a
// Latin-1 or UTF-16 text is converted first). What is not well-formed is refused with the message
// of the tree parser (pugixml) that the codec has always answered with.
#include "SOAPCodec.h"
#include "XmlPull.h"
#include <pugixml.hpp>
#include <string>
#include <string_view>

// How every received text is parsed into a tree (the parts kept as XML, conversions).
inline constexpr unsigned kTreeParseOptions = pugi::parse_default & ~pugi::parse_eol;

class TXmlSource {
  public:
    // Raises ESOAPError when the text breaks a limit. `charset` (from the transport) applies when
    // the XML declaration names no encoding; `what` names the text in messages ("envelope").
    TXmlSource(std::string_view xml, const TSOAPReadLimits& limits, const std::string& charset,
               const char* what);
    std::string_view Utf8() const { return utf8_; }

    // Refuses the text for the fault a reader found in it.
    [[noreturn]] void Refuse(const TXmlPull::TMalformed& fault) const;
    // Refuses the text when it is not well-formed; returns otherwise.
    void CheckWellFormed() const;

  private:
    pugi::xml_encoding Requested() const;
    pugi::xml_encoding Encoding() const;
    std::string_view raw_;
    const std::string& charset_;
    const char* what_;
    std::string converted_;
    std::string_view utf8_;
};

// Reads `xml` with `read(pull)` over its UTF-8 text, then checks what is left of it. A text that is
// not well-formed is refused before anything read from it is, as if it had been parsed whole first.
template <class Read>
void ReadXml(std::string_view xml, const TSOAPReadLimits& limits, const std::string& charset,
             const char* what, Read&& read) {
    const TXmlSource source(xml, limits, charset, what);
    try {
        TXmlPull pull(source.Utf8());
        read(source.Utf8(), pull);
        pull.Finish();
    } catch (const TXmlPull::TMalformed& fault) {
        source.Refuse(fault);
    } catch (const ESOAPError&) {
        source.CheckWellFormed();
        throw;
    }
}
