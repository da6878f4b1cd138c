/*
 * Runs SQL written for Oracle on a PostgreSQL server through libpq. Execute takes role requests
 * aside, has the other texts translated, and runs the resulting statements as prepared ones with
 * their parameters bound by position. Inside a transaction a savepoint surrounds each request, so
 * a failed one leaves the earlier work in place. Errors pass through Fail, which rewords some as
 * Oracle's and throws. The connection, its prepared statements and the last row count are shared
 * by these methods.
 */
#include "PgConnection.h"

#include "PgCursor.h"
#include "PgPlaceholders.h"
#include "PgTypes.h"
#include "db/ConnectionHooks.h"
#include "db/SqlLexer.h"
#include "db/engines/postgresql/PostgresTarget.h"
#include "db/oracle/OracleDateText.h"
#include "db/oracle/OracleDialect.h"
#include "db/oracle/TranslationCache.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <cstdio>
#include <libpq-fe.h>

namespace {

// Frees a result when an exception passes; release() hands it on to Fail or to a cursor.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Refuses a connection string that carries a password: it would show in process lists, shell
// histories and logs. The password comes from PGPASSWORD or a password file.
void RefusePassword(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        // libpq's message names the faulty part, never quotes the value of a password.
        const std::string message = error ? error : "out of memory";
        PQfreemem(error);
        throw EDBEngineError("Invalid PostgreSQL connection string: " + message);
    }
    bool hasPassword = false;
    // The option array ends at an entry with a null keyword. An empty password value counts as
    // none.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (std::string(o->keyword) == "password" && o->val && *o->val) hasPassword = true;
    // The options are freed before the throw below, which would otherwise leak them.
    PQconninfoFree(options);
    if (hasPassword)
        throw EDBEngineError("The PostgreSQL connection string must not hold a password: give it in "
                             "PGPASSWORD or a password file (PGPASSFILE)");
}

// One parameter as the server receives it: its type, and its value as text (or bytes).
struct BoundValue {
    // With Unknown the server works out the type from where the parameter stands in the statement.
    Oid type = pgtype::Unknown;
    bool null = true;
    bool binary = false;
    std::string text;
};

// Turns a parameter into what libpq sends. A null returns at once with type Unknown, so the same
// statement run with a null and with an integer is prepared twice, once for each list of types.
BoundValue Bind(const TParam& p) {
    const TFieldType t = BindingType(p);
    BoundValue b;
    if (p.IsNull()) return b;
    const Variant& v = p.Value();
    b.null = false;
    try {
        switch (t) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftAutoInc:
        case ftBoolean:
            b.type = pgtype::Int8;
            b.text = std::to_string(v.AsInt64());
            break;
        case ftFloat:
        case ftCurrency:
        case ftBCD: {
            char buffer[32];
            // Seventeen significant digits bring a double back exactly: 0.1 is sent as
            // 0.10000000000000001. The longest form, with sign, point and a three-digit exponent,
            // takes 24 characters and fits the buffer.
            std::snprintf(buffer, sizeof buffer, "%.17g", v.AsFloat());
            b.type = pgtype::Numeric;
            b.text = buffer;
            break;
        }
        case ftDate:
        case ftTime:
        case ftDateTime:
            b.type = pgtype::Timestamp;
            b.text = oracle::DateTimeToText(v.AsDateTime());
            break;
        case ftBlob:
        case ftGraphic:
        case ftBytes:
        case ftVarBytes:
            b.type = pgtype::Bytea;
            // Bytes go in binary format with their length, so NULs and any other byte pass
            // unchanged.
            b.binary = true;
            b.text = v.AsString();
            break;
        default:
            b.text = v.AsString();
            b.null = b.text.empty(); // the server keeps no empty text either
            // Text goes to the server as a C string: it would keep what comes before a NUL, and
            // say nothing.
            if (b.text.find('\0') != std::string::npos)
                throw EDatabaseError("The text of parameter '" + p.Name +
                                     "' holds a NUL character, which the database cannot store");
        }
    } catch (const EVariantError&) {
        throw EDatabaseError("Invalid value '" + VarToStr(v) + "' for parameter '" + p.Name + "'");
    }
    return b;
}

bool ControlsTransaction(const std::string& sql) {
    const std::string word = FirstSqlWord(sql);
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "START"})
        if (word == control) return true;
    return false;
}

} // namespace

