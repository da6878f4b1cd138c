// The host database kit on PostgreSQL: the same routines as on the embedded engine (one table of
// cases run on both), the demo database made once per server database, and the role KARVO_USER
// enforced by the server.
#include "PgScratchDatabase.h"

#include "host/database/DemoDatabase.h"
#include "host/database/HostRoutines.h"
#include "host/database/postgresql/PgHostDatabase.h"

#include "db/ConnectionHooks.h"
#include "db/Params.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PgHooks.h"
#include "db/engines/sqlite/SqliteHooks.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Holds a space, a double quote and a single quote, so the quoting in SetRole and SqlText is put
// to use and a slip in either makes the role tests fail.
constexpr const char* RolePassword = "Senha-do-papel 7\"x'";

hostdb::HostDbSettings Settings() {
    hostdb::HostDbSettings settings;
    settings.rolePassword = RolePassword;
    return settings;
}

// The host's routines on every new connection, whichever the engine.
class KitOnBothEngines : public ::testing::Test {
  protected:
    // Order matters: the hooks go in before any connection is opened, as they act on new
    // connections, and both databases are filled before a test runs. The SQLite hook installs the
    // routines on the connection, while the PostgreSQL hook only registers the host's names with
    // the dialect.
    void SetUp() override {
        // The skip returns from here with file_ empty and server_ null, which TearDown and
        // ServerRole::SetUp test for.
        if (!PgScratchDatabase::Server()) GTEST_SKIP() << PgScratchDatabase::NoServer;
        AddSqliteConnectionHook([](sqlite3* db, oracle::OracleDialect& dialect) {
            hostdb::InstallHostRoutines(db, dialect, Settings());
        });
        AddPgConnectionHook(
            [](PgConnection&, oracle::OracleDialect& dialect) { hostdb::pg::RegisterHostNames(dialect); });
        file_ = ::testing::TempDir() + "kit_" + std::to_string(::getpid()) + ".db";
        hostdb::CreateDemoDatabase(file_, Settings(), true);
        server_ = std::make_unique<PgScratchDatabase>(*PgScratchDatabase::Server());
        auto connection = server_->Connect();
        hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*connection), Settings(), false);
    }
    void TearDown() override {
        if (file_.empty()) return; // skipped
        server_.reset();
        // Hooks are global to the process, so without this the next test's SetUp would add a
        // second set.
        ClearConnectionHooks();
        std::filesystem::remove(file_);
    }

    std::unique_ptr<DbConnection> ConnectEmbedded() const {
        TStringList params;
        params.Add("SERVER NAME=" + file_);
        // The ORACLE driver given a file as its server name runs on the embedded engine, so tests
        // can send the same Oracle SQL to both sides.
        return CreateDriver("ORACLE")->Connect(nullptr, params);
    }

    std::string file_;
    std::unique_ptr<PgScratchDatabase> server_;
};

// Gives the first value of the first row as text. Three results stay distinct: "" when there is no
// row or column, as after a plain write, "<null>" for a null or empty value, and otherwise the
// value itself.
std::string Run(DbConnection& connection, const std::string& sql) {
    TParams none;
    auto cursor = connection.Execute(sql, none);
    if (!cursor->Next() || cursor->ColumnCount() == 0) return "";
    const Variant value = cursor->Value(0);
    return value.IsNull() || value.IsEmpty() ? "<null>" : VarToStr(value);
}

// The setup statements, then the query's first value, or "error: " and the failing message.
std::string Outcome(DbConnection& connection, const std::vector<std::string>& statements) {
    // Each pass overwrites the result, so values of set-up statements are dropped, while an error
    // in any of them ends the run and becomes the outcome.
    std::string last;
    try {
        for (const std::string& statement : statements)
            last = Run(connection, statement);
    } catch (const Exception& e) {
        return std::string("error: ") + e.what();
    }
    return last;
}

struct RoutineCase {
    const char* what;
    std::vector<std::string> statements; // the last one's first value is the outcome
    const char* expected;                // "error: ..." a message that starts so
};

