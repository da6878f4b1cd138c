/*
 * Bridges SQLite's C callbacks and the host's routine bodies. Create packs a body and the
 * connection's session into a FunctionData that SQLite keeps as user data; CallRoutine unpacks it
 * on each call, and DestroyFunctionData frees it when SQLite drops the function. The argument
 * readers and result writers treat empty text as NULL, as Oracle does.
 */
#include "RoutineRegistrar.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace hostdb {

namespace {

// The shared pointer keeps the session alive for as long as a function on the connection uses it,
// even after the registrar is gone.
struct FunctionData {
    std::shared_ptr<HostSession> session;
    RoutineBody body;
};

void CallRoutine(sqlite3_context* context, int, sqlite3_value** args) {
    auto* data = static_cast<FunctionData*>(sqlite3_user_data(context));
    try {
        data->body(context, args, *data->session);
    } catch (const std::exception& e) {
        // A C++ exception must not unwind through SQLite's C frames, so it ends here and its
        // message becomes the statement's error.
        sqlite3_result_error(context, e.what(), -1);
    }
}

void DestroyFunctionData(void* p) {
    std::unique_ptr<FunctionData> owned(static_cast<FunctionData*>(p));
}

} // namespace

void RoutineRegistrar::AddRoutine(std::string_view dottedName, int argCount, RoutineBody body,
                                  bool deterministic) {
    dialect_.AddRoutine(dottedName);
    Create(oracle::RoutineFunctionName(dottedName), argCount, body, deterministic);
}

void RoutineRegistrar::AddFunction(const std::string& sqliteName, int argCount, RoutineBody body) {
    Create(sqliteName, argCount, body, false);
}

void RoutineRegistrar::Create(const std::string& sqliteName, int argCount, RoutineBody body,
                              bool deterministic) {
    auto data = std::make_unique<FunctionData>(FunctionData{session_, body});
    // The deterministic flag lets SQLite reuse a result for equal arguments, so a routine that
    // depends on session state must not ask for it.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // The engine owns the data from here on and destroys it even when the call fails.
    if (sqlite3_create_function_v2(db_, sqliteName.c_str(), argCount, flags, data.release(), CallRoutine,
                                   nullptr, nullptr, DestroyFunctionData) != SQLITE_OK)
        throw EDatabaseError("Não foi possível criar a rotina " + sqliteName + ": " + sqlite3_errmsg(db_));
}

std::optional<int64_t> IntegerArgument(sqlite3_value* value) {
    // Text that looks numeric is converted first: '12' arrives here as an integer, while 'abc'
    // stays text and raises.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(value);
        // 5.0 gives 5 and 5.5 raises. The bound stays below 2^53, about 9.007e15, up to which a
        // double holds integers exactly.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
        break;
    }
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(value) == 0) return std::nullopt;
        break;
    default:
        break;
    }
    throw EDatabaseError("ORA-06502: PL/SQL: erro numérico ou de valor");
}

std::optional<std::string> TextArgument(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // Read after sqlite3_value_text, which may convert the value, so that the size is that of the
    // UTF-8 text.
    const int size = sqlite3_value_bytes(value);
    if (!text || size == 0) return std::nullopt;
    return std::string(text, static_cast<size_t>(size));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may be a temporary.
void ResultText(sqlite3_context* context, std::string_view text) {
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultInteger(sqlite3_context* context, const std::optional<int64_t>& value) {
    if (value)
        sqlite3_result_int64(context, *value);
    else
        sqlite3_result_null(context);
}

std::string ServerNowText() {
    const DateParts p = DecodeDateTime(TDateTime(Now().Value + oracle::OracleDialect::ServerClockOffset()));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour,
                  p.Minute, p.Second);
    return text;
}

} // namespace hostdb
