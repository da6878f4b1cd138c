// Oracle statements of the product, translated and run on SQLite: names, routines, blocks, roles,
// literals, parameters, LIKE and number comparisons, and the statements that must fail clearly.
#include "SqliteFixture.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace oracle::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own in-memory database
// and the rows below, whatever other tests changed or deleted.
class TranslateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: tables come before the index, view and rows that use them. Several
        // rows are there for one kind of case. Bank 2 has an empty name, which is stored as NULL,
        // and the session names '*bde*lower' and 'x*BDE*' differ from '*BDE*%' by case and by
        // position.
        for (const char* sql : {
                 "CREATE TABLE KARVO_FIN.BANCO (CODIGO_BANCO NUMBER(5) NOT NULL PRIMARY KEY, NOME "
                 "VARCHAR2(60))",
                 "CREATE INDEX KARVO_FIN.IX_BANCO_NOME ON KARVO_FIN.BANCO (NOME)",
                 "CREATE OR REPLACE VIEW KARVO_FIN.V_BANCO AS SELECT CODIGO_BANCO CODIGO, NOME DESCRICAO "
                 "FROM KARVO_FIN.BANCO",
                 "CREATE TABLE karvo.karvo_session (name VARCHAR2(100), c_value VARCHAR2(200), n_value "
                 "NUMBER(10))",
                 "CREATE TABLE KARVO_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(6) PRIMARY KEY, RAZAO_SOCIAL "
                 "VARCHAR2(100), "
                 "DATA_CADASTRO DATE DEFAULT SYSDATE, LOGOTIPO BLOB)",
                 "CREATE TABLE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO (ID NUMBER(10), DESCRICAO_ERRO CLOB)",
                 "INSERT INTO KARVO_FIN.BANCO VALUES (1, 'Banco do Brasil')",
                 "INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (399, 'HSBC')",
                 "INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, '')",
                 "insert into karvo.karvo_session values ('*BDE*LANGUAGE', '3', 2)",
                 "insert into karvo.karvo_session values ('*BDE*DEFAULT COMPANY', '1', 1)",
                 "insert into karvo.karvo_session values ('*bde*lower', 'z', 0)",
                 "insert into karvo.karvo_session values ('x*BDE*', 'y', 3)",
                 "INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz Ltda')",
                 "INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial Ltda')",
                 "INSERT INTO KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, 'erro')",
             })
            db.Run(sql);
    }
    OracleDb db;
};

// One query with its bound values and the expected rows. The rows hold text, as Run returns it, so
// the number 341 is written "341".
struct QueryCase {
    const char* what;
    const char* sql;
    Params params;
    std::vector<Row> rows;
};