// Each case starts on new connections, so the company, user, screen and NLS values it needs are
// set in its own statements, and cases such as "company unset" rely on finding none. The data are
// shared, though: the disarmed update writes DESCRICAO back to itself and the armed one is
// refused, which leaves the rows as they were for later cases.
const RoutineCase RoutineCases[] = {
    {"company unset", {"SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"}, "<null>"},
    {"company set",
     {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(4); END;", "SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"},
     "4"},
    {"company not whole",
     {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1.5); END;"},
     "error: ORA-06502: PL/SQL: erro numérico ou de valor"},
    {"company's data through the routine",
     {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(4); END;",
      "SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"},
     "Agropecuária Serra Verde S.A."},
    {"right for user and screen (trimmed, upper-cased)",
     {"BEGIN KARVO.PKG_KARVO.SET_USUARIO(' faturista '); KARVO.PKG_KARVO.SET_TELA('especie_cobranca'); END;",
      "SELECT KARVO.PKG_KARVO.GET_NO_UPDATE FROM DUAL"},
     "1"},
    {"right of another flag",
     {"BEGIN KARVO.PKG_KARVO.SET_USUARIO('FATURISTA'); KARVO.PKG_KARVO.SET_TELA('ESPECIE_COBRANCA'); END;",
      "SELECT KARVO.PKG_KARVO.GET_NO_INSERT FROM DUAL"},
     "0"},
    {"right without a row",
     {"BEGIN KARVO.PKG_KARVO.SET_USUARIO('NINGUEM'); KARVO.PKG_KARVO.SET_TELA('ESPECIE_COBRANCA'); END;",
      "SELECT KARVO.PKG_KARVO.GET_NO_DELETE FROM DUAL"},
     "<null>"},
    {"right without a screen",
     {"BEGIN KARVO.PKG_KARVO.SET_USUARIO('ADMIN'); END;", "SELECT KARVO.PKG_KARVO.GET_NO_DELETE FROM DUAL"},
     "<null>"},
    {"NLS before setting", {"SELECT KARVO.GET_NLS_PARAMETER('NLS_DATE_FORMAT') FROM DUAL"}, "<null>"},
    {"NLS set",
     {"BEGIN KARVO.SET_NLS_PARAMETERS; END;",
      "SELECT KARVO.GET_NLS_PARAMETER(' nls_date_format ') FROM DUAL"},
     "DD/MM/YYYY"},
    {"NLS unknown",
     {"BEGIN KARVO.SET_NLS_PARAMETERS; END;", "SELECT KARVO.GET_NLS_PARAMETER('NLS_X') FROM DUAL"},
     "<null>"},
    {"message by rule, any case",
     {"SELECT KARVO.PKG_ERRO.MENSAGEM_ERRO('ora-02292: integrity constraint violated') FROM DUAL"},
     "Registro não pode ser excluído, pois existem registros dependentes dele."},
    {"message of the server by its own rule",
     {"SELECT KARVO.PKG_ERRO.MENSAGEM_ERRO('permission denied for table banco') FROM DUAL"},
     "Privilégios insuficientes para executar esta operação."},
    {"message without a rule",
     {"SELECT KARVO.PKG_ERRO.MENSAGEM_ERRO('Algo 100% novo_') FROM DUAL"},
     "Algo 100% novo_"},
    {"CNPJ", {"SELECT KARVO.FORMATA_CNPJ('08452673000194') FROM DUAL"}, "08.452.673/0001-94"},
    {"CPF", {"SELECT KARVO.FORMATA_CNPJ('12345678901') FROM DUAL"}, "123.456.789-01"},
    {"tax number of other length", {"SELECT KARVO.FORMATA_CNPJ('1234567') FROM DUAL"}, "1234567"},
    {"tax number not digits",
     {"SELECT KARVO.FORMATA_CNPJ('12.345.678/0001-90') FROM DUAL"},
     "12.345.678/0001-90"},
    {"account with children", {"SELECT KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3) FROM DUAL"}, "1"},
    {"analytic account", {"SELECT KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(4) FROM DUAL"}, "0"},
    {"no such account", {"SELECT KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(999) FROM DUAL"}, "0"},
    {"null account", {"SELECT KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(NULL) FROM DUAL"}, "<null>"},
    {"accounting check disarmed",
     {"UPDATE KARVO_FIN.ESPECIE_COBRANCA SET DESCRICAO = DESCRICAO WHERE ID_ESPECIE_COBRANCA = 2",
      "SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 2"},
     "1"},
    {"accounting check armed refuses the write",
     {"BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;",
      "UPDATE KARVO_FIN.ESPECIE_COBRANCA SET DESCRICAO = 'Nova' WHERE ID_ESPECIE_COBRANCA = 2"},
     "error: ORA-20901: CTB_ONLINE - Inconsistência na contabilização online"},
};

// Runs the table on both engines. The expected text is compared as a prefix, so an error need only
// start with it and may go on in each engine's own way.
TEST_F(KitOnBothEngines, RoutinesBehaveTheSame) {
    for (const RoutineCase& c : RoutineCases) {
        auto embedded = ConnectEmbedded();
        auto server = server_->Connect();
        const std::string onEmbedded = Outcome(*embedded, c.statements);
        const std::string onServer = Outcome(*server, c.statements);
        const std::string expected = c.expected;
        EXPECT_EQ(onEmbedded.substr(0, expected.size()), expected) << c.what << " (embedded engine)";
        EXPECT_EQ(onServer.substr(0, expected.size()), expected) << c.what << " (PostgreSQL)";
        // A prefix alone would let "4" accept "45" from one engine, so plain values must also
        // agree with each other in full; error texts are left out because their tails may differ.
        if (expected.rfind("error: ", 0) != 0) {
            EXPECT_EQ(onEmbedded, onServer) << c.what;
        }
    }
}

// The findings outlive the write that caused them: after the refused update the table is still
// empty, and GRAVA_INCONSISTENCIA then writes them with the company that was set in the session.
TEST_F(KitOnBothEngines, AccountingFindingsAreWrittenAfterTheRefusedWrite) {
    const std::vector<std::string> findings = {
        "SELECT COUNT(*) || ' ' || MIN(CHAVE) || ' ' || MIN(DOCUMENTO) || ' ' || MAX(CODIGO_EMPRESA) "
        "FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"};
    std::vector<std::unique_ptr<DbConnection>> connections;
    connections.push_back(ConnectEmbedded());
    connections.push_back(server_->Connect());
    for (auto& connection : connections) {
        // The first 16 characters are "error: " with 7 and "ORA-20901" with 9; the message after
        // the code is left to the table of cases.
        EXPECT_EQ(Outcome(*connection, {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(4); "
                                        "KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;",
                                        "UPDATE KARVO_FIN.ESPECIE_COBRANCA SET VALOR_MINIMO = 1 "
                                        "WHERE ID_ESPECIE_COBRANCA = 2"})
                      .substr(0, 16),
                  "error: ORA-20901");
        // With no rows the count is 0 and the three aggregates are NULL, which join as nothing in
        // Oracle's manner and leave just the three separating blanks.
        EXPECT_EQ(Outcome(*connection, findings), "0   ");
        Outcome(*connection, {"BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"});
        EXPECT_EQ(Outcome(*connection, findings), "2 2 Cobrança Bradesco 4");
        // Written once: the findings are gone from the session.
        Outcome(*connection, {"BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"});
        EXPECT_EQ(Outcome(*connection, findings), "2 2 Cobrança Bradesco 4");
    }
}

// On the server, a session that has not given the role's password reads but cannot write.
class ServerRole : public KitOnBothEngines {
  protected:
    // A session of a login that is neither the owner nor a superuser.
    std::unique_ptr<DbConnection> ConnectAsApplication() {
        // The application role has no login of its own, so the session starts under the server's
        // login and then takes the role's identity. Changing the session user, not just the
        // current one, makes later SET ROLE checks run against the application role's memberships.
        auto connection = server_->Connect();
        static_cast<PgConnection&>(*connection).ExecNative("SET SESSION AUTHORIZATION " + application_);
        return connection;
    }
    void SetUp() override {
        KitOnBothEngines::SetUp();
        // After a skip in the base SetUp control still comes back here, with no server to make a
        // role on.
        if (server_) application_ = server_->CreateRole("app");
    }
    std::string application_;
};

// Run in order these leave the table as it was: row 998 is inserted, 341 is set to its own name,
// and 998 is deleted again. The first one alone serves as the probe for a refused write.
const char* const Writes[] = {
    "INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (998, 'Banco Teste')",
    "UPDATE KARVO_FIN.BANCO SET NOME = NOME WHERE CODIGO_BANCO = 341",
    "DELETE FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 998",
};

// Inside a quoted name a double quote is written twice, so a"b becomes "a""b".
std::string SetRole(const std::string& password) {
    std::string quoted;
    for (char c : password)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return "SET ROLE KARVO_USER IDENTIFIED BY \"" + quoted + "\"";
}

// Each failed attempt uses a session of its own, which must still read but fail each write; the
// table of password hashes stays closed to it as well. After the right password the same three
// writes go through.
TEST_F(ServerRole, OnlyTheRightPasswordLetsTheSessionWrite) {
    struct Attempt {
        const char* what;
        std::optional<std::string> password; // none: the role is never asked for
        const char* refusal;
    };
    const char* const wrong = "error: ORA-01979: senha inválida ou ausente para a função 'KARVO_USER'";
    for (const Attempt& attempt :
         {Attempt{"no role", std::nullopt, ""}, Attempt{"wrong password", "Senha-errada 9", wrong},
          Attempt{"right password in other case", "senha-do-papel 7\"x'", wrong},
          // The dialect refuses a zero-length name, as Oracle does.
          Attempt{"empty password", "", "error: Cannot run on the PostgreSQL database: empty"}}) {
        auto connection = ConnectAsApplication();
        if (attempt.password) {
            const std::string outcome = Outcome(*connection, {SetRole(*attempt.password)});
            EXPECT_EQ(outcome.substr(0, std::string(attempt.refusal).size()), attempt.refusal)
                << attempt.what;
            // Neither the password tried nor the right one may appear in the message. An empty
            // string is found in any text at position 0, so that search is skipped for it.
            if (!attempt.password->empty()) {
                EXPECT_EQ(outcome.find(*attempt.password), std::string::npos);
            }
            EXPECT_EQ(outcome.find(RolePassword), std::string::npos);
        }
        EXPECT_EQ(Outcome(*connection, {"SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 341"}),
                  "Itaú Unibanco S.A.")
            << attempt.what;
        for (const char* write : Writes)
            EXPECT_EQ(Outcome(*connection, {write}), "error: permission denied for table banco")
                << attempt.what;
        EXPECT_EQ(Outcome(*connection, {"SELECT PASSWORD_HASH FROM KARVO.ORA_ROLE_PASSWORD"}),
                  "error: permission denied for table ora_role_password");
    }

    auto connection = ConnectAsApplication();
    EXPECT_EQ(Outcome(*connection, {SetRole(RolePassword)}), "<null>");
    for (const char* write : Writes)
        EXPECT_EQ(Outcome(*connection, {write}), "") << write;
    // The last write was the delete, which removed the one row the insert had added.
    EXPECT_EQ(connection->RowsAffected(), 1);
    // The role was lent for that statement only: a new session of the login has no membership.
    auto later = ConnectAsApplication();
    // The first session is still open in the role, yet this one gets neither the role without a
    // password nor the right to write.
    EXPECT_EQ(Outcome(*later, {"SET ROLE KARVO_USER"}).substr(0, 7), "error: ");
    EXPECT_EQ(Outcome(*later, {Writes[0]}), "error: permission denied for table banco");
}

TEST_F(ServerRole, DemoDatabaseIsMadeOnceUnlessAskedToRecreate) {
    {
        auto connection = server_->Connect();
        // One row is taken out as a marker: 7 rows mean the database was left alone, 8 that it was
        // made anew.
        Outcome(*connection, {"DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8"});
        // Without the recreate flag an existing demo database is refused and stays untouched,
        // marker included.
        EXPECT_THROW(
            hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*connection), Settings(), false),
            EDatabaseError);
        EXPECT_EQ(Outcome(*connection, {"SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"}), "7");
        hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*connection), Settings(), true);
        EXPECT_EQ(Outcome(*connection, {"SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"}), "8");
        // The sequences hand out keys after the demo rows.
        EXPECT_EQ(Outcome(*connection, {"SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"}), "9");
    }
    auto connection = ConnectAsApplication();
    EXPECT_EQ(Outcome(*connection, {SetRole(RolePassword)}), "<null>");
}

} // namespace

