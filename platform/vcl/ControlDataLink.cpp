/*
 * Judges typed input for a field one character at a time, by the field's data type.
 */
#include "ControlDataLink.h"
#include "rtl/FormatSettings.h"

bool FieldAcceptsChar(const TField* field, char32_t ch) {
    if (!field) return true;
    // Only the character counts, not its place: "1-+2" passes, character by character.
    const bool digitOrSign = (ch >= U'0' && ch <= U'9') || ch == U'+' || ch == U'-';
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return digitOrSign;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return digitOrSign || ch == U'E' || ch == U'e' ||
               ch == static_cast<char32_t>(static_cast<unsigned char>(FormatSettings.DecimalSeparator));
    default:
        return true;
    }
}
