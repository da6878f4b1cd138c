#pragma once
// The server's type numbers (OIDs) the driver knows, and what a result column of each type is to
// the data layer.
#include "db/DbTypes.h"
#include <string>

namespace pgtype {
constexpr unsigned Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid = 26, Float4 = 700,
                   Float8 = 701, BpChar = 1042, VarChar = 1043, Date = 1082, Timestamp = 1114,
                   TimestampTz = 1184, Numeric = 1700, Unknown = 0;
}

// The field type of a result column of type `oid` with modifier `typmod` (precision and scale for
// NUMERIC, length for VARCHAR): what the Oracle column would have been. NUMBER(p) is an integer
// field of the size its digits need (a float beyond 18); text without a length is a CLOB when
// `tableColumn` (it comes from a table), a string otherwise.
TFieldType PgFieldType(unsigned oid, int typmod, bool tableColumn);
// The column's type as Oracle would declare it ("NUMBER(10,2)", "VARCHAR2(40)", "DATE"...), for
// the data layer's fields made from declared types.
std::string PgDeclaredType(unsigned oid, int typmod, bool tableColumn);