namespace {

// The host's session rows as the loader writes them and DBSync reads and consumes them, on two
// sessions of the server at once: each finds its own, company and language, and consumes only them.
TEST_F(ServerRole, SessionRowsBelongToTheConnectionThatWroteThem) {
    // The two sessions run as the same application role and differ only in their connection, so
    // nothing but the session key can keep their rows apart.
    auto first = ConnectAsApplication();
    auto second = ConnectAsApplication();
    for (auto* connection : {first.get(), second.get()})
        ASSERT_EQ(Outcome(*connection, {SetRole(RolePassword)}), "<null>");
    const auto write = [](DbConnection& connection, const char* company, const char* language) {
        return Outcome(connection, {std::string("INSERT INTO karvo.karvo_session (name, c_value, n_value) "
                                                "VALUES ('*BDE*DEFAULT COMPANY', '") +
                                        company + "', 1)",
                                    std::string("INSERT INTO karvo.karvo_session (name, c_value, n_value) "
                                                "VALUES ('*BDE*LANGUAGE', '") +
                                        language + "', 2)"});
    };
    // The rows as DBSync reads them, joined by ";".
    const auto read = [](DbConnection& connection) {
        TParams none;
        auto cursor = connection.Execute(
            "select * from karvo.karvo_session where name like '*BDE*%' order by n_value", none);
        std::string rows;
        while (cursor->Next())
            rows += (rows.empty() ? "" : ";") + VarToStr(cursor->Value(0)) + "=" + VarToStr(cursor->Value(1));
        return rows;
    };
    // Left by connections that are gone: a process that ended, and the first connection's process
    // number in an earlier life.
    {
        // Written straight to the table, past the view. Process 0 is not among the server's
        // sessions, while the other row carries the live process number of first and can be told
        // apart only by its key, y.
        auto owner = server_->Connect();
        static_cast<PgConnection&>(*owner).ExecNative(
            "INSERT INTO KARVO.KARVO_SESSION_LINHA (NAME, C_VALUE, N_VALUE, SESSAO_PID, SESSAO_CHAVE) "
            "VALUES ('*BDE*LANGUAGE', '9', 1, 0, '0.x'), ('*BDE*LANGUAGE', '8', 1, " +
            Outcome(*first, {"SELECT PG_BACKEND_PID() FROM DUAL"}) + ", 'y')");
    }
    // The clean-up runs before this insert and takes both stale rows; second could not have judged
    // the one under first's process number, as that process is alive.
    EXPECT_EQ(write(*first, "1", "3"), "");
    EXPECT_EQ(write(*second, "4", "2"), "");
    EXPECT_EQ(read(*first), "*BDE*DEFAULT COMPANY=1;*BDE*LANGUAGE=3");
    EXPECT_EQ(read(*second), "*BDE*DEFAULT COMPANY=4;*BDE*LANGUAGE=2");

    // The delete has no condition on the session: the view limits it to the rows of first.
    EXPECT_EQ(Outcome(*first, {"delete karvo.karvo_session where name like '*BDE*%'"}), "");
    EXPECT_EQ(read(*first), "");
    EXPECT_EQ(read(*second), "*BDE*DEFAULT COMPANY=4;*BDE*LANGUAGE=2");
    // The rows of the second session are all that is left; no login reads the table behind them.
    auto owner = server_->Connect();
    // The owner sees the table itself: two rows, so the stale ones are gone and not merely hidden
    // by the view.
    EXPECT_EQ(Outcome(*owner, {"SELECT COUNT(*) FROM KARVO.KARVO_SESSION_LINHA"}), "2");
    EXPECT_EQ(Outcome(*first, {"SELECT COUNT(*) FROM KARVO.KARVO_SESSION_LINHA"}),
              "error: permission denied for table karvo_session_linha");
}

} // namespace

