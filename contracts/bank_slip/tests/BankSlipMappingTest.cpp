// The five bank-slip mapping lists with their counts and orders, their release, and the title
// message written from a data set's current row.
#include "contracts/bank_slip/TituloJSON.h"
#include "contracts/bank_slip/UDeDadosParaJSON.h"
#include "db/Database.h"
#include "db/Query.h"
#include <gtest/gtest.h>

namespace {
// The cast is unchecked: it relies on each slot holding a TDeDadosParaJSON, as Initialization
// stores them, and on an index within the list.
const TDeDadosParaJSON& Entry(const TStringList* list, int i) {
    return *static_cast<const TDeDadosParaJSON*>(list->Objects(i));
}

// Each test gets newly built lists and releases them afterwards, so a test cannot pass changes in
// the mapping on to the next.
class BankSlipMapping : public ::testing::Test {
  protected:
    void SetUp() override { UDeDadosParaJSON_Initialization(); }
    void TearDown() override { UDeDadosParaJSON_Finalization(); }
};
} // namespace

TEST_F(BankSlipMapping, ListCountsAndKinds) {
    EXPECT_EQ(ListaCamposTitulo->Count(), 58);
    EXPECT_EQ(ListaCamposImpressao->Count(), 1);
    EXPECT_EQ(ListaCamposCedente->Count(), 11);
    EXPECT_EQ(ListaCamposConta->Count(), 10);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15);
    // The list has to stay unsorted: sorting by key would gather the lines with empty keys at one
    // end and change the order of the message's fields.
    EXPECT_FALSE(ListaCamposTitulo->Sorted());

    int empty = 0, money = 0;
    std::vector<int> emptyLines;
    for (int i = 0; i < ListaCamposTitulo->Count(); ++i) {
        const auto& e = Entry(ListaCamposTitulo, i);
        EXPECT_EQ((*ListaCamposTitulo)[i], e.NomeColunaDataSet()) << "title lines are keyed by their column";
        // Positions are recorded counting from 1, unlike the list's own indexes, so index 25 is
        // noted as 26.
        if (e.NomeColunaDataSet().empty()) ++empty, emptyLines.push_back(i + 1);
        if (e.TipoDoCampoJSON() == tpMoney) {
            ++money;
            EXPECT_EQ(e.NomeColunaDataSet(), "VALOR");
            EXPECT_EQ(e.NomeColunaAPI(), "TituloValor");
        } else {
            EXPECT_EQ(e.TipoDoCampoJSON(), tpString) << e.NomeColunaAPI();
        }
    }
    EXPECT_EQ(empty, 26);
    EXPECT_EQ(money, 1);
    // Seven single positions and the run from 40 to 58, which has 19, make up the 26 lines without
    // a column counted above.
    std::vector<int> expectedEmpty = {26, 29, 30, 31, 32, 33, 34};
    for (int l = 40; l <= 58; ++l)
        expectedEmpty.push_back(l);
    EXPECT_EQ(emptyLines, expectedEmpty);
    // Fields fed by columns of the same name.
    for (const char* same : {"SacadoEnderecoPais", "SacadoTelefone", "SacadoCelular", "TituloDocEspecie",
                             "TituloCodigoMulta", "TituloDataMulta", "TituloCodProtesto"}) {
        // The assertion on the index stops the test when the key is absent, before Entry is called
        // with a negative index.
        const int i = ListaCamposTitulo->IndexOf(same);
        ASSERT_GE(i, 0) << same;
        EXPECT_EQ(Entry(ListaCamposTitulo, i).NomeColunaAPI(), same);
    }
}

