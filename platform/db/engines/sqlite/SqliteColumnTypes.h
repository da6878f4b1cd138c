#pragma once
// How the embedded engine's columns map to field types. Its tables declare Oracle-style types
// (VARCHAR2(60), NUMBER(15,2), DATE...) which the engine itself keeps only as text; an expression
// has no declared type at all and is typed by the values it holds. Dates are kept as text
// ("YYYY-MM-DD HH:MM:SS") and become TDateTime here.
#include "db/Driver.h"
#include <string_view>

// The type of a declared column; ftUnknown for an empty declaration (an expression).
DbColumnType DeclaredColumnType(std::string_view declType);

// Types an expression column by the values it holds, added one row at a time: blobs make a blob,
// texts that all read as dates a date, numbers alone a float, anything else a text.
class ValueTyper {
  public:
    void Add(const Variant& value);
    void AddNumber() { anyNumber_ = true; }
    void AddText(std::string_view text);
    DbColumnType Type() const;

  private:
    bool anyText_ = false, allDates_ = true, anyNumber_ = false, anyBlob_ = false;
};

// A value of the engine in the storage form of a field of that type.
Variant SqliteValueAs(TFieldType type, Variant raw);