namespace {

// Makes an SQL text literal by doubling single quotes, so it's becomes 'it''s'.
std::string SqlText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The values of a query's first column, joined by ",".
std::string Column(DbConnection& connection, const std::string& sql) {
    auto cursor = connection.Execute(sql, TParams());
    std::string values;
    while (cursor->Next())
        values += (values.empty() ? "" : ",") + VarToStr(cursor->Value(0));
    return values;
}

// The password never stays on the server as statement text, where the session (and a screen's
// filter on it) could read it; a login that enables the role by itself keeps no membership once its
// transaction ends; PUBLIC runs no role routine but the check.
TEST_F(ServerRole, ThePasswordIsNoStatementTextAndAMembershipEndsWithItsTransaction) {
    auto connection = ConnectAsApplication();
    ASSERT_EQ(Outcome(*connection, {SetRole(RolePassword)}), "<null>");
    TParams params;
    // The part has no quotes in it, so it is found however the password was escaped, and it is
    // passed as a parameter to keep it out of this query's own text, which the view could list
    // too.
    params.CreateParam(ftString, "PART").SetAsString("Senha-do-papel");
    auto kept = connection->Execute(
        "SELECT COUNT(*) FROM PG_PREPARED_STATEMENTS WHERE STRPOS(STATEMENT, :PART) > 0", params);
    ASSERT_TRUE(kept->Next());
    EXPECT_EQ(kept->Value(0).AsInt64(), 0);

    auto owner = server_->Connect();
    const std::string member = "SELECT CASE WHEN PG_HAS_ROLE(" + SqlText(application_) +
                               ", 'karvo_user', 'MEMBER') THEN 'member' ELSE 'none' END FROM DUAL";
    const std::string enable = "SELECT KARVO.ORA_ENABLE_ROLE('KARVO_USER', " + SqlText(RolePassword) + ")";
    auto direct = ConnectAsApplication();
    auto& pg = static_cast<PgConnection&>(*direct);
    // The call is a transaction of its own, so the membership it gives has ended before the next
    // statement.
    pg.ExecNative(enable); // in autocommit
    EXPECT_EQ(Column(*owner, member), "none");
    // Within one transaction the membership lasts long enough for SET ROLE to take the role; after
    // the commit it is gone.
    pg.ExecNative("BEGIN");
    pg.ExecNative(enable);
    pg.ExecNative("SET ROLE karvo_user");
    pg.ExecNative("COMMIT");
    EXPECT_EQ(Column(*owner, member), "none");
    auto later = ConnectAsApplication();
    EXPECT_EQ(Outcome(*later, {"SET ROLE KARVO_USER"}).substr(0, 7), "error: ");
    EXPECT_EQ(Outcome(*later, {Writes[0]}), "error: permission denied for table banco");

    // Looks in the karvo schema for functions whose name fits ora%role% and that the application
    // role may execute; the names are lower case because the server folds unquoted names. Any
    // further name in the list would be a role routine open to a plain login.
    EXPECT_EQ(
        Column(*owner, "SELECT PRONAME FROM PG_PROC WHERE PRONAMESPACE = (SELECT OID FROM PG_NAMESPACE "
                       "WHERE NSPNAME = 'karvo') AND PRONAME LIKE 'ora%role%' AND HAS_FUNCTION_PRIVILEGE(" +
                           SqlText(application_) + ", OID, 'EXECUTE') ORDER BY PRONAME"),
        "ora_enable_role");
}

// A connection that writes its session rows twice in one transaction judges afresh which sessions
// are alive: one started in between keeps its rows.
TEST_F(ServerRole, SessionRowsOfASessionStartedDuringAnotherOnesTransactionStay) {
    const auto write = [](DbConnection& connection, const char* name) {
        return Outcome(connection, {std::string("INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) "
                                                "VALUES ('") +
                                    name + "', 'x', 1)"});
    };
    // A row of a session that is gone: the first clean-up reads which sessions are alive.
    auto owner = server_->Connect();
    static_cast<PgConnection&>(*owner).ExecNative(
        "INSERT INTO KARVO.KARVO_SESSION_LINHA (NAME, C_VALUE, N_VALUE, SESSAO_PID, SESSAO_CHAVE) "
        "VALUES ('GONE', 'x', 1, 0, '0.x')");
    auto first = ConnectAsApplication();
    ASSERT_EQ(Outcome(*first, {SetRole(RolePassword)}), "<null>");
    // Both writes of first fall into one transaction, and second starts between them. Were the
    // list of sessions read at the first write reused at the second, the process of second would
    // look gone and its row be deleted.
    first->StartTransaction();
    ASSERT_EQ(write(*first, "FIRST 1"), "");
    auto second = ConnectAsApplication();
    ASSERT_EQ(Outcome(*second, {SetRole(RolePassword)}), "<null>");
    // The clean-up for this insert meets the GONE row, deleted by first but not yet committed. It
    // must pass over it: waiting would block, as the commit comes further down on the same thread.
    ASSERT_EQ(write(*second, "SECOND"), "");
    ASSERT_EQ(write(*first, "FIRST 2"), "");
    first->Commit();
    // Read after the commit, when a deletion made by first would show.
    EXPECT_EQ(Column(*second, "SELECT NAME FROM KARVO.KARVO_SESSION"), "SECOND");
    EXPECT_EQ(Column(*first, "SELECT NAME FROM KARVO.KARVO_SESSION ORDER BY NAME"), "FIRST 1,FIRST 2");
    EXPECT_EQ(Column(*owner, "SELECT COUNT(*) FROM KARVO.KARVO_SESSION_LINHA WHERE NAME = 'GONE'"), "0");
}

} // namespace