TEST_F(TranslateTest, ProductStatementsReturnTheRowsOracleWould) {
    // The expected rows follow from the data in SetUp. Sorted by name, the banks come as Banco do
    // Brasil, HSBC, Itaú and then the NULL name: 1, 399, 341, 2. In the MINUS case `^= 2` leaves
    // 1, 341 and 399, and the second query takes 1 away. Bank 2 reads "2 - " because the NULL name
    // counts as empty text in a concatenation. The keys bound as text must match by number, as
    // Oracle converts them for a NUMBER column.
    const QueryCase cases[] = {
        {"session mailbox, case-sensitive LIKE",
         "select * from karvo.karvo_session where name like '*BDE*%' order by n_value",
         {},
         {{"*BDE*DEFAULT COMPANY", "1", "1"}, {"*BDE*LANGUAGE", "3", "2"}}},
        {"NUMBER column against a key bound as text, :1 parameter",
         "SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :1\nAND (NOME IS NOT NULL)",
         {{":1", std::string("341")}},
         {{"Itaú"}}},
        {"NUMBER column of an inline view against text",
         "SELECT X.NOME FROM (SELECT * FROM KARVO_FIN.BANCO) X WHERE X.CODIGO_BANCO = :p",
         {{":p", std::string("399")}},
         {{"HSBC"}}},
        {"rights functions without parentheses inside NVL",
         "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) "
         "NO_UPDATE "
         "from DUAL",
         {},
         {{"0", "0"}}},
        {"package function with a parameter",
         "select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{":1", std::string("ORA-00001")}},
         {{"Mensagem: ORA-00001"}}},
        {"schema function inside SUBSTR",
         "SELECT SUBSTR(KARVO.FORMATA_CNPJ(V.CNPJ), 1, 18) \"CNPJ\" FROM (SELECT '12345678000199' CNPJ FROM "
         "DUAL) V",
         {},
         {{"12.345.678/0001-99"}}},
        {"three-part function with a column argument",
         "Select e.codigo_empresa from karvo_fis.empresa e Where e.codigo_empresa = :codigo_empresa AND "
         "karvo_fis.pkg_conta_contabil.possui_filhos(e.codigo_empresa) = 0",
         {{":codigo_empresa", 2LL}},
         {{"2"}}},
        {"UNION ALL of constants from DUAL",
         "select 0 Codigo, 'D+0' descricao from dual\nunion all\nselect 1 Codigo, 'D+1' descricao from dual",
         {},
         {{"0", "D+0"}, {"1", "D+1"}}},
        {"|| with NULL as empty text, view in a schema",
         "SELECT\nV.CODIGO,\n(V.CODIGO || ' - ' || V.DESCRICAO) AS DESCRICAO\nFROM KARVO_FIN.V_BANCO V "
         "WHERE V.CODIGO < 100 ORDER BY 1",
         {},
         {{"1", "1 - Banco do Brasil"}, {"2", "2 - "}}},
        {"lookup statement with markers, accented UPPER and quoted names",
         "SELECT * FROM (\nselect * from(select  codigo_banco \"Código\", nome \"Descrição\"  from "
         "karvo_fin.banco)\n)"
         "\n/* Clausula WHERE */\nWHERE Upper(\"Descrição\") LIKE :WordSearch\n/* Clausula ORDER BY */\n"
         "ORDER BY \"Código\"",
         {{":WordSearch", std::string("%AÚ%")}},
         {{"341", "Itaú"}}},
        {"filter statement around the initial SQL",
         "SELECT * FROM ( SELECT T.* FROM (SELECT B.CODIGO_BANCO, B.NOME FROM KARVO_FIN.BANCO B) T\n) X "
         "where "
         "CODIGO_BANCO > 100 /* Clausula ORDER BY */ order by \"CODIGO_BANCO\" desc",
         {},
         {{"399", "HSBC"}, {"341", "Itaú"}}},
        {"schema.table.column",
         "SELECT KARVO_FIN.BANCO.NOME FROM KARVO_FIN.BANCO WHERE KARVO_FIN.BANCO.CODIGO_BANCO = 1",
         {},
         {{"Banco do Brasil"}}},
        {"empty literal is NULL, also when compared",
         "SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE NOME = '' OR NOME IS NULL",
         {},
         {{"1"}}},
        {"DATE column filled by DEFAULT SYSDATE, compared with TO_DATE",
         "SELECT COUNT(*) FROM KARVO_FIS.EMPRESA WHERE DATA_CADASTRO >= TO_DATE('31/12/1999', 'DD-MM-YYYY') "
         "AND "
         "DATA_CADASTRO <= :agora",
         {{":agora", std::string("9999-12-31 23:59:59")}},
         {{"2"}}},
        {"NULL sorts last in ascending order",
         "SELECT CODIGO_BANCO FROM KARVO_FIN.BANCO ORDER BY NOME",
         {},
         {{"1"}, {"399"}, {"341"}, {"2"}}},
        {"NULL sorts first in descending order",
         "SELECT CODIGO_BANCO FROM KARVO_FIN.BANCO ORDER BY NOME DESC, 1",
         {},
         {{"2"}, {"341"}, {"399"}, {"1"}}},
        {"program tag comments, ^= and MINUS",
         "SELECT /*PRG# 4390*/ CODIGO_BANCO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO ^= 2 -- fim\nMINUS "
         "SELECT 1 FROM DUAL",
         {},
         {{"341"}, {"399"}}},
    };
    for (const QueryCase& c : cases) {
        // Adds the description to a failure's output, since the cases share one line of checking
        // code.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.Run(c.sql, c.params), c.rows);
    }
}

