// (+) outer joins rewritten as LEFT JOINs: the collection-type browse query and the shapes the
// rewrite must handle or refuse.
#include "SqliteFixture.h"
#include "formgen/FormFile.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace oracle::testing {
namespace {

// Stands for NULL in the expected rows.
const char* const N = "<null>";

// Gives each test a fresh database with a small set of rows, chosen so that a wrong join shows.
// OJ_A holds 1, 2 and 3, and each has exactly one row in OJ_B: 10, 11 and 12. Only 11 has ATIVO 0,
// only 12 has TIPO 'y', and OJ_C has rows for 10 and 12 but none for 11. OJ_D refers to row 2 of
// OJ_A alone. Changing a row changes the expected results of many cases below.
class OuterJoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "CREATE TABLE OJ_A (ID NUMBER(5), X VARCHAR2(10))",
                 "CREATE TABLE OJ_B (ID NUMBER(5), A_ID NUMBER(5), ATIVO NUMBER(1), TIPO VARCHAR2(1))",
                 "CREATE TABLE OJ_C (ID NUMBER(5), B_ID NUMBER(5))",
                 "CREATE TABLE KARVO_FIN.OJ_D (ID NUMBER(5), A_ID NUMBER(5))",
                 "INSERT INTO OJ_A VALUES (1, 'a1')",
                 "INSERT INTO OJ_A VALUES (2, 'a2')",
                 "INSERT INTO OJ_A VALUES (3, 'a3')",
                 "INSERT INTO OJ_B VALUES (10, 1, 1, 'x')",
                 "INSERT INTO OJ_B VALUES (11, 2, 0, 'x')",
                 "INSERT INTO OJ_B VALUES (12, 3, 1, 'y')",
                 "INSERT INTO OJ_C VALUES (100, 10)",
                 "INSERT INTO OJ_C VALUES (101, 12)",
                 "INSERT INTO KARVO_FIN.OJ_D VALUES (7, 2)",
             })
            db.Run(sql);
    }
    // Built anew with the fixture object for every test, before SetUp runs.
    OracleDb db;
};

