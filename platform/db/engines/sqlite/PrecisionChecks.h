#pragma once
// Oracle refuses a number beyond the precision a NUMBER(p[,s]) column declares (ORA-01438) and a
// text longer than its column (ORA-12899); the embedded engine stores anything. Triggers on the
// table refuse such a value with Oracle's message. They are plain SQL, so every connection to the database
// enforces them, whatever its driver.
#include "db/oracle/NumberColumn.h"
#include <string>
#include <vector>

namespace oracle {

// The statements creating the triggers that check `columns` of `table` on INSERT and UPDATE.
// `tag` tells apart the triggers of columns added later to the same table.
std::vector<std::string> PrecisionTriggers(const std::string& table, const std::vector<NumberColumn>& columns,
                                           const std::string& tag = "");

// The statements creating the triggers that refuse a text longer than its VARCHAR2(n) or CHAR(n)
// column with ORA-12899, and pad a shorter CHAR(n) text with blanks once written.
std::vector<std::string> LengthTriggers(const std::string& table, const std::vector<TextColumn>& columns);

} // namespace oracle
