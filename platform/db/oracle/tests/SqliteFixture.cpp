#include "SqliteFixture.h"

#include "rtl/Exceptions.h"

namespace oracle::testing {

namespace {

// The constructor registers each function with `this` as user data, so the object must stay at its
// address while the connection is open; copying is deleted in the header.
OracleDb& Self(sqlite3_context* c) {
    return *static_cast<OracleDb*>(sqlite3_user_data(c));
}

// SQLite gives a null pointer for NULL, which std::string cannot be built from, so NULL reads as
// empty text here.
std::string Text(sqlite3_value* v) {
    const auto* p = sqlite3_value_text(v);
    return p ? reinterpret_cast<const char*>(p) : "";
}

void GetEmpresa(sqlite3_context* c, int, sqlite3_value**) {
    if (Self(c).company)
        sqlite3_result_int64(c, *Self(c).company);
    else
        sqlite3_result_null(c);
}
void SetEmpresa(sqlite3_context* c, int, sqlite3_value** a) {
    // SQLite converts the argument, so a company bound as the double 2.0 is stored as 2.
    Self(c).company = sqlite3_value_int64(a[0]);
    sqlite3_result_null(c);
}
void NullResult(sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_null(c);
}
void ZeroResult(sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_int(c, 0);
}
void GravaInconsistencia(sqlite3_context* c, int, sqlite3_value**) {
    ++Self(c).inconsistencyCalls;
    sqlite3_result_null(c);
}
// Formats a company tax number: 12345678000199 -> 12.345.678/0001-99 (with a tail to cut).
void FormataCnpj(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    const std::string d = Text(a[0]);
    // Text that is not 14 characters long comes back unchanged. The formatted number takes 18
    // characters, so `SUBSTR(..., 1, 18)` drops exactly the tail.
    const std::string r = d.size() != 14 ? d
                                         : d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) +
                                               "/" + d.substr(8, 4) + "-" + d.substr(12, 2) + " (CNPJ)";
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `r` is gone once the
    // function returns.
    sqlite3_result_text(c, r.c_str(), -1, SQLITE_TRANSIENT);
}
void MensagemErro(sqlite3_context* c, int, sqlite3_value** a) {
    const std::string r = "Mensagem: " + Text(a[0]);
    sqlite3_result_text(c, r.c_str(), -1, SQLITE_TRANSIENT);
}
void SetRole(sqlite3_context* c, int, sqlite3_value** a) {
    Self(c).roles.emplace_back(Text(a[0]), Text(a[1]));
    sqlite3_result_int(c, 1);
}

// The names keep their colon because SQLite looks parameters up with the prefix included. A
// block's statements are all offered the same list, and a parameter that gets no value stays NULL.
void Bind(sqlite3_stmt* stmt, const Params& params) {
    for (const auto& [name, value] : params) {
        const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (index == 0) continue; // this statement does not use it
        if (std::holds_alternative<long long>(value))
            sqlite3_bind_int64(stmt, index, std::get<long long>(value));
        else if (std::holds_alternative<double>(value))
            sqlite3_bind_double(stmt, index, std::get<double>(value));
        else if (std::holds_alternative<std::string>(value))
            sqlite3_bind_text(stmt, index, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, index);
    }
}

std::string ColumnText(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        // A marker, so that tests can tell NULL from an empty string.
        return "<null>";
    case SQLITE_FLOAT: {
        char buf[40];
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        std::snprintf(buf, sizeof buf, "%.15g", sqlite3_column_double(stmt, i));
        return buf;
    }
    default:
        return reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    }
}

} // namespace

OracleDb::OracleDb(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw EDatabaseError("cannot open " + file);
    InstallSqliteBuiltins(db);
    for (const char* schema : {"KARVO", "KARVO_FIN", "KARVO_FIS", "KARVO_GER", "KARVO_MAT", "KARVO_VEN"})
        dialect.AddSchema(schema);
    struct Routine {
        const char* name;
        int args;
        void (*body)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite picks a function by name and argument count, so `args` must match the calls in the
    // tests. The mixed-case names are accepted as they are.
    const Routine routines[] = {
        {"KARVO.PKG_KARVO.GET_EMPRESA", 0, GetEmpresa},
        {"KARVO.PKG_KARVO.SET_EMPRESA", 1, SetEmpresa},
        {"karvo.pkg_karvo.get_NO_INSERT", 0, NullResult},
        {"karvo.pkg_karvo.get_NO_UPDATE", 0, ZeroResult},
        {"KARVO.SET_NLS_PARAMETERS", 0, NullResult},
        {"KARVO.FORMATA_CNPJ", 1, FormataCnpj},
        {"karvo.pkg_erro.mensagem_erro", 1, MensagemErro},
        {"KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, GravaInconsistencia},
        {"KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, NullResult},
        {"KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, ZeroResult},
    };
    // Both registrations are needed. Without AddRoutine the dialect rejects the name as unknown;
    // without the SQLite function the translated call, such as
    // `KARVO__PKG_KARVO__SET_EMPRESA(...)`, has nothing to run.
    for (const Routine& r : routines) {
        dialect.AddRoutine(r.name);
        sqlite3_create_function(db, RoutineFunctionName(r.name).c_str(), r.args, SQLITE_UTF8, this, r.body,
                                nullptr, nullptr);
    }
    // Not registered with the dialect, which writes this name itself when it translates SET ROLE.
    sqlite3_create_function(db, "ORA_SET_ROLE", 2, SQLITE_UTF8, this, SetRole, nullptr, nullptr);
}

OracleDb::~OracleDb() {
    sqlite3_close(db);
}

std::vector<Row> OracleDb::Run(std::string_view oracleSql, const Params& params) {
    std::vector<Row> rows;
    // Each statement is prepared after the one before it has finished, because it may need its
    // result: CREATE SEQUENCE first creates the table and then inserts into it. A block that
    // translates to nothing gives no rows.
    for (const std::string& sql : dialect.Translate(oracleSql)) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw EDBEngineError(std::string(sqlite3_errmsg(db)) + " in: " + sql);
        Bind(stmt, params);
        rows.clear();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row.push_back(ColumnText(stmt, i));
            rows.push_back(std::move(row));
        }
        // Copied before finalizing, since the text belongs to the connection and later calls may
        // replace it. The throw waits until the statement is released; an open statement would
        // keep sqlite3_close from closing the database.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw EDBEngineError(error);
    }
    return rows;
}

std::string OracleDb::Value(std::string_view oracleSql, const Params& params) {
    const auto rows = Run(oracleSql, params);
    // No row at all is an error too, so a missing row cannot pass for an empty value.
    if (rows.size() != 1 || rows[0].size() != 1) throw EDatabaseError("not a single value");
    return rows[0][0];
}

std::vector<std::string> OracleDb::Columns(std::string_view oracleSql) {
    const auto sql = dialect.Translate(oracleSql);
    sqlite3_stmt* stmt = nullptr;
    // Preparing is enough to know the column names, so the query is not run. The translation must
    // give at least one statement for `back()` to be valid.
    if (sqlite3_prepare_v2(db, sql.back().c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw EDBEngineError(sqlite3_errmsg(db));
    std::vector<std::string> names;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        names.emplace_back(sqlite3_column_name(stmt, i));
    sqlite3_finalize(stmt);
    return names;
}

} // namespace oracle::testing