// The first two cases differ in one (+) and show why it matters where a condition ends up. Row 2
// of OJ_A joins to row 11, whose ATIVO is 0. With B.ATIVO(+) = 1 the condition belongs to the
// join, so row 2 stays and its B.ID is NULL. With B.ATIVO = 1 it filters the joined rows, and row
// 2 disappears. Moving every condition into the ON clause, or leaving every one in WHERE, would
// break one of the two.
TEST_F(OuterJoinTest, RewritesEveryShapeTheProductUses) {
    // Some results need tracing. In the correlated subquery only row 3 of OJ_A finds a TIPO 'y'
    // partner, so B.ID IS NULL holds for 1 and 2. With BETWEEN 11 AND 12 the partner of row 1,
    // which is 10, falls outside the range and becomes NULL. In the second block of the UNION, row
    // 101 refers to 12, whose TIPO is 'y' and not 'x', so it has no partner. The inline view
    // counts only TIPO 'x', which leaves nothing for row 3.
    const struct {
        const char* what;
        const char* sql;
        // Rows are compared in order, so each query carries an ORDER BY.
        std::vector<Row> rows;
    } cases[] = {
        {"join and constant conditions on the same optional table",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND B.ATIVO(+) = 1 ORDER BY A.ID",
         {{"1", "10"}, {"2", N}, {"3", "12"}}},
        {"a condition without (+) still filters after the join",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND B.ATIVO = 1 ORDER BY A.ID",
         {{"1", "10"}, {"3", "12"}}},
        {"optional table joined to another optional table",
         "SELECT A.ID, B.ID, C.ID FROM OJ_A A, OJ_B B, OJ_C C WHERE C.B_ID(+) = B.ID AND B.A_ID(+) = A.ID "
         "ORDER BY A.ID",
         {{"1", "10", "100"}, {"2", "11", N}, {"3", "12", "101"}}},
        {"optional table listed before the driving table",
         "SELECT A.ID, B.ID FROM OJ_B B, OJ_A A WHERE B.A_ID(+) = A.ID AND B.TIPO(+) = 'x' ORDER BY A.ID",
         {{"1", "10"}, {"2", "11"}, {"3", N}}},
        {"(+) inside a correlated subquery",
         "SELECT A.ID FROM OJ_A A WHERE EXISTS (SELECT 1 FROM OJ_A A2, OJ_B B WHERE A2.ID = A.ID AND "
         "A2.ID = B.A_ID(+) AND B.TIPO(+) = 'y' AND B.ID IS NULL) ORDER BY A.ID",
         {{"1"}, {"2"}}},
        {"parenthesised conjunction",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE (A.ID = B.A_ID(+) AND (B.TIPO(+) = 'y')) AND A.ID > 1 "
         "ORDER BY 1",
         {{"2", N}, {"3", "12"}}},
        {"(+) inside a function and with BETWEEN",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE NVL(B.A_ID(+), 0) = A.ID AND B.ID(+) BETWEEN 11 AND 12 "
         "ORDER BY 1",
         {{"1", N}, {"2", "11"}, {"3", "12"}}},
        {"an OR in a condition without (+)",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND (A.ID = 1 OR A.ID = 3) ORDER BY 1",
         {{"1", "10"}, {"3", "12"}}},
        {"tables without aliases, one schema-qualified",
         "SELECT OJ_A.ID, OJ_B.ID, KARVO_FIN.OJ_D.ID FROM OJ_A, OJ_B, KARVO_FIN.OJ_D WHERE OJ_A.ID = "
         "OJ_B.A_ID(+) "
         "AND OJ_B.TIPO(+) = 'y' AND KARVO_FIN.OJ_D.A_ID(+) = OJ_A.ID ORDER BY 1",
         {{"1", N, N}, {"2", N, "7"}, {"3", "12", N}}},
        {"both blocks of a UNION",
         "SELECT A.ID, B.ID FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND B.TIPO(+) = 'y' UNION ALL "
         "SELECT C.ID, B.ID FROM OJ_C C, OJ_B B WHERE C.B_ID = B.ID(+) AND B.TIPO(+) = 'x' ORDER BY 1",
         {{"1", N}, {"2", N}, {"3", "12"}, {"100", "10"}, {"101", N}}},
        {"SELECT * keeps its column order",
         "SELECT * FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND B.TIPO(+) = 'y' AND A.ID >= 2 ORDER BY 1",
         {{"2", "a2", N, N, N, N}, {"3", "a3", "12", "3", "1", "y"}}},
        {"inline view as the optional table",
         "SELECT A.ID, V.N FROM OJ_A A, (SELECT A_ID, COUNT(*) N FROM OJ_B WHERE TIPO = 'x' GROUP BY A_ID) V "
         "WHERE V.A_ID(+) = A.ID ORDER BY 1",
         {{"1", "1"}, {"2", "1"}, {"3", N}}},
    };
    // All cases run against the same data and only read, so their order does not matter and a
    // failing one does not stop the rest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.Run(c.sql), c.rows);
    }
}