PgConnection::PgConnection(TSession* session, const std::string& conninfo, int lockTimeoutMs)
    : DbConnection(session), dialect_(std::make_shared<oracle::OracleDialect>(oracle::PostgresTarget())),
      translations_(std::make_unique<TranslationCache>(dialect_)) {
    // Checked before connecting, so a refused string never reaches the server.
    RefusePassword(conninfo);
    conn_ = PQconnectdb(conninfo.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection and must be copied before PQfinish frees it.
        const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDBEngineError("Cannot connect to the PostgreSQL database: " + message);
    }
    // The server's notices (an object that exists already...) are no errors: not printed.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    try {
        ExecNative(std::string("SET search_path = ") + oracle::PostgresSearchPath());
        // Values travel as text, so the session fixes how dates are written and read, year first,
        // whatever the server's default.
        ExecNative("SET datestyle = 'ISO, YMD'");
        ExecNative("SET client_encoding = 'UTF8'");
        // In milliseconds; the server takes 0 as no limit.
        ExecNative("SET lock_timeout = " + std::to_string(lockTimeoutMs));
        // Run last, so the hooks find the session settings in place.
        RunConnectionHooks(*this, *dialect_);
    } catch (...) {
        PQfinish(conn_);
        throw;
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

namespace {

// Oracle's error where the product tells it by its code and the server's differs.
std::string OracleMessage(std::string_view state, std::string message, std::string_view sql) {
    // State 22001 is a text too long for its column.
    if (state == "22001") return "ORA-12899: value too large for column (" + message + ")";
    if (state == "42P01") {
        SqlLexer lexer(sql);
        SqlPiece piece;
        std::string words;
        // The server reports 42P01 for any missing relation, so the statement itself must tell a
        // sequence from a table. "DROP " is 5 characters and "DROP SEQUENCE " 14, which ends the
        // loop; blanks and comments between the words do not count.
        while (words.size() < 14 && lexer.Next(piece))
            if (piece.kind == SqlPieceKind::Word) words += UpperCase(piece.In(sql)) + " ";
        if (words == "DROP SEQUENCE ") return "ORA-02289: sequence does not exist (" + message + ")";
    }
    return message;
}

} // namespace

// Never returns. It takes over the result and clears it, so callers must pass one they no longer
// own elsewhere. The result may be null, as libpq gives none when it runs out of memory or cannot
// send; the connection's message is used then.
void PgConnection::Fail(PGresult* result, std::string_view sql) const {
    std::string message, state;
    if (result) {
        const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        if (primary) message = primary;
        const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (code) state = code;
    }
    if (message.empty()) message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    // The error fields point into the result, so it is cleared only after they are copied.
    PQclear(result);
    throw EDBEngineError(OracleMessage(state, std::move(message), sql));
}

// Sends the text as it stands, untranslated and without parameters. A null result has the status
// of a fatal error, so it fails as well.
void PgConnection::ExecNative(const std::string& sql) {
    PGresult* result = PQexec(conn_, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
    PQclear(result);
}

// Prepared once per text and parameter types; run with the values.
PGresult* PgConnection::RunPrepared(const std::string& sql, const TParams& params) {
    // Returns the result unchecked: Run or Execute looks at its status. Values follow the order of
    // the positional names, and a name the caller did not supply raises before anything is sent.
    const PositionalSql positional = ToPositional(sql);
    std::vector<BoundValue> values;
    values.reserve(positional.names.size());
    std::string key;
    for (const std::string& name : positional.names) {
        const TParam* p = params.FindParam(name);
        if (!p) throw EDatabaseError("Parameter '" + name + "' not found");
        values.push_back(Bind(*p));
        key += std::to_string(values.back().type) + ",";
    }
    // The types are part of the key because a prepared statement is fixed to the types it was made
    // with.
    key += '\n' + positional.sql;
    const std::string* name = prepared_.Find(key);
    if (!name) {
        std::vector<Oid> types;
        for (const BoundValue& v : values)
            types.push_back(v.type);
        name = &Prepare(std::move(key), positional.sql, types);
    }
    std::vector<const char*> texts;
    std::vector<int> lengths, formats;
    for (const BoundValue& v : values) {
        // These pointers lead into values, which must stay unchanged until the call below returns.
        // A null pointer is how libpq is told of a null; the lengths matter for binary values
        // only.
        texts.push_back(v.null ? nullptr : v.text.c_str());
        lengths.push_back(static_cast<int>(v.text.size()));
        formats.push_back(v.binary ? 1 : 0);
    }
    return PQexecPrepared(conn_, name->c_str(), static_cast<int>(values.size()), texts.data(), lengths.data(),
                          formats.data(), 0);
}

// A statement that falls out of the bounded set is released on the server before a new one is made.
const std::string& PgConnection::Prepare(std::string key, const std::string& sql,
                                         const std::vector<Oid>& types) {
    while (prepared_.Full()) {
        // Released on the server first: if that fails, the entry stays in the list and still
        // matches the server.
        ExecNative("DEALLOCATE " + prepared_.Oldest());
        prepared_.ForgetOldest();
    }
    std::string name = prepared_.FreshName();
    PGresult* made =
        PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data());
    // A failed statement throws before Add, so its key is never found later. Statements once
    // prepared outlast a rollback in PostgreSQL, so the list stays right when Run returns to its
    // savepoint.
    if (PQresultStatus(made) != PGRES_COMMAND_OK) Fail(made);
    PQclear(made);
    return prepared_.Add(std::move(key), std::move(name));
}

// Runs one statement and returns only a successful result, which the caller then owns. PostgreSQL
// refuses all further work in a transaction after an error, whereas Oracle undoes just the failed
// statement; the savepoint gives the latter behaviour.
PGresult* PgConnection::Run(const std::function<PGresult*()>& statement, std::string_view sql) {
    const auto checked = [](PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    };
    if (!InTransaction()) {
        PGresult* result = statement();
        if (!checked(result)) Fail(result, sql);
        return result;
    }
    ExecNative("SAVEPOINT karvo_statement");
    try {
        // Held by an owner because releasing the savepoint can throw too.
        Result result(statement());
        if (!checked(result.get())) Fail(result.release(), sql);
        ExecNative("RELEASE SAVEPOINT karvo_statement");
        return result.release();
    } catch (...) {
        // Sent with PQexec, as ExecNative could throw and hide the first error. Rolling back to a
        // savepoint keeps it defined, so it is released as well.
        PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT karvo_statement"));
        PQclear(PQexec(conn_, "RELEASE SAVEPOINT karvo_statement"));
        throw;
    }
}

// An unnamed statement with the role and the password bound: the server keeps no text holding the
// password (no prepared statement, no activity or log line quoting it).
PGresult* PgConnection::SetRole(const oracle::RoleRequest& request) {
    if (request.password.find('\0') != std::string::npos)
        throw EDatabaseError("A password cannot hold a NUL character");
    const char* const values[] = {request.role.c_str(), request.password.c_str()};
    const Oid types[] = {pgtype::Text, pgtype::Text};
    return Run([&] {
        return PQexecParams(conn_, "SELECT ORA_SET_ROLE($1, $2) SET_ROLE", 2, types, values, nullptr, nullptr,
                            0);
    });
}

std::unique_ptr<DbCursor> PgConnection::Execute(std::string_view sql, const TParams& params) {
    // Looked for before translation, so a text holding a password does not enter the translation
    // cache.
    if (const auto request = oracle::OracleDialect::ReadRoleRequest(sql)) {
        rowsAffected_ = 0;
        return std::make_unique<PgCursor>(SetRole(*request));
    }
    const SqlTranslation translation = translations_->Translate(sql);
    const std::vector<std::string>& statements = translation->statements;
    if (statements.empty()) {
        rowsAffected_ = 0; // a block that does nothing
        return std::make_unique<PgCursor>(nullptr);
    }
    const auto changes = [](PGresult* r) {
        // The count comes as text and is empty for commands without one: an UPDATE of 3 rows gives
        // "3", a CREATE TABLE gives "" and so 0.
        const char* tuples = PQcmdTuples(r);
        return tuples && *tuples ? std::stoll(tuples) : 0LL;
    };
    if (statements.size() == 1) {
        PGresult* result = Run([&] { return RunPrepared(statements[0], params); }, statements[0]);
        // A query also reports its rows as a count; having columns tells it apart, and it affects
        // 0 rows.
        rowsAffected_ = PQnfields(result) == 0 ? changes(result) : 0;
        auto cursor = std::make_unique<PgCursor>(result);
        cursor->NameColumns(translation->columnNames);
        return cursor;
    }
    // Several statements run as one, all or nothing.
    const bool own = !InTransaction();
    // Inside the caller's transaction only a savepoint is set, so that ending the block does not
    // end that transaction.
    ExecNative(own ? "BEGIN" : "SAVEPOINT karvo_block");
    try {
        int64_t total = 0;
        Result last;
        for (const std::string& statement : statements) {
            // A COMMIT here would end the surrounding transaction and break the all-or-nothing
            // rule.
            if (ControlsTransaction(statement))
                throw EDBEngineError("A request of several statements cannot control the transaction");
            last.reset(RunPrepared(statement, params));
            const ExecStatusType status = PQresultStatus(last.get());
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(last.release(), statement);
            // Changes of 2 and 3 rows followed by a query make a total of 5, and the cursor gets
            // the result of the last statement only.
            if (PQnfields(last.get()) == 0) total += changes(last.get());
        }
        ExecNative(own ? "COMMIT" : "RELEASE SAVEPOINT karvo_block");
        // Set once the block is complete; a failed one leaves the earlier count.
        rowsAffected_ = total;
        return std::make_unique<PgCursor>(last.release());
    } catch (...) {
        if (own) {
            PQclear(PQexec(conn_, "ROLLBACK"));
        } else {
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT karvo_block"));
            PQclear(PQexec(conn_, "RELEASE SAVEPOINT karvo_block"));
        }
        throw;
    }
}

void PgConnection::StartTransaction() {
    ExecNative("BEGIN");
}
void PgConnection::Commit() {
    // The status text read below lies inside the result, so the result is kept to the end of the
    // method.
    Result result(PQexec(conn_, "COMMIT"));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail(result.release());
    // The server ends a transaction it had aborted with ROLLBACK, without an error.
    if (std::string_view(PQcmdStatus(result.get())) == "ROLLBACK")
        throw EDBEngineError("The transaction was rolled back by the database: nothing of it was written");
}
void PgConnection::Rollback() {
    ExecNative("ROLLBACK");
}
bool PgConnection::InTransaction() const {
    // A transaction the server has aborted counts as open until it is rolled back.
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}
