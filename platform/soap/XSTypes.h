#pragma once
// Value classes of the XML schema types that have no exact C++ counterpart: decimals kept as their
// exact text (never through a double), date-times kept with their own fraction and time zone, the
// bytes of a base64Binary body, and an XML fragment carried as it arrived (a data-set schema).
#include "rtl/DateTime.h"
#include "rtl/Object.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TXSDecimal : public TObject {
  public:
    TXSDecimal() = default;
    explicit TXSDecimal(std::string_view text) { SetDecimalString(text); }
    std::string ClassName() const override { return "TXSDecimal"; }

    const std::string& DecimalString() const { return text_; }
    // Raises EConvertError unless the text is an xs:decimal ("-12.50", "+3", ".5").
    void SetDecimalString(std::string_view text);
    static bool IsValid(std::string_view text);

  private:
    std::string text_ = "0";
};

class TXSDateTime : public TObject {
  public:
    TXSDateTime() = default;
    explicit TXSDateTime(std::string_view xmlText) { XSToNative(xmlText); }
    std::string ClassName() const override { return "TXSDateTime"; }

    // The xs:dateTime text, with the fraction and zone it was given.
    std::string NativeToXS() const;
    // Raises EConvertError unless the text is an xs:dateTime "YYYY-MM-DDThh:mm:ss[.f][Z|±hh:mm]".
    void XSToNative(std::string_view xmlText);
    static bool IsValid(std::string_view xmlText);

    // Local clock value, the zone left aside.
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);

    int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0;
    std::string Fraction;                 // digits after the point, as received
    std::optional<int> ZoneOffsetMinutes; // absent: no zone written
};

// The XML of an element kept whole (a reference to the schema element travels this way).
class TXMLData : public TObject {
  public:
    TXMLData() = default;
    explicit TXMLData(std::string xml) : Xml(std::move(xml)) {}
    std::string ClassName() const override { return "TXMLData"; }
    std::string Xml;
};

using TByteDynArray = std::vector<uint8_t>;
std::string EncodeBase64(const TByteDynArray& bytes);
// Raises EConvertError on a character outside the alphabet; white space is skipped.
TByteDynArray DecodeBase64(std::string_view text);