// Refusing is the right answer wherever a rewrite could change the result. The cases cover (+) on
// both sides of a comparison, two tables each optional to the other, (+) under OR or IN, or
// compared with a subquery, a marked column with no table name or an unknown one, (+) mixed with
// JOIN syntax, and (+) in an UPDATE.
TEST_F(OuterJoinTest, RefusesWhatItCannotRewriteSafely) {
    // Several entries are near neighbours of accepted shapes. An OR is fine when none of its
    // columns carries (+), as the test above shows. An optional table listed first is fine when
    // the columns are named, but SELECT * is refused: the LEFT JOIN has to start from OJ_A, so the
    // star would list the columns of OJ_A before those of OJ_B.
    const struct {
        const char* sql;
        const char* reason;
    } cases[] = {
        {"SELECT 1 FROM OJ_A A, OJ_B B, OJ_C C WHERE B.ID(+) = C.B_ID(+)", "ORA-01468"},
        {"SELECT 1 FROM OJ_C C, OJ_A A, OJ_B B WHERE A.ID(+) = B.A_ID AND B.A_ID(+) = A.ID", "ORA-01416"},
        {"SELECT 1 FROM OJ_A A, OJ_B B WHERE A.ID = B.A_ID(+) AND B.ID(+) IN (10, 11)", "ORA-01719"},
        {"SELECT 1 FROM OJ_A A, OJ_B B WHERE (A.ID = B.A_ID(+) OR A.ID = 1)", "ORA-01719"},
        {"SELECT 1 FROM OJ_A A, OJ_B B WHERE B.A_ID(+) = (SELECT MAX(ID) FROM OJ_A)", "ORA-01799"},
        {"SELECT 1 FROM OJ_A A, OJ_B B WHERE A_ID(+) = A.ID", "qualified"},
        {"SELECT 1 FROM OJ_A A, OJ_B B WHERE Z.ID(+) = A.ID", "not in the FROM clause"},
        {"SELECT 1 FROM OJ_A A JOIN OJ_C C ON C.ID = A.ID, OJ_B B WHERE B.A_ID(+) = A.ID", "ORA-25156"},
        {"SELECT * FROM OJ_B B, OJ_A A WHERE B.A_ID(+) = A.ID", "column order"},
        {"UPDATE OJ_B SET TIPO = 'z' WHERE OJ_B.ID(+) = 1", "(+)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // Only the translation runs, so the refusal has to come from the rewrite and not from
            // the engine.
            db.dialect.Translate(c.sql);
            ADD_FAILURE() << "translated";
        } catch (const EDatabaseError& e) {
            // The message must give the reason and also quote the whole statement, so that whoever
            // reads it can find the query at fault.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.sql), std::string::npos) << e.what();
        }
    }
}

