/*
 * Turns a field type into its display name.
 */
#include "DbTypes.h"
#include <cstddef>

const char* FieldTypeName(TFieldType t) {
    static const char* const names[] = {
        "Unknown",     "String", "Smallint",  "Integer",    "Word",     "Boolean",    "Float",
        "Currency",    "BCD",    "Date",      "Time",       "DateTime", "Bytes",      "VarBytes",
        "AutoInc",     "Blob",   "Memo",      "Graphic",    "FmtMemo",  "ParadoxOle", "DBaseOle",
        "TypedBinary", "Cursor", "FixedChar", "WideString", "Largeint"};
    // The names follow TFieldType's order: ftBCD is 8 and gives "BCD". A negative value becomes a
    // huge index and gives "Unknown".
    const auto i = static_cast<size_t>(t);
    return i < sizeof names / sizeof names[0] ? names[i] : "Unknown";
}
