/*
 * Maps a server type number and its modifier to the data layer's field type and to an Oracle
 * declaration. Both switches treat types they do not list as text, so a type added to one usually
 * needs its case in the other.
 */
#include "PgTypes.h"

namespace {
// A precision of -1 means that none was declared.
struct NumericModifier {
    int precision = -1, scale = 0;
};
// The modifier is precision times 65536 plus scale, plus 4: NUMERIC(10,2) comes as 655366, which
// gives back 10 and 2.
NumericModifier ReadNumeric(int typmod) {
    if (typmod < 4) return {};
    return {((typmod - 4) >> 16) & 0xffff, (typmod - 4) & 0xffff};
}
} // namespace

TFieldType PgFieldType(unsigned oid, int typmod, bool tableColumn) {
    switch (oid) {
    case pgtype::Bool:
    case pgtype::Int2:
        return ftSmallint;
    case pgtype::Int4:
    case pgtype::Oid:
        return ftInteger;
    case pgtype::Int8:
        return ftLargeint;
    case pgtype::Float4:
    case pgtype::Float8:
        return ftFloat;
    case pgtype::Numeric: {
        const NumericModifier m = ReadNumeric(typmod);
        // Each limit is the most digits that always fit: 9999 in 16 bits, nine digits in 32,
        // eighteen in 64. NUMERIC without a precision, or with a scale, falls to the float below.
        if (m.precision > 0 && m.scale == 0)
            return m.precision <= 4    ? ftSmallint
                   : m.precision <= 9  ? ftInteger
                   : m.precision <= 18 ? ftLargeint
                                       : ftFloat; // beyond 64 bits
        return ftFloat;
    }
    case pgtype::Text:
        return tableColumn ? ftMemo : ftString;
    case pgtype::Date:
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return ftDateTime;
    case pgtype::Bytea:
        return ftBlob;
    default:
        return ftString;
    }
}

std::string PgDeclaredType(unsigned oid, int typmod, bool tableColumn) {
    switch (oid) {
    case pgtype::Bool:
    case pgtype::Int2:
        return "SMALLINT";
    case pgtype::Int4:
    case pgtype::Oid:
    case pgtype::Int8:
        return "INTEGER";
    case pgtype::Float4:
    case pgtype::Float8:
        return "FLOAT";
    case pgtype::Numeric: {
        const NumericModifier m = ReadNumeric(typmod);
        if (m.precision < 0) return "NUMBER";
        return "NUMBER(" + std::to_string(m.precision) + "," + std::to_string(m.scale) + ")";
    }
    case pgtype::Date:
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return "DATE";
    case pgtype::Bytea:
        return "BLOB";
    case pgtype::Text:
        return tableColumn ? "CLOB" : "VARCHAR2";
    case pgtype::BpChar:
        // The modifier counts four bytes more than the length, so 14 gives CHAR(10).
        return typmod > 4 ? "CHAR(" + std::to_string(typmod - 4) + ")" : "CHAR";
    default:
        return typmod > 4 ? "VARCHAR2(" + std::to_string(typmod - 4) + ")" : "VARCHAR2";
    }
}
