/*
 * Converts between SQLite's values and C++ ones, choosing by storage class. ValueNumber reads text
 * and blobs through ValueText, so both treat empty as NULL. ResultText keeps the same rule on the
 * way out.
 */
#include "SqliteValues.h"

#include <cmath>
#include <sqlite3.h>

namespace oracle {

bool IsNullValue(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL ||
           ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(value) == 0);
}

std::optional<std::string> ValueText(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return NumberText(sqlite3_value_double(value));
    default: {
        // Text and blobs are both read as raw bytes. The pointer is taken first, so the size
        // belongs to that form of the value.
        const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
        const int size = sqlite3_value_bytes(value);
        if (!p || size == 0) return std::nullopt;
        return std::string(p, static_cast<size_t>(size));
    }
    }
}

std::optional<double> ValueNumber(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default: {
        const auto text = ValueText(value);
        if (!text) return std::nullopt;
        double d = 0;
        if (!ParseNumber(*text, d)) throw FunctionError("ORA-01722: invalid number");
        return d;
    }
    }
}

void ResultText(sqlite3_context* context, const std::string& text) {
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultNumber(sqlite3_context* context, double value) {
    // Whole doubles below 9.0e15 are exact (2^53 is about 9.007e15) and fit the cast: 3.0 goes out
    // as INTEGER 3, 2.5 as REAL. Infinity equals its own trunc, but fails the size test.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(context, value);
}
} // namespace oracle
