#pragma once
// The embedded engine's values read and written with Oracle's conversions (built-in functions).
#include "db/oracle/OracleValues.h"
#include <optional>
#include <string>

struct sqlite3_value;
struct sqlite3_context;

namespace oracle {

// NULL, or empty text or bytes (Oracle does not tell the empty text from NULL).
bool IsNullValue(sqlite3_value* value);
// The value as text, numbers in Oracle's form; nullopt for NULL or empty text.
std::optional<std::string> ValueText(sqlite3_value* value);
// The value as a number; nullopt for NULL; FunctionError ORA-01722 for text that is no number.
std::optional<double> ValueNumber(sqlite3_value* value);
// Text result, NULL when empty.
void ResultText(sqlite3_context* context, const std::string& text);
// Whole numbers as INTEGER, the others as REAL.
void ResultNumber(sqlite3_context* context, double value);

} // namespace oracle