TEST_F(BankSlipMapping, OrdersOfTheLists) {
    struct Line {
        const TStringList* list;
        int index;
        const char* key;
        const char* api;
        TJSONTipoCampo kind;
    };
    // Indexes here count from 0. The rows take the ends of the lists and the places where the kind
    // changes, so an inserted, dropped or moved line shows up as a wrong key.
    const std::vector<Line> lines = {
        {ListaCamposTitulo, 0, "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {ListaCamposTitulo, 22, "VALOR", "TituloValor", tpMoney},
        {ListaCamposTitulo, 25, "", "TituloCodDesconto", tpString},
        {ListaCamposTitulo, 38, "DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
        {ListaCamposTitulo, 57, "", "TituloTipoCobranca", tpString},
        {ListaCamposImpressao, 0, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
        {ListaCamposCedente, 0, "CedenteRazaoSocial", "", tpString},
        {ListaCamposCedente, 10, "CedenteEmail", "", tpString},
        {ListaCamposConta, 8, "ContaValidacaoAtiva", "", tpBoolean},
        {ListaCamposConta, 9, "ContaImpressaoAtualizada", "", tpBoolean},
        {ListaCamposConvenio, 5, "ConvenioReiniciarDiariamente", "", tpBoolean},
        {ListaCamposConvenio, 8, "Conta", "", tpInteger},
        {ListaCamposConvenio, 9, "ConvenioDensidaDeRemessa", "", tpInteger},
        {ListaCamposConvenio, 14, "ConvenioNossoNumeroBanco", "", tpBoolean},
    };
    for (const auto& l : lines) {
        EXPECT_EQ((*l.list)[l.index], l.key) << l.index;
        EXPECT_EQ(Entry(l.list, l.index).NomeColunaAPI(), l.api) << l.key;
        EXPECT_EQ(Entry(l.list, l.index).TipoDoCampoJSON(), l.kind) << l.key;
    }
    EXPECT_EQ(Entry(ListaCamposImpressao, 0).NomeColunaDataSet(), "TIPO_IMPRESSAO_PLUGBOLETO");
    // These three lists carry the field name in the key alone, so a column name in an entry would
    // mean that it was added with Coluna instead of Campo.
    for (const TStringList* keyed : {ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        for (int i = 0; i < keyed->Count(); ++i)
            EXPECT_TRUE(Entry(keyed, i).NomeColunaDataSet().empty());
}

// Uses plain TEST and not the fixture, because it has to control when the lists are built and
// released itself.
TEST(BankSlipMappingLifetime, UnloadFreesEveryListAndTolerantOfMissingOnes) {
    UDeDadosParaJSON_Initialization();
    UDeDadosParaJSON_Finalization();
    EXPECT_EQ(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaCamposConvenio, nullptr);
    UDeDadosParaJSON_Finalization(); // lists that do not exist are skipped
    // The query was never opened. The exception still comes first, since TituloParaJSON checks the
    // list before it touches the data set.
    EXPECT_THROW(TituloParaJSON(TQuery()), EInvalidOperation);
}

namespace {
// Runs the SELECT on an SQLite database and converts the row that is current right after Open. The
// query finds its database by the shared name, so both must use the same one. The mapping must
// already be built, which the fixture does for its tests.
nlohmann::ordered_json TitleOf(const std::string& select) {
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.DriverName = "SQLITE";
    db.Open();
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(select);
    q.Open();
    return TituloParaJSON(q);
}
} // namespace

TEST_F(BankSlipMapping, TitleMessageFromCurrentRow) {
    // VALOR is second in the SELECT but last in the message, which shows that the mapping sets the
    // order. The NULL e-mail is left out, and so is the print column, which belongs to another
    // list. The due date is plain text here and keeps its form.
    const auto json =
        TitleOf("SELECT 'Pagável em qualquer banco' AS LOCAL_PAGAMENTO, 1234.567 AS VALOR, "
                "NULL AS EMAIL_FINANCEIRO, 'Brasil' AS SacadoEnderecoPais, '05/01/2025' AS DATA_VENCIMENTO, "
                "3 AS TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(json.dump(),
              "{\"TituloLocalPagamento\":\"Pagável em qualquer banco\",\"SacadoEnderecoPais\":\"Brasil\","
              "\"TituloDataVencimento\":\"05/01/2025\",\"TituloValor\":1234.57}");
}

// Money is rounded from the value as stored (1.005 through a double is 1.00499..., which would round
// to 1.00), half away from zero.
TEST_F(BankSlipMapping, MoneyIsRoundedFromTheExactStoredValue) {
    // The cases cover the ways a value can arrive: floating literals, a quoted text and the
    // integer 7. 9.995 carries through every digit to 10.0, -0.005 rounds away from zero, and
    // 0.004 drops to 0.0. A dump prints the shortest form of the double, hence 7.0 and not 7.00.
    const std::pair<const char*, const char*> cases[] = {
        {"1.005", "1.01"}, {"2.675", "2.68"}, {"'10.125'", "10.13"}, {"-0.005", "-0.01"},
        {"0.004", "0.0"},  {"9.995", "10.0"}, {"7", "7.0"},          {"1234.567", "1234.57"}};
    for (const auto& [valor, expected] : cases)
        EXPECT_EQ(TitleOf(std::string("SELECT ") + valor + " AS VALOR").at("TituloValor").dump(), expected)
            << valor;
    // The text has no digits, so ParseDecimal refuses it and no message is returned.
    EXPECT_THROW(TitleOf("SELECT 'muito' AS VALOR"), EConvertError);
}

// Date columns are written as ISO 8601, with the time when they have one; a NULL column, a column the
// data set does not have and a line that no column feeds are left out.
TEST_F(BankSlipMapping, DatesAndWhatIsLeftOut) {
    // The "T" in the expected text shows that the column was handled as a date, since a plain text
    // would keep its space. The midnight value loses its time, and the empty string in UF is
    // written because it is not NULL.
    const auto json = TitleOf("SELECT '2025-01-05 13:45:10' AS DATA_EMISSAO, '2025-02-01 00:00:00' AS "
                              "DATA_VENCIMENTO, NULL AS CEP, '' AS UF");
    EXPECT_EQ(json.dump(), R"({"SacadoEnderecoUf":"","TituloDataEmissao":"2025-01-05T13:45:10",)"
                           R"("TituloDataVencimento":"2025-02-01"})");
    EXPECT_FALSE(json.contains("SacadoEnderecoCep")) << "NULL";
    EXPECT_FALSE(json.contains("SacadoNome")) << "no such column";
    EXPECT_FALSE(json.contains("TituloCodDesconto")) << "no column feeds it";
}
