#pragma once
// NUMBER(p[,s]) columns as a table declares them: Oracle refuses a value beyond the precision
// (ORA-01438), which each target enforces in its own way.
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

struct NumberColumn {
    std::string name; // as the engine names the column
    int precision = 0;
    int scale = 0;
};

// The precision and scale of a declared type "NUMBER(p)", "NUMBER(p, s)" (also NUMERIC, DECIMAL);
// nullopt for any other type, a NUMBER without precision or a negative scale.
std::optional<NumberColumn> DeclaredPrecision(std::string_view name, std::string_view declaredType);

} // namespace oracle
