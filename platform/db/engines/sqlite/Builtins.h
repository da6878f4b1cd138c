#pragma once
// Registration of the built-in functions on a connection (OracleDialect::InstallBuiltins).
#include "SqliteValues.h"
#include <sqlite3.h>

namespace oracle {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// Runs a function body, turning a thrown error into the statement's error.
template <SqlFunction Body> void Guarded(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        Body(context, argc, argv);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Registers `function` under `name` for `argCount` arguments (-1: any); raises EDatabaseError.
// Every built-in but NEXTVAL is free of side effects, so views and defaults may use them.
void CreateFunction(sqlite3* db, const char* name, int argCount, bool deterministic, SqlFunction function);

void RegisterTextFunctions(sqlite3* db);
void RegisterDateFunctions(sqlite3* db);
void RegisterArithmeticFunctions(sqlite3* db);
void RegisterSequenceFunctions(sqlite3* db);

} // namespace oracle
