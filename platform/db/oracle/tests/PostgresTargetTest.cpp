// The PostgreSQL target's text for the product's statements (run on a server by engine_tests).
#include "db/engines/postgresql/PostgresTarget.h"
#include "db/oracle/OracleDialect.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace oracle {
namespace {

// Schemas and routines have to be registered before translation, since the dialect decides from
// them what a dotted name means. With them known, `karvo.pkg_karvo.get_empresa` becomes the call
// `KARVO__PKG_KARVO.GET_EMPRESA()`, parentheses included, although the Oracle text has none.
OracleDialect Dialect() {
    OracleDialect dialect(PostgresTarget());
    dialect.AddSchema("karvo");
    dialect.AddSchema("karvo_fin");
    dialect.AddRoutine("karvo.pkg_karvo.get_empresa");
    return dialect;
}

TEST(PostgresTarget, WritesTheProductsStatementsForTheServer) {
    const OracleDialect dialect = Dialect();
    // The expected side is a list because one Oracle statement may turn into several. In the
    // DECODE case the arguments after `a` pair up as (NULL, 'n') and (1, 'one'), and the odd one
    // left over, 'x', becomes the ELSE. `IS NOT DISTINCT FROM` is needed there because DECODE
    // treats two NULLs as equal, which `=` does not. For `a || b`, CONCAT skips a NULL operand and
    // NULLIF turns an empty result back into NULL, as Oracle has it.
    const struct {
        const char* oracle;
        std::vector<std::string> server;
    } cases[] = {
        {"SELECT b.nome FROM karvo_fin.banco b WHERE b.codigo = :cod",
         {"SELECT B.NOME FROM KARVO_FIN.BANCO B WHERE B.CODIGO = :cod"}},
        {"SELECT karvo_fin.banco.nome FROM karvo_fin.banco",
         {"SELECT KARVO_FIN.BANCO.NOME FROM KARVO_FIN.BANCO"}},
        {"SELECT karvo.pkg_karvo.get_empresa FROM DUAL", {"SELECT KARVO__PKG_KARVO.GET_EMPRESA() FROM DUAL"}},
        {"BEGIN karvo.pkg_karvo.get_empresa; END;", {"SELECT KARVO__PKG_KARVO.GET_EMPRESA()"}},
        {"SELECT karvo_fin.sq_banco.NEXTVAL FROM DUAL", {"SELECT NEXTVAL('KARVO_FIN.SQ_BANCO') FROM DUAL"}},
        {"SELECT DECODE(a, NULL, 'n', 1, 'one', 'x') FROM t",
         {"SELECT (CASE WHEN (A) IS NOT DISTINCT FROM (NULL) THEN ('n') WHEN (A) IS NOT DISTINCT FROM (1) "
          "THEN "
          "('one') ELSE ('x') END) FROM T"}},
        {"SELECT NVL(a, 0), NVL2(a, 1, 2) FROM t",
         {"SELECT (COALESCE(A, 0)), (CASE WHEN (A) IS NOT NULL THEN (1) ELSE (2) END) FROM T"}},
        {"SELECT a || b, a / b, a - 1 FROM t",
         {"SELECT NULLIF(CONCAT(ORA_TEXT(A), ORA_TEXT(B)), ''), ORA_DIV(A, B), (A - 1) FROM T"}},
        // Quoted names without lower-case letters are Oracle's unquoted ones.
        {"SELECT \"DESCRICAO\" \"Descrição\", x \"NOME_1\" FROM t ORDER BY \"DESCRICAO\" DESC",
         {"SELECT \"descricao\" \"Descrição\", X \"nome_1\" FROM T ORDER BY \"descricao\" DESC NULLS FIRST"}},
        // Subqueries in FROM get the name the server asks for, where they have none.
        {"SELECT * FROM (SELECT a FROM t) WHERE a IN (SELECT b FROM u)",
         {"SELECT * FROM (SELECT A FROM T) KARVO_SUBCONSULTA_1 WHERE A IN (SELECT B FROM U)"}},
        {"SELECT * FROM (SELECT a FROM t) x, (SELECT b FROM u), (SELECT c FROM (SELECT c FROM v)) AS y "
         "ORDER BY 1",
         {"SELECT * FROM (SELECT A FROM T) X, (SELECT B FROM U) KARVO_SUBCONSULTA_1, (SELECT C FROM (SELECT "
          "C "
          "FROM V) KARVO_SUBCONSULTA_2) AS Y ORDER BY 1 NULLS LAST"}},
        {"CREATE TABLE karvo_fin.banco (codigo NUMBER(5), nome VARCHAR2(60 CHAR), logo BLOB, nota CLOB, d "
         "DATE)",
         {"CREATE TABLE KARVO_FIN.BANCO(CODIGO NUMERIC(5), NOME VARCHAR(60), LOGO BYTEA, NOTA TEXT, D "
          "DATE)"}},
        {"CREATE SEQUENCE karvo_fin.sq_banco START WITH 10 INCREMENT BY 5 NOCACHE",
         {"CREATE SEQUENCE KARVO_FIN.SQ_BANCO INCREMENT BY 5 NO MINVALUE NO MAXVALUE START WITH 10 NO "
          "CYCLE"}},
        {"DROP SEQUENCE karvo_fin.sq_banco", {"DROP SEQUENCE KARVO_FIN.SQ_BANCO"}},
        {"CREATE OR REPLACE VIEW karvo_fin.v AS SELECT 1 x FROM DUAL",
         {"CREATE OR REPLACE VIEW KARVO_FIN.V AS SELECT 1 X FROM DUAL"}},
    };
    // The whole list is compared, so an extra or missing statement fails as well as a wrong text.
    for (const auto& c : cases)
        EXPECT_EQ(dialect.Translate(c.oracle), c.server) << c.oracle;
}

// Each call is one argument short: DECODE needs at least three, NVL two and NVL2 three.
TEST(PostgresTarget, RefusesMalformedCallsNamingTheServer) {
    const OracleDialect dialect = Dialect();
    for (const char* sql :
         {"SELECT DECODE(a, 1) FROM t", "SELECT NVL(a) FROM t", "SELECT NVL2(a, 1) FROM t"}) {
        // A try block rather than EXPECT_THROW, because the message is checked too. ADD_FAILURE
        // does not end the test, so the remaining statements still run.
        try {
            dialect.Translate(sql);
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& e) {
            // Looks for a fragment, so the message may also carry the details of the failing call.
            EXPECT_NE(std::string(e.what()).find("Cannot run on the PostgreSQL database"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace oracle
