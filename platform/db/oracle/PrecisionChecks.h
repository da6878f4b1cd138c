#pragma once
// Oracle refuses a number beyond the precision a NUMBER(p[,s]) column declares (ORA-01438); the
// engine stores anything. Triggers on the table refuse such a value with Oracle's message. They
// are plain SQL, so every connection to the database enforces them, whatever its driver.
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

// The statements creating the triggers that check `columns` of `table` on INSERT and UPDATE.
// `tag` tells apart the triggers of columns added later to the same table.
std::vector<std::string> PrecisionTriggers(const std::string& table, const std::vector<NumberColumn>& columns,
                                           const std::string& tag = "");

} // namespace oracle
