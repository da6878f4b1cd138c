// Sequences: created and dropped in Oracle form, NEXTVAL through two- and three-part names, and
// no value handed out twice in the process, whatever the transactions do.
#include "SqliteFixture.h"
#include "rtl/Exceptions.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace oracle::testing {
namespace {

// Goes round the dialect, so that BEGIN reaches SQLite as the start of a transaction and is not
// read as the opening of an Oracle block. A failed ASSERT_EQ leaves this helper but not the
// calling test.
void Exec(OracleDb& db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db.db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST(Sequences, CreatedInOracleFormAndReadWithNextval) {
    OracleDb db;
    // Translate returns text and runs nothing, so the sequence does not exist until the Run below.
    // The limits are NULL because the statement gives none, and NOCACHE leaves no trace in the
    // result.
    EXPECT_EQ(
        db.dialect.Translate(
            "CREATE SEQUENCE karvo_fin.sq_especie_cobranca START WITH 10 INCREMENT BY 5 NOCACHE"),
        (std::vector<std::string>{SqliteSequenceTableSql(),
                                  "INSERT INTO KARVO_SEQUENCE (NAME, NEXT_VALUE, INCREMENT_BY, MIN_VALUE, "
                                  "MAX_VALUE) VALUES ('KARVO_FIN.SQ_ESPECIE_COBRANCA', 10, 5, NULL, NULL)"}));
    db.Run("CREATE SEQUENCE karvo_fin.sq_especie_cobranca START WITH 10 INCREMENT BY 5 NOCACHE");
    // This name starts with the whole name of the sequence before it, so a lookup that matched
    // prefixes would mix up their values.
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO");
    // A descending sequence without START WITH begins at -1, not at 1.
    db.Run("CREATE SEQUENCE sq_local INCREMENT BY -1");
    // The first read gives START WITH itself and the increment counts from the second: 10, then 10
    // + 5 = 15. The second read spells the name in upper case and must reach the same sequence.
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca.NEXTVAL SEQUENCIAL FROM DUAL"), "10");
    EXPECT_EQ(db.Value("SELECT KARVO_FIN.SQ_ESPECIE_COBRANCA.NEXTVAL SEQUENCIAL FROM DUAL"), "15");
    EXPECT_EQ(db.Value("SELECT KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO.NEXTVAL SEQUENCIAL FROM DUAL"), "1");
    EXPECT_EQ(db.Value("SELECT sq_local.nextval FROM DUAL"), "-1");
    EXPECT_EQ(db.Value("SELECT sq_local.nextval FROM DUAL"), "-2");

    db.Run("DROP SEQUENCE sq_local");
    // The missing sequence shows when the statement is run, hence the engine's exception type.
    try {
        db.Value("SELECT sq_local.nextval FROM DUAL");
        ADD_FAILURE() << "dropped sequence answered";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-02289: sequence does not exist"), std::string::npos)
            << e.what();
    }
}

// The rollback undoes what the transaction wrote to KARVO_SEQUENCE, so going on at 3 depends on a
// record of the values 1 and 2 that lies outside the transaction.
TEST(Sequences, RolledBackValuesAreNeverHandedOutAgain) {
    OracleDb db;
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA");
    // Without an explicit transaction each read would commit by itself and the ROLLBACK would have
    // nothing to undo.
    Exec(db, "BEGIN");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "1");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "2");
    Exec(db, "ROLLBACK");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "3");
    // NEXT_VALUE holds the value to hand out next, not the last one given. After 3 it must read 4,
    // which shows that the table has caught up with the values lost in the rollback.
    EXPECT_EQ(
        db.Value("SELECT NEXT_VALUE FROM KARVO_SEQUENCE WHERE NAME = 'KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA'"),
        "4");
}

TEST(Sequences, ConnectionsToOneFileShareTheValuesHandedOut) {
    const std::string file = ::testing::TempDir() + "oracle_sequence_test.db";
    // Clears what an interrupted run may have left, since an old KARVO.SQ_TESTE would upset the
    // first expected value.
    std::remove(file.c_str());
    {
        // The inner block closes both connections before the file is removed.
        OracleDb first(file), second(file);
        first.Run("CREATE SEQUENCE KARVO.SQ_TESTE");
        Exec(first, "BEGIN");
        EXPECT_EQ(first.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "1");
        Exec(first, "ROLLBACK");
        // The file no longer shows that 1 was taken, yet the other connection must get 2. The
        // record of values handed out is therefore shared between connections to the same file,
        // not kept by each one.
        EXPECT_EQ(second.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "2");
        EXPECT_EQ(first.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "3");
    }
    std::remove(file.c_str());
}