TEST_F(TranslateTest, ResultColumnsComeOutInUpperCaseUnlessQuoted) {
    // The name drops its table prefix, so `b.nome` gives NOME. Upper-casing has to cover accented
    // letters as well: `descrição` becomes DESCRIÇÃO, while the quoted "Código" stays as written.
    EXPECT_EQ(db.Columns("select b.nome, b.codigo_banco \"Código\", decode(1, 1, 'x') tipo, b.nome descrição "
                         "from karvo_fin.banco b"),
              (std::vector<std::string>{"NOME", "Código", "TIPO", "DESCRIÇÃO"}));
}

TEST_F(TranslateTest, DdlKeepsTheDeclaredOracleTypes) {
    sqlite3_stmt* stmt = nullptr;
    // Prepared directly with SQLite, under the quoted name the dialect gives the table, so the
    // declared types are read without going through a translation.
    ASSERT_EQ(sqlite3_prepare_v2(
                  db.db,
                  "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, DATA_CADASTRO, LOGOTIPO FROM \"KARVO_FIS.EMPRESA\"",
                  -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> types;
    // SQLite reports a declared type for plain table columns and a null pointer for expressions,
    // so the query must select bare columns, and 4 must match their number.
    for (int i = 0; i < 4; ++i)
        types.emplace_back(sqlite3_column_decltype(stmt, i));
    sqlite3_finalize(stmt);
    EXPECT_EQ(types, (std::vector<std::string>{"NUMBER(6)", "VARCHAR2(100)", "DATE", "BLOB"}));
    // Each underscore matches exactly one character, so the pattern fixes the stored form: a
    // four-digit year, two-digit parts and a time after a space. Both companies were inserted
    // without a date, so the count of 2 covers the value filled in by SYSDATE.
    EXPECT_EQ(
        db.Value("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA WHERE DATA_CADASTRO LIKE '____-__-__ __:__:__'"),
        "2");
}

TEST_F(TranslateTest, DmlOnSchemaTablesWithAndWithoutFrom) {
    // The null pointer binds as NULL, so NVL falls back to 'Sem nome'. The comment between the
    // keyword and the table name must not disturb the translation.
    db.Run("update /*PRG# 4390*/ KARVO_FIN.BANCO set NOME = NVL(:NOME, 'Sem nome') where CODIGO_BANCO = "
           ":OLD_CODIGO",
           {{":NOME", nullptr}, {":OLD_CODIGO", 2LL}});
    EXPECT_EQ(db.Value("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 2"), "Sem nome");
    // Oracle allows DELETE without FROM. The pattern takes the two names that start with '*BDE*'
    // in capitals and leaves the other two, which the query below finds in the order of their
    // numbers, 0 and 3.
    db.Run("delete karvo.karvo_session where name like '*BDE*%'");
    db.Run("delete from /*PRG# 4390*/ KARVO_FIN.BANCO where CODIGO_BANCO = :OLD_CODIGO",
           {{":OLD_CODIGO", 399LL}});
    EXPECT_EQ(db.Run("SELECT NAME FROM KARVO.KARVO_SESSION ORDER BY N_VALUE"),
              (std::vector<Row>{{"*bde*lower"}, {"x*BDE*"}}));
    // Four banks were inserted and 399 was deleted, which leaves three.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM KARVO_FIN.BANCO"), "3");
    // DUAL must accept an update and still hold its single value afterwards.
    db.Run("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(db.Value("SELECT DUMMY FROM DUAL"), "X");
}

TEST_F(TranslateTest, AnonymousBlocksBecomeStatementsInOrder) {
    // Each statement of a block becomes one SQL statement, in source order. A procedure call turns
    // into a SELECT of the flattened function name, with parentheses added where the block has
    // none. The DELETE gains its FROM, the parameter `:empresa` keeps its spelling, and `NULL;`
    // produces nothing, so its list is empty.
    const struct {
        const char* block;
        std::vector<std::string> statements;
    } cases[] = {
        {"BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         {"SELECT KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"}},
        {"BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
         "KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {"SELECT KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()",
          "DELETE FROM \"KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO\""}},
        {"begin\n  KARVO.PKG_KARVO.SET_EMPRESA(:empresa);\nend;",
         {"SELECT KARVO__PKG_KARVO__SET_EMPRESA(:empresa)"}},
        {"BEGIN KARVO.SET_NLS_PARAMETERS; END;", {"SELECT KARVO__SET_NLS_PARAMETERS()"}},
        {"BEGIN NULL; END;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(db.dialect.Translate(c.block), c.statements);
    }

    // From here the blocks are run as well, and their effects are read from the fixture's counter,
    // its tables and its stored company.
    db.Run("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(db.inconsistencyCalls, 1);
    db.Run("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
           "KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
    db.Run("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;", {{":empresa", 2.0}});
    EXPECT_EQ(
        db.Value(
            "SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"),
        "Filial Ltda");
    // The company is kept in the OracleDb object, so it carries over from one statement to the
    // next, as package state does within an Oracle session.
    EXPECT_EQ(db.Value("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"), "2");
}

TEST_F(TranslateTest, SetRolePassesThePasswordAsAQuotedString) {
    // The role is unquoted and goes to upper case. The password loses its double quotes and
    // becomes an SQL string literal, in which the single quote it contains has to be doubled.
    EXPECT_EQ(db.dialect.Translate("SET ROLE KARVO_USER IDENTIFIED BY \"s3cr'et x\""),
              (std::vector<std::string>{"SELECT ORA_SET_ROLE('KARVO_USER', 's3cr''et x') SET_ROLE"}));
    db.Run("SET ROLE KARVO_USER IDENTIFIED BY \"s3cr'et x\"");
    // An unquoted password keeps its case, although the unquoted role name beside it is put in
    // upper case.
    db.Run("set role karvo_user identified by Segredo1");
    EXPECT_EQ(db.roles, (std::vector<std::pair<std::string, std::string>>{{"KARVO_USER", "s3cr'et x"},
                                                                          {"KARVO_USER", "Segredo1"}}));
    // Two ways to break the statement: a word too many after the password, and a quote that is not
    // closed.
    for (const char* malformed : {"SET ROLE KARVO_USER IDENTIFIED BY Hidden99 extra",
                                  "SET ROLE KARVO_USER IDENTIFIED BY \"Hidden99"}) {
        try {
            db.dialect.Translate(malformed);
            ADD_FAILURE() << "malformed SET ROLE accepted";
        } catch (const EDatabaseError& e) {
            // Other translation errors quote the whole statement. For SET ROLE that would put the
            // password in the message, so here the text must not contain it.
            EXPECT_EQ(std::string(e.what()).find("Hidden99"), std::string::npos) << e.what();
        }
    }
}

// What an engine taking the password as a bound value reads; everything else is left to Translate.
TEST(RoleRequest, OnlyASetRoleWithAPasswordIsRead) {
    // Folds the optional result into one string, so that a refusal can be compared like a value.
    // The function is called on the class, without a dialect object or a database.
    const auto read = [](const char* sql) {
        const auto request = oracle::OracleDialect::ReadRoleRequest(sql);
        return request ? request->role + "/" + request->password : std::string("<none>");
    };
    // Surrounding detail is tolerated: a closing semicolon here, a leading space in the next case.
    EXPECT_EQ(read("set role karvo_user identified by \"s3cr'et x\";"), "KARVO_USER/s3cr'et x");
    EXPECT_EQ(read(" SET ROLE KARVO_USER IDENTIFIED BY Segredo1"), "KARVO_USER/Segredo1");
    // The text as a whole must be one SET ROLE with a complete password. A missing password,
    // trailing words, an open quote, another kind of statement, a block around it or a second
    // statement each give no result, and none of them raises an exception.
    for (const char* other : {"SET ROLE KARVO_USER", "SET ROLE KARVO_USER IDENTIFIED BY Hidden99 extra",
                              "SET ROLE KARVO_USER IDENTIFIED BY \"Hidden99", "SELECT 'IDENTIFIED' FROM DUAL",
                              "BEGIN SET ROLE KARVO_USER IDENTIFIED BY x; END;",
                              "SET ROLE A IDENTIFIED BY x; SET ROLE B IDENTIFIED BY y"})
        EXPECT_EQ(read(other), "<none>") << other;
}

TEST_F(TranslateTest, ConcatenationFollowsOraclePrecedence) {
    // In Oracle `||` ranks with + and - and is read from left to right, while * and / bind
    // tighter. So `1 || 2 + 3` is '12' + 3 = 15, and `2 * 3 || 4` is 6 || 4 = 64. In `2 * CASE ...
    // 7 / 2 END` the division must keep its fraction: 2 * 3.5 is 7, where whole-number division
    // would give 6. `'' || NULL` is NULL, so NVL gives 'nulo'.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"1 || 2 + 3", "15"},     // (1 || 2) + 3
        {"2 * 3 || 4", "64"},     // (2 * 3) || 4
        {"10 - 2 || 'x'", "8x"},  // (10 - 2) || 'x'
        {"'n' || -1.5", "n-1.5"}, // sign of the right operand
        {"'v' || 0.5", "v.5"},    // Oracle's text of a number
        {"'a' || CASE WHEN 1 = 1 THEN 'b' END || SUBSTR('xyz', 2)", "abyz"},
        {"NVL('' || NULL, 'nulo')", "nulo"},
        {"UPPER('é' || 'ç')", "ÉÇ"},
        {"'a' || CASE WHEN 1 = 1 THEN 'b' || NULL END", "ab"}, // operators inside a CASE operand
        {"2 * CASE WHEN 1 = 1 THEN 7 / 2 END", "7"},
        {"'x' || CASE WHEN 1 = 1 THEN 'y' || CASE WHEN 2 = 2 THEN 'z' || NULL END END", "xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(db.Value(std::string("SELECT ") + c.expression + " FROM DUAL"), c.value);
    }
    // `||` binds tighter than `=`, so each side is joined before it is compared. 'x' || NULL is
    // 'x', so both conditions hold and DUAL's one row is counted.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM DUAL WHERE 'a' || 'b' = 'ab' AND 'x' = 'x' || NULL"), "1");
}

TEST_F(TranslateTest, LikeIsCaseSensitiveAndCountsCharacters) {
    // '%a%' finds Banco do Brasil and Itaú, while '%A%' finds none, as no name has a capital A. In
    // the last case the escaped underscore stands for itself, so HSBC does not match; as a
    // wildcard it would have.
    const struct {
        const char* pattern;
        const char* count;
    } cases[] = {{"'itaú'", "0"}, {"'Itaú'", "1"}, {"'It_ú'", "1"},
                 {"'%A%'", "0"},  {"'%a%'", "2"},  {"'H\\_%' ESCAPE '\\'", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(db.Value(std::string("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE NOME LIKE ") + c.pattern),
                  c.count);
    }
}

TEST_F(TranslateTest, UntranslatableStatementsFailQuotingTheStatement) {
    // The reasons come from different stages: reading the characters (open string or comment,
    // `[`), the structure (parentheses, a missing operand, four-part names) and the meaning
    // (unregistered names, misplaced outer-join marks). In a query an unknown dotted name might be
    // a routine or a sequence, so the message names both; in a block it can be a routine alone.
    const struct {
        const char* sql;
        const char* reason;
    } cases[] = {
        {"SELECT * FROM KARVO_FIN.BANCO B, KARVO_FIS.EMPRESA E WHERE B.CODIGO_BANCO(+) = E.CODIGO_EMPRESA OR "
         "E.CODIGO_EMPRESA = 1",
         "ORA-01719"},
        {"SELECT KARVO.PKG_KARVO.NAO_EXISTE FROM DUAL",
         "unknown routine or sequence KARVO.PKG_KARVO.NAO_EXISTE"},
        {"BEGIN KARVO.PKG_KARVO.NAO_EXISTE; END;", "unknown routine KARVO.PKG_KARVO.NAO_EXISTE"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "not supported"},
        {"DECLARE x NUMBER; BEGIN NULL; END;", "not supported"},
        {"SELECT 'abc FROM DUAL", "unterminated string"},
        {"SELECT 1 FROM DUAL /* open", "unterminated comment"},
        {"SELECT (1 FROM DUAL", "unbalanced parentheses"},
        {"SELECT A.B.C.D FROM DUAL", "too many parts"},
        {"SELECT 'a' || FROM DUAL", "missing operand of ||"},
        {"SELECT [X] FROM DUAL", "unexpected character"},
        {"SELECT NOME(+) FROM KARVO_FIN.BANCO", "(+)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The error must come from the translation itself, so nothing is sent to the database.
            db.dialect.Translate(c.sql);
            ADD_FAILURE() << "translated";
        } catch (const EDatabaseError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // The message has to contain the statement unchanged and in full, so that a failure
            // can be traced back to its SQL.
            EXPECT_NE(message.find(c.sql), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace oracle::testing
