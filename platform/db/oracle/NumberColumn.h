#pragma once
// The columns whose declared type limits what they hold, as a table declares them: Oracle refuses a
// number beyond a NUMBER(p[,s]) column's precision (ORA-01438) and a text longer than a VARCHAR2(n)
// or CHAR(n) column (ORA-12899), and pads a CHAR(n) text with blanks. Each target enforces that in
// its own way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

struct NumberColumn {
    std::string name; // as the engine names the column
    int precision = 0;
    int scale = 0;
};

// The precision and scale of a declared type "NUMBER(p)", "NUMBER(p, s)" (also NUMERIC, DECIMAL);
// nullopt for any other type, a NUMBER without precision or a negative scale.
std::optional<NumberColumn> DeclaredPrecision(std::string_view name, std::string_view declaredType);

struct TextColumn {
    std::string name;   // as the engine names the column
    int length = 0;     // in characters
    bool fixed = false; // CHAR(n): padded with blanks to its length
};

// The length of a declared type "VARCHAR2(n)", "VARCHAR2(n CHAR)", "NVARCHAR2(n)", "VARCHAR(n)",
// "CHAR(n)", "NCHAR(n)"; nullopt for any other type.
std::optional<TextColumn> DeclaredLength(std::string_view name, std::string_view declaredType);

struct ColumnLimits {
    std::vector<NumberColumn> numbers;
    std::vector<TextColumn> texts;
};

} // namespace oracle