// The databases share the name ":memory:" but not their contents, so the record of values cannot
// go by name alone. The second round also catches values left behind by databases that were closed
// in the first.
TEST(Sequences, EachDatabaseInMemoryStartsAfresh) {
    for (int round = 0; round < 2; ++round) {
        OracleDb a, b;
        a.Run("CREATE SEQUENCE SQ_X");
        b.Run("CREATE SEQUENCE SQ_X");
        EXPECT_EQ(a.Value("SELECT SQ_X.NEXTVAL FROM DUAL"), "1");
        EXPECT_EQ(b.Value("SELECT SQ_X.NEXTVAL FROM DUAL"), "1");
    }
}

// A database object that lives until the process exits (closing after the sequence's own state
// was made) closes cleanly: run alone, a fault shows as a sanitizer report at exit.
TEST(Sequences, AConnectionClosedAtProcessExitClosesCleanly) {
    // Statics are destroyed in reverse order of construction. This pointer is constructed before
    // the database is made, so when the test runs alone, static state first built by the calls
    // below is destroyed before the connection closes.
    static std::unique_ptr<OracleDb> lastToClose;
    lastToClose = std::make_unique<OracleDb>();
    lastToClose->Run("CREATE SEQUENCE SQ_EXIT");
    EXPECT_EQ(lastToClose->Value("SELECT SQ_EXIT.NEXTVAL FROM DUAL"), "1");
}

TEST(Sequences, NextvalWorksInsideInsertAndUnknownNamesFail) {
    OracleDb db;
    db.Run("CREATE TABLE KARVO_FIN.LINHA (ID NUMBER(10), NOME VARCHAR2(10))");
    // The INSERT from a SELECT takes 7 and the one with VALUES takes 8, so each form must draw
    // exactly one value per row.
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_LINHA START WITH 7");
    db.Run("INSERT INTO KARVO_FIN.LINHA (ID, NOME) SELECT KARVO_FIN.SQ_LINHA.NEXTVAL, 'a' FROM DUAL");
    db.Run("INSERT INTO KARVO_FIN.LINHA (ID, NOME) VALUES (KARVO_FIN.SQ_LINHA.NEXTVAL, 'b')");
    EXPECT_EQ(db.Run("SELECT ID, NOME FROM KARVO_FIN.LINHA ORDER BY ID"),
              (std::vector<Row>{{"7", "a"}, {"8", "b"}}));
    // An unknown sequence fails when the statement is run, whereas CYCLE is refused by the
    // translation itself.
    EXPECT_THROW(db.Value("SELECT KARVO_FIN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"), EDBEngineError);
    EXPECT_THROW(db.dialect.Translate("CREATE SEQUENCE SQ_Y CYCLE"), EDatabaseError);
}

// Gives an empty string when the statement succeeds, so an unexpected success shows up as a
// mismatch in the caller's check.
std::string RunError(OracleDb& db, const std::string& sql) {
    return ErrorOf([&] { db.Run(sql); });
}

