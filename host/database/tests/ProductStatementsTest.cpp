// The product's own statements, in the server's SQL, run through the dialect against the demo
// data; and the host's freight-bill queries, each taken from the form file that holds it.
#include "HostDbFixture.h"

#include "formgen/FormFile.h"
#include "printing/freight_bill/U_Impressao_Frete_CTRC_Torvessa.h"
#include <gtest/gtest.h>

namespace hostdb::testing {
namespace {

// The collection-type browse statement, as its form file holds it.
const std::string BrowseSql = FormText(ReadFormFile(KARVO_COLLECTION_TYPE_FORM), "Q_Especie_Cobranca", "SQL");
// The host's freight-bill list and rural-property statements, as the host's form file holds them.
const TFormFile FreightForm = ReadFormFile(KARVO_HOST_FREIGHT_FORM);
// FreightForm must be defined above this line: namespace-scope constants in one source file are
// initialised from top to bottom, and this one reads the form already loaded. The reading happens
// before main, so an exception thrown here would end the program before any test starts.
const std::string FreightListSql = FormText(FreightForm, "Q_Fretes", "SQL");
// Taken from the same FreightForm object as the list statement, so the host form is read once for
// both queries.
const std::string RuralPropertySql = FormText(FreightForm, "Q_PropriedadeRural", "SQL");

// The freight invoice's collection type, as freight-bill layout two asks it.
const std::string InvoiceTypeSql = FreightInvoiceCollectionTypeSql;

// One row of the table in Corpus(): optional preparation, one query and the exact result it must
// give. The cases are written as positional brace lists, so reordering the members or inserting a
// new one in the middle changes the meaning of the entries.
struct CorpusCase {
    // Shown through SCOPED_TRACE when a check fails, so it should tell the case apart from the
    // others. It is a bare pointer, which suits the string literals used here because they live as
    // long as the program.
    const char* name;
    // They run in the order given, without parameters and on the same database object as the
    // query. Package state such as the current company is therefore still set when the query reads
    // it. Their results are dropped.
    std::vector<std::string> setup; // statements run first, in the server's SQL
    // The one statement whose rows are compared. Some entries are built by wrapping a form's
    // statement as "SELECT ... FROM (" + BrowseSql + ") X", so the text in the form has to be a
    // plain select that is valid as a subquery.
    std::string sql;
    // Bind values by name, written without the colon: the entry "1" fills :1. Numbers are given as
    // doubles, text as std::string and a database NULL as nullptr. A name used twice in the
    // statement, as in the DECODE cases, is listed once.
    Params params;
    // Cells are optional text, numbers included, so a percentage is expected as "5.5" and a NULL
    // as std::nullopt. An empty list means that the query must succeed and return no rows.
    Rows expected;
};

// The table is a local static, built on the first call. That call comes from a running test, when
// the namespace-scope strings it copies, such as BrowseSql and InvoiceTypeSql, are already
// initialised. Entries must not rely on each other, because the test gives every one its own
// database.
const std::vector<CorpusCase>& Corpus() {
    // Some results look odd until traced. Commitment 1102002 comes back twice because the join on
    // CONTA finds one account per company: 8 in company 1 and 105 in company 4. The account lookup
    // for type 7 lists accounts 4, 5, 7, 9 and 14 but not 8, which that type already uses in
    // company 1. A NULL type in the exceptions query becomes 0 through NVL, and DECODE then
    // compares the column with itself, so the rows of all types count: 3 instead of the 2 of type
    // 7.
    static const std::vector<CorpusCase> cases = {
        // Session data module and shared routines.
        {"company name",
         {},
         "select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         {{"empresa", 4.0}},
         {{"Agropecuária Serra Verde S.A."}}},
        {"current company after SET_EMPRESA",
         {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(4); END;"},
         "select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual",
         {},
         {{"4"}}},
        {"company logo of the current company",
         {"BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;"},
         "SELECT LENGTH(LOGOTIPO) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA",
         {},
         {{"150"}}},
        {"configuration value", {}, "SELECT plano_contas_unificado FROM KARVO.CONFIG_KARVO", {}, {{"0"}}},
        {"sequence",
         {"SELECT karvo_fin.sq_especie_cobranca.NEXTVAL SEQUENCIAL FROM DUAL"},
         "SELECT karvo_fin.sq_especie_cobranca.NEXTVAL SEQUENCIAL FROM DUAL",
         {},
         {{"16"}}},
        {"lookup value by text key",
         {},
         "SELECT descricao FROM karvo_ven.linha WHERE codigo_linha = :1",
         {{"1", std::string("30")}},
         {{"Sementes"}}},
        {"lookup value with condition refuses another process",
         {},
         "SELECT NOME FROM KARVO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1\nAND (ID_PROCESSO_NOTIFICACAO = 1)",
         {{"1", std::string("3")}},
         {}},
        {"NLS parameters",
         {"BEGIN KARVO.SET_NLS_PARAMETERS; END;"},
         "SELECT KARVO.GET_NLS_PARAMETER('NLS_LANGUAGE') FROM DUAL",
         {},
         {{"BRAZILIAN PORTUGUESE"}}},
        {"session mailbox",
         {"INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 2)",
          "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '4', 1)",
          "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('HOST*BDE*', 'x', 0)"},
         "select * from karvo.karvo_session where name like '*BDE*%' order by n_value",
         {},
         {{"*BDE*DEFAULT COMPANY", "4", "1"}, {"*BDE*LANGUAGE", "3", "2"}}},
        {"session mailbox emptied",
         {"INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 2)",
          "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('HOST*BDE*', 'x', 0)",
          "delete karvo.karvo_session where name like '*BDE*%'"},
         "SELECT name FROM karvo.karvo_session",
         {},
         {{"HOST*BDE*"}}},
        // Error dialog and the inconsistency report.
        {"message translation",
         {},
         "select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{"1", std::string(
                    "ORA-02292: integrity constraint (KARVO_FIN.FK_TITULO) violated - child record found")}},
         {{"Registro não pode ser excluído, pois existem registros dependentes dele."}}},
        // Browse base: rights.
        {"rights of the session user",
         {"BEGIN KARVO.PKG_KARVO.SET_USUARIO('FATURISTA'); KARVO.PKG_KARVO.SET_TELA('ESPECIE_COBRANCA'); "
          "END;"},
         "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) "
         "NO_UPDATE, "
         "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL",
         {},
         {{"0", "1", "1"}}},
        {"rights without a row",
         {},
         "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) "
         "NO_UPDATE, "
         "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL",
         {},
         {{"0", "0", "0"}}},
        // Collection type browse.
        {"browse derived columns",
         {},
         "SELECT X.ID_ESPECIE_COBRANCA, X.DESCRICAO_TIPO, X.DESCRICAO_COBRANCA_ELETRONICA, X.NOME_BANCO, "
         "X.CNPJ_CREDENCIADORA, X.DESCRICAO_CONTA_CARTAO, X.CODIGO_HISTORICO_CARTAO FROM (" +
             BrowseSql + ") X WHERE X.ID_ESPECIE_COBRANCA IN (1, 4, 6, 7, 9) ORDER BY 1",
         {},
         {{"1", "Cobrança", "Sim", "Itaú Unibanco S.A.", std::nullopt, std::nullopt, std::nullopt},
          {"4", "Carteira", "Não", "HSBC Bank Brasil S.A.", std::nullopt, std::nullopt, std::nullopt},
          {"6", "À Vista", "Não", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
          {"7", "Cartão", "Não", std::nullopt, "05.477.126/0001-75", "Cartões de Crédito a Receber", "101"},
          {"9", "Cartão", "Não", std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
        {"browse lists every type", {}, "SELECT COUNT(*) FROM (" + BrowseSql + ") X", {}, {{"14"}}},
        {"updated row",
         {"update /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA set PERCENTUAL_MORA_DIARIA = NVL(NULL,0), "
          "DESC_MEIO_PAGAMENTO_SEFAZ = '' where ID_ESPECIE_COBRANCA = 9"},
         "SELECT PERCENTUAL_MORA_DIARIA, NVL(DESC_MEIO_PAGAMENTO_SEFAZ, 'nulo') FROM "
         "KARVO_FIN.ESPECIE_COBRANCA "
         "WHERE ID_ESPECIE_COBRANCA = 9",
         {},
         {{"0", "nulo"}}},
        {"insert then delete statements",
         {"insert into /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
          "values (karvo_fin.sq_especie_cobranca.NEXTVAL, 'Boleto Sicoob', 'CO')",
          "delete from /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA where ID_ESPECIE_COBRANCA = 3"},
         "SELECT ID_ESPECIE_COBRANCA FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA IN (3, 12)",
         {},
         {{"12"}}},
        // Record rules: commitment as an analytic account of the unified chart.
        {"commitment accepted as account",
         {},
         "SELECT /*PRG# 4390*/ E.CODIGO_EMPENHO\nFROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL CC\n"
         "WHERE E.ATIVO                   = 1\nAND E.CODIGO_EMPENHO = CC.CONTA\n"
         "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
         "AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO",
         {{"CODIGO_EMPENHO", 1102002.0}},
         {{"1102002"}, {"1102002"}}},
        {"commitment refused: synthetic, inactive or without account",
         {},
         "SELECT /*PRG# 4390*/ E.CODIGO_EMPENHO\nFROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL CC\n"
         "WHERE E.ATIVO                   = 1\nAND E.CODIGO_EMPENHO = CC.CONTA\n"
         "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
         "AND E.CODIGO_EMPENHO IN (1101, 1102004, 5001)",
         {},
         {}},
        // Detail form lists and lookups.
        {"commitment lookup with the unified chart",
         {},
         "SELECT /*PRG# 4391*/ distinct X.* FROM(\nSELECT Descricao \"Descrição\", Codigo_Empenho "
         "\"Código\"\n"
         "FROM KARVO_GER.EMPENHO\nWhere ativo = 1\nAnd tipo_empenho_financeiro = 1\n)X\n"
         ",karvo_fis.conta_contabil cc\nWHERE x.\"Código\" = cc.conta\n"
         "AND karvo_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0\nORDER BY 2",
         {},
         {{"Caixa Geral", "1101001"},
          {"Cartões de Crédito a Receber", "1102002"},
          {"Cartões de Débito a Receber", "1102003"}}},
        {"commitment exit check",
         {},
         "Select /*PRG# 4391*/ ativo, tipo_empenho_financeiro from karvo_ger.empenho\n"
         "Where codigo_empenho = :codigo_empenho",
         {{"codigo_empenho", std::string("1102001")}},
         {{"1", "0"}}},
        {"floating list",
         {},
         "select 0 Codigo, 'D+0' descricao from dual\nunion all\nselect 1 Codigo, 'D+1' descricao from dual\n"
         "union all\nselect 2 Codigo, 'D+2' descricao from dual\nunion all\nselect 3 Codigo, 'D+3' descricao "
         "from dual",
         {},
         {{"0", "D+0"}, {"1", "D+1"}, {"2", "D+2"}, {"3", "D+3"}}},
        {"payment means list",
         {},
         "SELECT\nV.CODIGO,\n(V.CODIGO || ' - ' || V.DESCRICAO) AS DESCRICAO\nFROM "
         "KARVO_FIN.V_MEIO_PAGAMENTO_NFE V\n"
         "WHERE V.CODIGO IN ('03', '15', '99') ORDER BY 1",
         {},
         {{"03", "03 - Cartão de Crédito"}, {"15", "15 - Boleto Bancário"}, {"99", "99 - Outros"}}},
        {"title species lookup",
         {},
         "SELECT /*PRG# 4391*/ Descricao \"Descrição\", Sequencial_Especie_Titulo \"Código\"\n"
         "FROM KARVO_FIN.ESPECIE_TITULO WHERE Sequencial_Especie_Titulo < 3",
         {},
         {{"Duplicata Mercantil", "1"}, {"Duplicata de Serviço", "2"}}},
        // Accounting accounts per company.
        {"accounts of a collection type",
         {},
         "SELECT "
         "CT.ID_ESPECIE_COBRANCA_CT_CARTAO\n,CT.ID_ESPECIE_COBRANCA\n,CT.CODIGO_EMPRESA\n,E.RAZAO_SOCIAL\n"
         ",CT.CODIGO_CONTA_CONTABIL\n,CC.CONTA\n,CC.DESCRICAO\nFROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO CT\n"
         ",KARVO_FIS.EMPRESA E\n,KARVO_FIS.CONTA_CONTABIL CC\nWHERE CT.ID_ESPECIE_COBRANCA   = "
         ":ID_ESPECIE_COBRANCA\n"
         "AND CT.CODIGO_EMPRESA        = E.CODIGO_EMPRESA\nAND CT.CODIGO_CONTA_CONTABIL = "
         "CC.CODIGO_CONTA_CONTABIL\n"
         "ORDER BY CT.CODIGO_EMPRESA ASC",
         {{"ID_ESPECIE_COBRANCA", 7.0}},
         {{"1", "7", "1", "Karvo Transportes e Logística Ltda", "8", "1102002",
           "Cartões de Crédito a Receber"},
          {"2", "7", "4", "Agropecuária Serra Verde S.A.", "105", "1102002",
           "Cartões de Crédito a Receber"}}},
        {"company lookup: head offices with accounts",
         {},
         "SELECT E.CODIGO_EMPRESA \"Codigo Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\nFROM "
         "KARVO_FIS.EMPRESA E\n"
         "WHERE E.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL\nFROM KARVO_FIS.FILIAL\n"
         "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL)\nAND EXISTS (SELECT 1\nFROM "
         "KARVO_FIS.CONTA_CONTABIL CC\n"
         "WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)\nORDER BY E.CODIGO_EMPRESA ASC",
         {},
         {{"1", "Karvo Transportes e Logística Ltda"}, {"4", "Agropecuária Serra Verde S.A."}}},
        {"branch check",
         {},
         "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL\nFROM KARVO_FIS.EMPRESA E\n"
         "WHERE E.CODIGO_EMPRESA NOT IN (SELECT EM.CODIGO_EMPRESA\nFROM KARVO_FIS.EMPRESA EM\n"
         "WHERE EM.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL\nFROM KARVO_FIS.FILIAL\n"
         "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL))\nAND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         {{"CODIGO_EMPRESA", 6.0}},
         {{"6", "Agropecuária Serra Verde S.A. - Filial Sorriso"}}},
        {"head office without accounts",
         {},
         "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL\nFROM KARVO_FIS.EMPRESA E\n"
         "WHERE E.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL\nFROM KARVO_FIS.FILIAL\n"
         "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL)\n"
         "AND NOT EXISTS(SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = "
         "E.CODIGO_EMPRESA)\n"
         "AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         {{"CODIGO_EMPRESA", 5.0}},
         {{"5", "Comercial Boa Safra Ltda"}}},
        {"account lookup: active analytic accounts not used yet",
         {},
         "SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\", "
         "CC.CODIGO_CONTA_CONTABIL \"Código Conta Contábil\"\nFROM KARVO_FIS.CONTA_CONTABIL CC\n"
         "WHERE CC.CODIGO_EMPRESA = 1\nAND CC.ATIVA = 1\n"
         "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
         "AND NOT EXISTS (SELECT T.CODIGO_EMPRESA\nFROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO T\n"
         "WHERE T.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\nAND T.CODIGO_CONTA_CONTABIL = "
         "CC.CODIGO_CONTA_CONTABIL\n"
         "AND T.ID_ESPECIE_COBRANCA = 7)\nORDER BY CC.CLASSIFICACAO ASC",
         {},
         {{"1101001", "1.1.01.001", "Caixa Geral", "4"},
          {"1101002", "1.1.01.002", "Banco Itaú S.A. - C/C 12345-6", "5"},
          {"1102001", "1.1.02.001", "Clientes - Fretes a Receber", "7"},
          {"1102003", "1.1.02.003", "Cartões de Débito a Receber", "9"},
          {"3101001", "3.1.01.001", "Receita de Fretes", "14"}}},
        {"account row written with its sequence",
         {"INSERT INTO KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO (ID_ESPECIE_COBRANCA_CT_CARTAO, "
          "ID_ESPECIE_COBRANCA, "
          "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO.NEXTVAL, "
          "8, 4, 104)"},
         "SELECT ID_ESPECIE_COBRANCA_CT_CARTAO FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
         "CODIGO_EMPRESA = 4 "
         "AND ID_ESPECIE_COBRANCA = 8",
         {},
         {{"4"}}},
        // Exceptions by product line.
        {"exceptions of one type",
         {},
         "SELECT T.*\nFROM (SELECT "
         "ECL.ID_ESPECIE_COBRANCA_LINHA,\nECL.ID_ESPECIE_COBRANCA,\nECL.SEQUENCIAL_LINHA,\n"
         "ECL.PERC_ACRESC_PRE_AUTORIZADO,\nL.CODIGO_LINHA,\nL.DESCRICAO DESCRICAO_LINHA\n"
         "FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL, KARVO_VEN.LINHA L\nWHERE ECL.SEQUENCIAL_LINHA = "
         "L.SEQUENCIAL_LINHA\n"
         "AND ECL.ID_ESPECIE_COBRANCA =\nDECODE(NVL(:ID_ESPECIE_COBRANCA, 0),\n0,\nECL.ID_ESPECIE_COBRANCA,\n"
         ":ID_ESPECIE_COBRANCA)) T",
         {{"ID_ESPECIE_COBRANCA", 7.0}},
         {{"1", "7", "1", "5.5", "10", "Fertilizantes"}, {"2", "7", "3", "12", "30", "Sementes"}}},
        {"exceptions of every type when none is given",
         {},
         "SELECT COUNT(*) FROM (SELECT ECL.ID_ESPECIE_COBRANCA_LINHA\n"
         "FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL, KARVO_VEN.LINHA L\nWHERE ECL.SEQUENCIAL_LINHA = "
         "L.SEQUENCIAL_LINHA\n"
         "AND ECL.ID_ESPECIE_COBRANCA =\nDECODE(NVL(:ID_ESPECIE_COBRANCA, 0),\n0,\nECL.ID_ESPECIE_COBRANCA,\n"
         ":ID_ESPECIE_COBRANCA)) T",
         {{"ID_ESPECIE_COBRANCA", nullptr}},
         {{"3"}}},
        {"duplicate exception check excludes the row itself",
         {},
         "SELECT 1\nFROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL\nWHERE ECL.SEQUENCIAL_LINHA    = "
         ":SEQUENCIAL_LINHA\n"
         "AND ECL.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
         "AND ECL.ID_ESPECIE_COBRANCA_LINHA <> :ID_ESPECIE_COBRANCA_LINHA",
         {{"SEQUENCIAL_LINHA", 3.0}, {"ID_ESPECIE_COBRANCA", 7.0}, {"ID_ESPECIE_COBRANCA_LINHA", 2.0}},
         {}},
        {"product line resolved",
         {},
         "SELECT /*PRG# 4390*/\nL.SEQUENCIAL_LINHA\nFROM KARVO_VEN.LINHA L\nWHERE L.CODIGO_LINHA  = "
         ":CODIGO_LINHA",
         {{"CODIGO_LINHA", std::string("40")}},
         {{"4"}}},
        {"product line lookup",
         {},
         "select * from(select  codigo_linha \"Código\", descricao \"Descrição\"  from karvo_ven.linha) "
         "where \"Código\" > 35",
         {},
         {{"40", "Nutrição Animal"}, {"50", "Peças e Implementos"}}},
        // Card integration settings.
        {"acquirer lookup",
         {},
         "SELECT V.ID_CREDENCIADORA_CARTAO \"Código\"\n,V.RAZAO_SOCIAL \"Razão Social\"\n"
         ",SUBSTR(KARVO.FORMATA_CNPJ(V.CNPJ), 1, 18) \"CNPJ\"\nFROM KARVO_FIN.CREDENCIADORA_CARTAO V\n"
         "ORDER BY V.ID_CREDENCIADORA_CARTAO ASC",
         {},
         {{"1", "PagSul Credenciadora de Cartões S.A.", "05.477.126/0001-75"},
          {"2", "Rede Planalto Meios de Pagamento Ltda", "07.193.441/0001-04"},
          {"3", "Cirro Pagamentos S.A.", "03.880.492/0001-45"},
          {"4", "Vale Certo Benefícios Ltda", "16.042.035/0001-23"}}},
        {"auto text lookup of process 1",
         {},
         "SELECT AT.ID_AUTO_TEXTO \"Código\", \nAT.NOME \"Nome\"\nFROM KARVO.AUTO_TEXTO AT\n"
         "WHERE AT.ID_PROCESSO_NOTIFICACAO = 1\nORDER BY AT.NOME ASC",
         {},
         {{"5", "Captura de pré-autorização realizada"},
          {"1", "Pré-autorização de cartão aprovada"},
          {"2", "Pré-autorização de cartão recusada"}}},
        {"history by the code typed",
         {},
         "SELECT ID_HISTORICO FROM KARVO_FIS.HISTORICO WHERE CODIGO_HISTORICO = :1",
         {{"1", std::string("120")}},
         {{"5"}}},
        // Freight-bill layout two: collection type of the freight invoice.
        {"freight invoice with CO titles", {}, InvoiceTypeSql, {{"SEQUENCIAL_NOTA_FRETE", 5001.0}}, {{"CO"}}},
        {"freight invoice with an AV title",
         {},
         InvoiceTypeSql,
         {{"SEQUENCIAL_NOTA_FRETE", 5002.0}},
         {{"AV"}}},
        {"freight invoice without titles", {}, InvoiceTypeSql, {{"SEQUENCIAL_NOTA_FRETE", 5003.0}}, {}},
        {"no freight invoice", {}, InvoiceTypeSql, {{"SEQUENCIAL_NOTA_FRETE", 0.0}}, {}},
    };
    // The reference stays valid until the program ends, because the vector is static.
    return cases;
}

// Runs the whole corpus in one test. Failures are recorded without leaving the loop, so one run
// reports all the broken statements and not just the first.
TEST(ProductStatements, RunOnTheDemoDataWithTheExpectedResults) {
    for (const CorpusCase& c : Corpus()) {
        // The trace lasts until the end of this pass of the loop, so the case name is attached to
        // a failed comparison as well as to the failure added in the catch block.
        SCOPED_TRACE(c.name);
        // A new database for each case keeps inserts, sequence numbers and session settings apart.
        // The sequence case draws one number in its setup and expects exactly 16 from the next
        // draw, and "rights without a row" expects zeros although the case before it has set a
        // user with restricted rights. Sharing one object would make the results depend on the
        // order of the table.
        HostDb db;
        // The try block sits inside the loop on purpose. An exception that left the test body
        // would end the test and skip the remaining cases.
        try {
            // Setup has to come first and on this same object, since the query below looks at what
            // these statements left behind. If one of them throws, the query is not run and the
            // case fails with the error text.
            for (const std::string& statement : c.setup)
                db.Oracle(statement);
            // EXPECT and not ASSERT, so that a mismatch does not return from the test. Rows are
            // compared in order, cell by cell; a statement with more than one expected row
            // therefore depends on the order in which the query delivers them.
            EXPECT_EQ(db.Oracle(c.sql, c.params), c.expected);
        } catch (const std::exception& e) {
            // A non-fatal failure: the loop goes on with the next case.
            ADD_FAILURE() << e.what();
        }
    }
}

// Counts UTF-8 code points, not bytes, by skipping continuation bytes. These have the top bits 10,
// so masking with 0xC0 leaves 0x80. "É" is stored as C3 89: C3 masks to C0 and is counted, 89
// masks to 80 and is not, so the 7 letters of "ESPÉCIE" count as 7 although they take 8 bytes. The
// input must be valid UTF-8, and an empty string gives 0.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    // The comparison yields true or false, which is added as 1 or 0.
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Covers a modify statement with bound values of three kinds: text, number and NULL. The corpus
// cannot hold it in this form, because setup statements there take no parameters.
TEST(ProductStatements, ModifyStatementOfTheBrowseFormWritesTheBoundValues) {
    HostDb db;
    // The key is bound as the old value, so the row is found by the key it had before the edit.
    // PERCENTUAL_MORA_DIARIA is bound as NULL to show that NVL stores 0 in its place.
    db.Oracle("update /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA set DESCRICAO = :DESCRICAO, "
              "PERCENTUAL_MORA_DIARIA = NVL(:PERCENTUAL_MORA_DIARIA,0), MULTA = NVL(:MULTA,0) "
              "where ID_ESPECIE_COBRANCA = :OLD_ID_ESPECIE_COBRANCA",
              {{"DESCRICAO", std::string("Cobrança Itaú")},
               {"PERCENTUAL_MORA_DIARIA", nullptr},
               {"MULTA", 2.5},
               {"OLD_ID_ESPECIE_COBRANCA", 1.0}});
    // ORDER BY 1 sorts by the description, so row 2 comes first and the updated row 1 second. Row
    // 2 is read as well to prove that the WHERE clause kept the update away from its neighbour: it
    // still has 0.05 and 2, while row 1 shows the 0 made from NULL and the new 2.5.
    EXPECT_EQ(db.Oracle("SELECT DESCRICAO, PERCENTUAL_MORA_DIARIA, MULTA FROM KARVO_FIN.ESPECIE_COBRANCA "
                        "WHERE ID_ESPECIE_COBRANCA IN (1, 2) ORDER BY 1"),
              (Rows{{"Cobrança Bradesco", "0.05", "2"}, {"Cobrança Itaú", "0", "2.5"}}));
}

// Walks through one accounting failure from start to end on a single database object: arm the
// check, let an update fail, store the inconsistencies, list them, then clear them. The order
// matters, since each step reads what the one before it left in the session or in the table.
TEST(ProductStatements, AccountingErrorPathOfTheErrorDialog) {
    HostDb db;
    // Without this call the update below would not be expected to fail; the test relies on the
    // armed check for its CTB_ONLINE error.
    db.Oracle("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;");
    // The company is set before the failure, and is checked twice later: in the stored row and
    // again as the current company of the session.
    db.Oracle("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
    // OracleErrorOf hands the error back as text instead of throwing, so the test can go on after
    // the failed statement. MULTA is bound as NULL, which NVL turns into 0; the statement is well
    // formed and the error comes from the accounting check.
    const std::string failure = db.OracleErrorOf("update /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA set MULTA "
                                                 "= NVL(:MULTA,0) where ID_ESPECIE_COBRANCA = "
                                                 ":OLD_ID_ESPECIE_COBRANCA",
                                                 {{"MULTA", nullptr}, {"OLD_ID_ESPECIE_COBRANCA", 7.0}});
    // ASSERT, because the listing below means nothing if the update did not fail in this way. The
    // full error text is printed when the marker is not found.
    ASSERT_NE(failure.find("CTB_ONLINE"), std::string::npos) << failure;

    // Has to run after the failed update and on the same session. The two rows read next are in
    // the table only once this block has stored them.
    db.Oracle("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // The extra column DESCRICAO holds the first 250 characters of DESCRICAO_ERRO, next to the
    // full text that i.* already delivers. Having both in one row lets the test compare them
    // below.
    const Table listed = db.OracleTable("select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
                                        "  from karvo_fis.inconsistencia_contabilizacao i\norder by i.data,\n"
                                        "         i.especie\n ");
    // ASSERT guards the reads of rows 0 and 1 that follow.
    ASSERT_EQ(listed.rows.size(), 2u);
    EXPECT_EQ(listed.At(0, "CODIGO_EMPRESA"), "1");
    // The key is that of the collection type whose update failed, 7, given here as text.
    EXPECT_EQ(listed.At(0, "CHAVE"), "7");
    EXPECT_EQ(listed.At(0, "ESPECIE"), "ESPÉCIE COBRANÇA");
    // The second sort column decides between rows with the same date: "ESPÉCIE COBRANÇA" comes
    // before "LOTE CONTÁBIL".
    EXPECT_EQ(listed.At(1, "ESPECIE"), "LOTE CONTÁBIL");
    // At returns an optional, so the star is valid only for a cell that is not NULL. Both
    // descriptions must be filled in for this row.
    const std::string full = *listed.At(0, "DESCRICAO_ERRO");
    const std::string cut = *listed.At(0, "DESCRICAO");
    // The limit is 250 characters. An accented letter takes two bytes in UTF-8, so cut.size()
    // could be larger than 250 for a correct result. Reaching the full 250 also shows that the
    // stored text was long enough to be shortened, or at least exactly that long.
    EXPECT_EQ(CharacterCount(cut), 250u);
    // The short text has to be the unchanged beginning of the long one, compared byte by byte.
    EXPECT_TRUE(full.starts_with(cut));
    // Neither the failed update nor the storing block may reset the session: the company set at
    // the start is still the current one.
    EXPECT_EQ(db.Oracle("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"), (Rows{{"1"}}));

    // Package state and table are cleared in one block, the DELETE being a plain statement inside
    // it. The count that follows can only see the table part.
    db.Oracle("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
              "KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(db.Oracle("select count(*) from karvo_fis.inconsistencia_contabilizacao"), (Rows{{"0"}}));
}

// Both outcomes are tried on one database object: the configured password gives no error, another
// one gives Oracle's own error code.
TEST(ProductStatements, SetRoleChecksTheConfiguredPassword) {
    // The content argument is spelled out only because the settings come after it in the parameter
    // list.
    HostDb db(HostDb::Content::DemoData, HostDbSettings{"Tr0ca-Isto#2024"});
    // An empty string from OracleErrorOf means that the statement succeeded.
    EXPECT_EQ(db.OracleErrorOf("SET ROLE KARVO_USER IDENTIFIED BY \"Tr0ca-Isto#2024\""), "");
    const std::string refused = db.OracleErrorOf("SET ROLE KARVO_USER IDENTIFIED BY \"errada\"");
    // ORA-01979 is the code Oracle uses for a missing or invalid role password, so callers that
    // look for it work the same way here.
    EXPECT_NE(refused.find("ORA-01979"), std::string::npos) << refused;
    // The refused password must not be repeated in the error text, which may end up in a dialog or
    // a log.
    EXPECT_EQ(refused.find("errada"), std::string::npos);
}

Params FreightFilter(const char* pendentes, const char* impressos, const char* cancelados, double empresa,
                     const char* inicio, const char* fim) {
    // The names must match the binds in the form's statement. Each text is copied into a
    // std::string, so the pointers passed in need to stay valid only during the call.
    return {{"Pendentes", std::string(pendentes)},   {"Impressos", std::string(impressos)},
            {"Cancelados", std::string(cancelados)}, {"Empresa", empresa},
            {"Data_Inicial", std::string(inicio)},   {"Data_Final", std::string(fim)}};
}

// Reduces a result to its first column, in row order, so a test can compare a short list of keys.
// A NULL becomes the word NULL, so it shows up as a mismatch instead of vanishing. For the freight
// list the first column is SEQUENCIAL_CTRC, which the column test asserts.
std::vector<std::string> Keys(const Rows& rows) {
    std::vector<std::string> keys;
    for (const Row& row : rows)
        keys.push_back(row.at(0).value_or("NULL"));
    return keys;
}

// Varies one filter at a time against the same data. Since the key lists are compared in order,
// the sequence in which the bills arrive is checked too.
TEST(FreightList, SelectsByStatusCompanyAndWholeDaysOfThePeriod) {
    HostDb db;
    // The last day is given at midnight, which covers all of 31 December only because the query
    // counts the end date as a whole day.
    const std::string year0 = "2024-01-01 00:00:00", year1 = "2024-12-31 00:00:00";
    using Keys_ = std::vector<std::string>;
    // Only pending bills of company 1. This list is the base for the next check, where the other
    // two letters add bills to it.
    EXPECT_EQ(Keys(db.Oracle(FreightListSql, FreightFilter("P", " ", " ", 1, year0.c_str(), year1.c_str()))),
              (Keys_{"1", "3", "5", "8"}));
    EXPECT_EQ(Keys(db.Oracle(FreightListSql, FreightFilter("P", "I", "C", 1, year0.c_str(), year1.c_str()))),
              (Keys_{"1", "2", "3", "4", "5", "6", "8"}));
    // Bill 10 belongs to company 4 and did not appear in the lists of company 1, so this shows the
    // company filter working in both directions.
    EXPECT_EQ(Keys(db.Oracle(FreightListSql, FreightFilter(" ", "I", " ", 4, year0.c_str(), year1.c_str()))),
              (Keys_{"10"}));
    // Both ends count as whole days, even when the dates carry a time of day.
    EXPECT_EQ(Keys(db.Oracle(FreightListSql,
                             FreightFilter("P", " ", " ", 1, "2024-04-22 10:15:00", "2024-07-18 00:00:00"))),
              (Keys_{"3", "5"}));
    // With no status chosen the list is empty. Three blanks do not mean "no filter".
    EXPECT_TRUE(
        db.Oracle(FreightListSql, FreightFilter(" ", " ", " ", 1, year0.c_str(), year1.c_str())).empty());
}

// Checks the shape of the result as well as its values: the column names, the declared types and,
// for chosen bills, cells that are easy to get wrong, such as NULLs, formatted documents and line
// breaks.
TEST(FreightList, DeliversEveryColumnTheLayoutsRead) {
    HostDb db;
    // OracleTable is used here because it keeps column names and declared types, which the plain
    // rows of Oracle do not offer to this test.
    const Table bills = db.OracleTable(
        FreightListSql, FreightFilter("P", "I", " ", 1, "2024-01-01 00:00:00", "2024-12-31 00:00:00"));
    // Keys reads column 0, so the comparison of bill numbers further down is only meaningful if
    // this column really is the bill's key.
    ASSERT_EQ(bills.columns.at(0), "SEQUENCIAL_CTRC");
    // Looks up each name in the first row. Only the presence of the column matters:
    // NOME_CONSIGNATARIO is in the list and is NULL for that bill. A failure prints the name that
    // could not be read.
    for (const char* column : {"NUMERO_CTRC",
                               "CODIGO_NATUREZA_OPERACAO",
                               "DATA_EMISSAO",
                               "SEQUENCIAL_NOTA_SAIDA_FRETE",
                               "NOME_REMETENTE",
                               "END_REMETENTE",
                               "CID_REMETENTE",
                               "UF_REMETENTE",
                               "CPF_CNPJ_REMETENTE",
                               "RG_INSC_REMETENTE",
                               "PROPRIEDADE_RURAL_REMETENTE",
                               "ID_PROPRIEDADE_REMETENTE",
                               "NOME_DESTINATARIO",
                               "END_DESTIN",
                               "CID_DESTIN",
                               "UF_DESTIN",
                               "CPF_CNPJ_DESTINATARIO",
                               "RG_INSC_DESTINATARIO",
                               "ENDERECO_DESTINATARIO",
                               "CIDADE_DESTINATARIO",
                               "UF_DESTINATARIO",
                               "PROPRIEDADE_RURAL_DESTINATARIO",
                               "ID_PROPRIEDADE_DESTINATARIO",
                               "NOME_CONSIGNATARIO",
                               "ENDERECO_CONSIGNATARIO",
                               "CIDADE_CONSIGNATARIO",
                               "UF_CONSIGNATARIO",
                               "QUEMPAGA",
                               "DESCRICAO_NATUREZA",
                               "QTDE_VOLUMES",
                               "ESPECIE",
                               "PESO_FATURA",
                               "M3_LITROS",
                               "TOTAL_FATURA",
                               "NOTA_SAIDA_TRANSPORTADA",
                               "PESO_FRETE",
                               "VALOR_SUBTOTAL",
                               "VALOR_SEC_CAT",
                               "VALOR_DESPESAS",
                               "VALOR_PEDAGIO",
                               "VALOR_OUTROS",
                               "VALOR_TOTAL",
                               "BASE_CALCULO",
                               "ALIQUOTA",
                               "VALOR_ICMS",
                               "RAZAO_SOCIAL_TRANSPORTADORA",
                               "ENDERECO_TRANSPORTADORA",
                               "CIDADE_TRANSPORTADORA",
                               "CGC_TRANSPORTADORA",
                               "TELEFONE_TRANSPORTADORA",
                               "NOME_MOTORISTA",
                               "CNH_MOTORISTA",
                               "RG_MOTORISTA",
                               "CPF_MOTORISTA",
                               "FONE_MOTORISTA",
                               "PLACA",
                               "PLACA_CARRETA",
                               "CIDADE_PLACA",
                               "OBSERVACAO"})
        EXPECT_NO_THROW(bills.At(0, column)) << column;
    // Fixes which bill stands at which index for the checks below: 0 is bill 1, 1 is bill 2, 2 is
    // bill 3, 3 is bill 5, 4 is bill 6 and 5 is bill 8. It is an ASSERT because a shifted list
    // would make all of them fail for the wrong reason.
    ASSERT_EQ(Keys(bills.rows), (std::vector<std::string>{"1", "2", "3", "5", "6", "8"}));
    // The declared types tell the data layer which field class each column gets.
    EXPECT_EQ(bills.DeclaredType("DATA_EMISSAO"), "DATE");
    // Precision is part of the declared type, so a whole number of one digit can be told from an
    // amount such as NUMBER(15,2).
    EXPECT_EQ(bills.DeclaredType("QUEMPAGA"), "NUMBER(1)");
    EXPECT_EQ(bills.DeclaredType("VALOR_ICMS"), "NUMBER(15,2)");
    EXPECT_EQ(bills.DeclaredType("NOME_REMETENTE"), "VARCHAR2(100)");
    EXPECT_EQ(bills.DeclaredType("CODIGO_NATUREZA_OPERACAO"), ""); // text computed by the query

    EXPECT_EQ(bills.At(0, "NUMERO_CTRC"), "1001");
    // A bare code here; bill 3 has "5353.1". Both forms come out of the query as text, which is
    // why this column has no declared type.
    EXPECT_EQ(bills.At(0, "CODIGO_NATUREZA_OPERACAO"), "5353");
    // A DATE cell is delivered with its time part, even at midnight.
    EXPECT_EQ(bills.At(0, "DATA_EMISSAO"), "2024-01-15 00:00:00");
    // A company's number in the CNPJ format, 14 digits. Bill 3 has a person's CPF with 11 digits
    // in the matching recipient column, so the reader must accept either format.
    EXPECT_EQ(bills.At(0, "CPF_CNPJ_REMETENTE"), "09.331.877/0001-30");
    // A bill without a consignee delivers NULL and not an empty string; bill 5 below is the
    // opposite case.
    EXPECT_EQ(bills.At(0, "NOME_CONSIGNATARIO"), std::nullopt);

    EXPECT_EQ(bills.At(1, "PROPRIEDADE_RURAL_REMETENTE"), "1");
    EXPECT_EQ(bills.At(1, "ID_PROPRIEDADE_REMETENTE"), "1");
    // The carriage return and line feed inside the note must come through unchanged, so the text
    // keeps its two lines.
    EXPECT_EQ(bills.At(1, "OBSERVACAO"), "Entregar no silo 2.\r\nAgendar a descarga com o Sr. Paulo.");

    EXPECT_EQ(bills.At(2, "CODIGO_NATUREZA_OPERACAO"), "5353.1");
    EXPECT_EQ(bills.At(2, "PROPRIEDADE_RURAL_DESTINATARIO"), "1");
    // City and state are independent: this bill has a city for the recipient but NULL for the
    // state, so a layout cannot take one as proof of the other.
    EXPECT_EQ(bills.At(2, "CIDADE_DESTINATARIO"), "NOVA MUTUM");
    EXPECT_EQ(bills.At(2, "UF_DESTINATARIO"), std::nullopt);
    EXPECT_EQ(bills.At(2, "QUEMPAGA"), "3");
    // A missing tax amount stays NULL and is not turned into 0.
    EXPECT_EQ(bills.At(2, "VALOR_ICMS"), std::nullopt);
    EXPECT_EQ(bills.At(2, "CPF_CNPJ_DESTINATARIO"), "123.456.789-09");

    EXPECT_EQ(bills.At(3, "ENDERECO_DESTINATARIO"), "Rua Pioneiro José Antônio, 1200 - Galpão 4");
    EXPECT_EQ(bills.At(3, "NOME_CONSIGNATARIO"), "TRADING GRÃOS DO SUL S.A.");
    EXPECT_EQ(bills.At(3, "UF_CONSIGNATARIO"), "PR");

    // Bill 2 has the value 1 in this column and bill 6 has 2, so it must be read as a number and
    // not as a plain yes or no.
    EXPECT_EQ(bills.At(4, "PROPRIEDADE_RURAL_REMETENTE"), "2");
    // The link to the freight invoice can be NULL, so code that uses it as a key has to expect a
    // bill without one.
    EXPECT_EQ(bills.At(4, "SEQUENCIAL_NOTA_SAIDA_FRETE"), std::nullopt);
}

TEST(RuralProperty, ReadsOnePropertyByKey) {
    HostDb db;
    // The whole row is compared, so this also fixes the order of the six columns in the form's
    // statement.
    EXPECT_EQ(db.Oracle(RuralPropertySql, {{"Propriedade", 2.0}}),
              (Rows{{"SÍTIO BOA ESPERANÇA", "SORRISO", "MT", "Linha 5 de Maio, Lote 42", "13.456.789-0",
                     "123.456.789-09"}}));
    // An unknown key gives an empty result and no error.
    EXPECT_TRUE(db.Oracle(RuralPropertySql, {{"Propriedade", 99.0}}).empty());
}

} // namespace
} // namespace hostdb::testing