// The collection-type browse: twelve aliases, (+) on either side, lookups that may be missing.
TEST(CollectionTypeBrowseQuery, ListsEveryRowWithMissingLookupsEmpty) {
    // Uses a database of its own rather than the fixture, because the browse needs the full set of
    // lookup tables. Most lookups hold a single row, so a wrong join condition shows up either as
    // a missing name or as one too many.
    OracleDb db;
    // The inserts name no columns, so their values must match the table as it is created here. The
    // further columns are therefore added only after the rows are in; adding them earlier would
    // leave the inserts with too few values. Row 1 finds a partner in every lookup. Row 2 refers
    // to bank 999 and title kind 8, which do not exist, and leaves the other references NULL. Row
    // 3 mostly holds codes without a partner, and row 4 matches only title kind 7.
    for (const char* sql : {
             "CREATE TABLE KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA NUMBER(10) PRIMARY KEY, "
             "DESCRICAO VARCHAR2(60), TIPO VARCHAR2(2), CODIGO_BANCO NUMBER(5), COBRANCA_ELETRONICA "
             "NUMBER(1), "
             "CODIGO_INSTRUCAO_COBRANCA NUMBER(5), SEQUENCIAL_ESPECIE_TITULO NUMBER(5), CODIGO_EMPENHO "
             "NUMBER(10), "
             "CODIGO_CARTEIRA NUMBER(5), TIPO_INTEGRACAO_API NUMBER(5), ID_INTEGRACAO_API NUMBER(5), "
             "ID_AUTO_TEXTO_INTEGRACAO NUMBER(5), CONTA_CONTABIL_TITULO_CARTAO NUMBER(10), "
             "HISTORICO_CONTABIL_CARTAO NUMBER(10), MEIO_PAGAMENTO_SEFAZ VARCHAR2(2))",
             "CREATE TABLE KARVO_FIN.CARTEIRA (CODIGO_CARTEIRA NUMBER(5), DESCRICAO VARCHAR2(60))",
             "CREATE TABLE KARVO_FIN.BANCO (CODIGO_BANCO NUMBER(5), NOME VARCHAR2(60))",
             "CREATE TABLE KARVO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA NUMBER(5), DESCRICAO "
             "VARCHAR2(60))",
             "CREATE TABLE KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO NUMBER(5), DESCRICAO "
             "VARCHAR2(60))",
             "CREATE TABLE KARVO_GER.EMPENHO (CODIGO_EMPENHO NUMBER(10), DESCRICAO VARCHAR2(60))",
             "CREATE TABLE KARVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API NUMBER(5), NOME VARCHAR2(60))",
             "CREATE TABLE KARVO.AUTO_TEXTO (ID_AUTO_TEXTO NUMBER(5), NOME VARCHAR2(60))",
             "CREATE TABLE KARVO_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO NUMBER(5), "
             "RAZAO_SOCIAL VARCHAR2(60), CNPJ VARCHAR2(14))",
             "CREATE TABLE KARVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL NUMBER(10), CONTA VARCHAR2(20), "
             "DESCRICAO VARCHAR2(60))",
             "CREATE TABLE KARVO_FIS.HISTORICO (ID_HISTORICO NUMBER(10), CODIGO_HISTORICO NUMBER(10), "
             "DESCRICAO VARCHAR2(60))",
             "INSERT INTO KARVO_FIN.CARTEIRA VALUES (1, 'Carteira 1')",
             "INSERT INTO KARVO_FIN.BANCO VALUES (341, 'Itaú')",
             "INSERT INTO KARVO_FIN.INSTRUCAO_COBRANCA VALUES (5, 'Protestar')",
             "INSERT INTO KARVO_FIN.ESPECIE_TITULO VALUES (7, 'Duplicata')",
             "INSERT INTO KARVO_GER.EMPENHO VALUES (100, 'Receitas')",
             "INSERT INTO KARVO_MAT.INTEGRACAO_API VALUES (3, 'API Cartões')",
             "INSERT INTO KARVO.AUTO_TEXTO VALUES (9, 'Aviso')",
             "INSERT INTO KARVO_FIN.CREDENCIADORA_CARTAO VALUES (4, 'Credenciadora SA', '12345678000199')",
             "INSERT INTO KARVO_FIS.CONTA_CONTABIL VALUES (50, '1.1.2', 'Cartões a receber')",
             "INSERT INTO KARVO_FIS.HISTORICO VALUES (60, 601, 'Venda cartão')",
             "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA VALUES (1, 'Boleto', 'CO', 341, 1, 5, 7, 100, 1, 4, 3, "
             "9, 50, 60, "
             "'15')",
             "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA VALUES (2, 'Loja', 'CA', 999, 0, NULL, 8, NULL, NULL, "
             "NULL, NULL, "
             "NULL, NULL, NULL, '05')",
             "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA VALUES (3, 'Cartão X', 'CT', NULL, 2, 6, NULL, 101, 2, "
             "4, 8, 1, "
             "51, 61, '03')",
             "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA VALUES (4, 'Dinheiro', 'AV', NULL, NULL, NULL, 7, NULL, "
             "NULL, 5, "
             "NULL, NULL, NULL, NULL, '01')",
         })
        db.Run(sql);

    // Columns the screen lists without joining on them.
    for (const char* column :
         {"PERCENTUAL_MORA_DIARIA NUMBER(7,4)", "VALOR_MINIMO NUMBER(15,2)", "TAXA_ADICIONAL NUMBER(15,2)",
          "MULTA NUMBER(7,4)", "TIPO_IDENTIFICADOR_BOLETO NUMBER(1)", "COBRANCA_REGISTRADA NUMBER(1)",
          "PARTICIPA_COTA_FATURAMENTO NUMBER(1)", "IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1)",
          "NAO_EMITE_BOLETO_FATURAMENTO NUMBER(1)", "FLOATING NUMBER(3)",
          "PREC_ACRESC_PRE_AUTORIZADO NUMBER(7,4)", "MAXIMO_PARCELAS_CARTAO NUMBER(2)",
          "DESC_MEIO_PAGAMENTO_SEFAZ VARCHAR2(60)", "PERMITE_PADRAO NUMBER(1)",
          "VALIDA_MINIMO_PARCELAS NUMBER(1)", "VALOR_MINIMO_PARCELA NUMBER(15,2)"})
        db.Run(std::string("ALTER TABLE KARVO_FIN.ESPECIE_COBRANCA ADD ") + column);
    // The browse's own statement, as its form file holds it, and the columns this test checks.
    const std::string query = FormText(ReadFormFile(KARVO_COLLECTION_TYPE_FORM), "Q_Especie_Cobranca", "SQL");
    // The order of these names is the order of the values in each expected row, so the two must
    // change together.
    const char* const checkedColumns =
        "ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, DESCRICAO_TIPO, DESCRICAO_COBRANCA_ELETRONICA, "
        "DESCRICAO_CARTEIRA, NOME_BANCO, DESCRICAO_INSTRUCAO_COBRANCA, DESCRICAO_ESPECIE_TITULO, "
        "DESCRICAO_EMPENHO, NOME_INTEGRACAO_API, NOME_AUTO_TEXTO_INTEGRACAO, DESCRICAO_TIPO_INTEGRACAO, "
        "CODIGO_CONTA_CONTABIL_CARTAO, DESCRICAO_CONTA_CARTAO, CODIGO_HISTORICO_CARTAO, "
        "DESCRICAO_HISTORICO_CARTAO, RAZAO_SOCIAL_CREDENCIADORA, CNPJ_CREDENCIADORA, MEIO_PAGAMENTO_SEFAZ";
    // Wraps the statement as an inline view and sorts it from outside. The translator thus meets
    // the (+) joins one level down, followed by a comment, a lower-case order by and a quoted
    // column name.
    const std::string ordered = std::string("SELECT ") + checkedColumns + " FROM (\n" + query +
                                ") X\n/* Clausula ORDER BY */ order by " + "\"ID_ESPECIE_COBRANCA\"";
    // No row may be lost, whatever its lookups miss. COBRANCA_ELETRONICA 1 reads Sim and 0 reads
    // Não, while the 2 of row 3 and the NULL of row 4 give NULL. Row 3 has no partner for its
    // wallet, instruction, API or account codes, yet its TIPO_INTEGRACAO_API 4 still finds the
    // card company, so the name appears twice and the CNPJ is shown with its punctuation. Row 4
    // has 5 there, which no company carries, and keeps only Duplicata.
    const std::vector<Row> expected = {
        {"1",
         "Boleto",
         "CO",
         "341",
         "Cobrança",
         "Sim",
         "Carteira 1",
         "Itaú",
         "Protestar",
         "Duplicata",
         "Receitas",
         "API Cartões",
         "Aviso",
         "Credenciadora SA",
         "1.1.2",
         "Cartões a receber",
         "601",
         "Venda cartão",
         "Credenciadora SA",
         "12.345.678/0001-99",
         "15"},
        {"2", "Loja", "CA", "999", "Carteira", "Não", N, N, N, N, N, N, N, N, N, N, N, N, N, N, "05"},
        {"3",
         "Cartão X",
         "CT",
         N,
         "Cartão",
         N,
         N,
         N,
         N,
         N,
         N,
         N,
         N,
         "Credenciadora SA",
         N,
         N,
         N,
         N,
         "Credenciadora SA",
         "12.345.678/0001-99",
         "03"},
        {"4", "Dinheiro", "AV", N, "À Vista", N, N, N, N, "Duplicata", N, N, N, N, N, N, N, N, N, N, "01"},
    };
    EXPECT_EQ(db.Run(ordered), expected);
    // Here the condition is appended directly, which works only while the form's statement ends in
    // something named T that a WHERE may follow. It also passes a bound, accented value through
    // the translated query: of the four types only row 3 is Cartão.
    EXPECT_EQ(db.Run(query + " WHERE T.DESCRICAO_TIPO = :tipo", {{":tipo", std::string("Cartão")}}).size(),
              1u);
}

} // namespace
} // namespace oracle::testing