TEST(Sequences, LimitsAndTheEndOfThe64BitRangeStopTheSequence) {
    const std::string file = ::testing::TempDir() + "oracle_sequence_limits.db";
    std::remove(file.c_str());
    {
        OracleDb db(file);
        db.Run("CREATE SEQUENCE KARVO.SQ_MAX START WITH 1 MAXVALUE 2");
        // The limit itself may be handed out: -1, then -6, and the next step to -11 would go below
        // MINVALUE.
        db.Run("CREATE SEQUENCE KARVO.SQ_MIN INCREMENT BY -5 START WITH -1 MINVALUE -6");
        // Starts one below the largest signed 64-bit value, 9223372036854775807. Two reads
        // succeed, and a third would overflow.
        db.Run("CREATE SEQUENCE KARVO.SQ_FIM START WITH 9223372036854775806");
        // One step leads to 9223372036854776000, beyond the 64-bit range. The start value must
        // still be handed out, although no next value can follow it.
        db.Run("CREATE SEQUENCE KARVO.SQ_PASSO START WITH 9223372036854775000 INCREMENT BY 1000");
        db.Run("CREATE SEQUENCE KARVO.SQ_BAIXO INCREMENT BY -1 START WITH -9223372036854775807");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_MAX.NEXTVAL FROM DUAL"), "1");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_MAX.NEXTVAL FROM DUAL"), "2");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_MIN.NEXTVAL FROM DUAL"), "-1");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_MIN.NEXTVAL FROM DUAL"), "-6");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_FIM.NEXTVAL FROM DUAL"), "9223372036854775806");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_FIM.NEXTVAL FROM DUAL"), "9223372036854775807");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_PASSO.NEXTVAL FROM DUAL"), "9223372036854775000");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_BAIXO.NEXTVAL FROM DUAL"), "-9223372036854775807");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_BAIXO.NEXTVAL FROM DUAL"), "-9223372036854775808");
    }
    // A new process (no high-water mark yet) finds the sequences just as exhausted.
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "fresh connection" : "same process");
        // Reopening the file checks that exhaustion outlasts the connection, and the second round
        // that failed reads leave the sequences exhausted.
        OracleDb db(file);
        // The sequences declared without limits report the end of the 64-bit range in the same
        // words as a declared MAXVALUE or MINVALUE.
        const struct {
            const char* name;
            const char* limit;
        } cases[] = {{"KARVO.SQ_MAX", "exceeds MAXVALUE"},
                     {"KARVO.SQ_MIN", "goes below MINVALUE"},
                     {"KARVO.SQ_FIM", "exceeds MAXVALUE"},
                     {"KARVO.SQ_PASSO", "exceeds MAXVALUE"},
                     {"KARVO.SQ_BAIXO", "goes below MINVALUE"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Compares the full message. OracleDb::Run adds the SQL text to errors from preparing
            // a statement but not to errors from stepping it, so this match also shows that the
            // failure comes while the statement runs.
            EXPECT_EQ(RunError(db, std::string("SELECT ") + c.name + ".NEXTVAL FROM DUAL"),
                      std::string("ORA-08004: sequence ") + c.name + ".NEXTVAL " + c.limit +
                          " and cannot be instantiated");
        }
    }
    std::remove(file.c_str());
    OracleDb db;
    // A start outside the limits, or limits that cross, is refused during translation, before the
    // database is touched.
    EXPECT_THROW(db.dialect.Translate("CREATE SEQUENCE SQ_Z START WITH 5 MAXVALUE 4"), EDatabaseError);
    EXPECT_THROW(db.dialect.Translate("CREATE SEQUENCE SQ_Z MINVALUE 5 MAXVALUE 4"), EDatabaseError);
}

// The bytes of a file.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    // A file that cannot be opened gives an empty string, which is why the caller asserts that its
    // first reading is not empty; otherwise two failed readings would compare equal.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

TEST(Sequences, OpeningAndReadingLeaveTheFileAsItWasUntilASequenceIsCreated) {
    const std::string file = ::testing::TempDir() + "oracle_sequence_readonly.db";
    std::remove(file.c_str());
    {
        // The file is made through plain SQLite, so nothing of the dialect has touched it yet.
        // "KARVO.T" is one quoted table name with a dot in it, the form in which the dialect
        // writes a schema's table.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "CREATE TABLE \"KARVO.T\" (ID NUMBER(5)); INSERT INTO \"KARVO.T\" VALUES (7)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    const std::string before = FileBytes(file);
    ASSERT_FALSE(before.empty());
    {
        OracleDb db(file);
        EXPECT_EQ(db.Value("SELECT ID FROM KARVO.T"), "7");
        // Even a failed NEXTVAL must not create the KARVO_SEQUENCE table.
        EXPECT_NE(RunError(db, "SELECT KARVO.SQ_X.NEXTVAL FROM DUAL").find("ORA-02289"), std::string::npos);
    }
    // Read after the connection has closed, so that a change made on closing would show too.
    EXPECT_EQ(FileBytes(file), before);
    {
        OracleDb db(file);
        db.Run("CREATE SEQUENCE KARVO.SQ_X START WITH 3");
        EXPECT_EQ(db.Value("SELECT KARVO.SQ_X.NEXTVAL FROM DUAL"), "3");
    }
    std::remove(file.c_str());
}

} // namespace
} // namespace oracle::testing
