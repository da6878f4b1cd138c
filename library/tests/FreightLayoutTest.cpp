// Every item of both freight-bill layouts, checked on one bill whose columns all hold different
// values: an item printed from the wrong column, at the wrong place or pitch, or missing, fails.
#include "FreightPrintFixture.h"
#include "db/Query.h"
#include "rdprint/Utf8.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
enum Align { L, R };

// One expected item. For L, column is where the text starts; for R it is where the text ends, and
// StartColumn works out the start. The number ties the entry to the layout's table and takes no
// part in the comparison.
struct LayoutItem {
    int number, row, column;
    Align align;
    int pitch; // 10 or 17 characters per inch; 0 for the component's default
    const char* text;
};

// A non-rural sender; a rural recipient with a typed address but no typed city or state; freight
// invoice 5001, whose titles are of type "CO"; freight paid (QUEMPAGA 0).
const char* const kFixtureBill[] = {R"SQL(
INSERT INTO KARVO.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO) VALUES
  (50, 'REMETENTE DA FICHA', 'Rua do Remetente, 10', 'CIDADE DO REMETENTE', 'RS', '11222333000181', 'INSC-REM-1'),
  (51, 'DESTINATARIO DA FICHA', 'Rua do Destinatario, 20', 'CIDADE DO DESTINATARIO', 'SC', '44555666000110', 'INSC-DES-1'),
  (52, 'CONSIGNATARIO DA FICHA', 'Rua do Consignatario, 40', 'CIDADE DO CONSIGNATARIO', 'MS', NULL, NULL))SQL",
                                    R"SQL(
INSERT INTO KARVO.PROPRIEDADE_RURAL (ID_PROPRIEDADE, PROPRIEDADE, NOME_PRODUTOR, ENDERECO, CIDADE, UF, INSCRICAO, CPF) VALUES
  (50, 'FAZENDA DA FICHA', 'PRODUTOR DA FICHA', 'Estrada da Fazenda', 'CIDADE DA FAZENDA', 'GO', 'INSC-FAZ-2', '52998224725'))SQL",
                                    R"SQL(
INSERT INTO KARVO_FIS.CONHECIMENTO_TRANSPORTE (SEQUENCIAL_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, STATUS,
  DATA_EMISSAO, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_NOTA_SAIDA_FRETE,
  ID_REMETENTE, PROPRIEDADE_RURAL_REMETENTE, ID_PROPRIEDADE_REMETENTE,
  ID_DESTINATARIO, PROPRIEDADE_RURAL_DESTINATARIO, ID_PROPRIEDADE_DESTINATARIO,
  ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO, ID_CONSIGNATARIO, QUEMPAGA,
  DESCRICAO_NATUREZA, QTDE_VOLUMES, ESPECIE, PESO_FATURA, M3_LITROS, TOTAL_FATURA, NOTA_SAIDA_TRANSPORTADA,
  PESO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, VALOR_TOTAL,
  BASE_CALCULO, ALIQUOTA, VALOR_ICMS,
  RAZAO_SOCIAL_TRANSPORTADORA, ENDERECO_TRANSPORTADORA, CIDADE_TRANSPORTADORA, CGC_TRANSPORTADORA,
  TELEFONE_TRANSPORTADORA, NOME_MOTORISTA, CNH_MOTORISTA, RG_MOTORISTA, CPF_MOTORISTA, FONE_MOTORISTA,
  PLACA, PLACA_CARRETA, CIDADE_PLACA, OBSERVACAO) VALUES
  (50, 1, 4567, 'P', '2024-03-05 00:00:00', 6352.1, 5001, 50, 0, NULL, 51, 1, 50,
   'Endereço digitado, 30', NULL, NULL, 52, 0,
   'NATUREZA DA CARGA', 77, 'CAIXAS', 1234.5, 12.345, 9876.54, 4321,
   111.11, 222.22, 3.33, 44.44, 55.55, 66.66, 777.77, 888.88, 12.5, 99.99,
   'TRANSPORTADORA DA FICHA', 'Rua da Transportadora, 50', 'CIDADE DA TRANSPORTADORA', '12.345.678/0001-95',
   '(11) 1111-2222', 'MOTORISTA DA FICHA', '99988877766', 'RG-MOT-3', '111.444.777-35', '(11) 93333-4444',
   'AAA1A11', 'BBB2B22', 'CIDADE DA PLACA', :OBSERVACAO))SQL"};
// The observation spans two lines (CR LF), bound as the host would.
const char* const kFixtureObservation = "  Primeira linha.\r\nSegunda linha.  ";

// The printed form of the fixture bill with layout one: items 1 to 49 of the layout's table.
const LayoutItem kLayoutOne[] = {
    {1, 6, 86, L, 10, "6352.1"},
    {2, 8, 83, L, 10, "05"},
    {3, 8, 90, L, 10, "03"},
    {4, 8, 97, L, 10, "2024"},
    {5, 10, 11, L, 10, "REMETENTE DA FICHA"},
    {6, 12, 11, L, 10, "Rua do Remetente, 10"},
    {7, 13, 11, L, 10, "CIDADE DO REMETENTE"},
    {8, 13, 76, L, 10, "RS"},
    {9, 14, 11, L, 10, "11.222.333/0001-81"},
    {10, 15, 11, L, 10, "INSC-REM-1"},
    {11, 17, 11, L, 10, "DESTINATARIO DA FICHA"},
    {12, 19, 11, L, 10, "Endereço digitado, 30"},
    {13, 20, 11, L, 10, "CIDADE DA FAZENDA"},
    {14, 20, 76, L, 10, "GO"},
    {15, 21, 11, L, 10, "529.982.247-25"},
    {16, 22, 11, L, 10, "INSC-FAZ-2"},
    {17, 24, 12, L, 10, "X"},
    {18, 24, 63, L, 10, "CIDADE DO DESTINATARIO"},
    {19, 28, 1, L, 17, "NATUREZA DA CARGA"},
    {20, 28, 29, L, 10, "77"},
    {21, 28, 42, L, 10, "CAIXAS"},
    {22, 28, 71, R, 10, "1234,50"},
    {23, 28, 83, R, 10, "12,345"},
    {24, 28, 86, L, 10, "004321"},
    {25, 28, 130, R, 10, "9876,54"},
    {26, 32, 16, R, 17, "111,11"},
    {27, 32, 35, R, 10, "222,22"},
    {28, 32, 47, R, 17, "3,33"},
    {29, 32, 58, R, 17, "44,44"},
    {30, 32, 67, R, 17, "55,55"},
    {31, 32, 76, R, 17, "66,66"},
    {32, 32, 94, R, 10, "777,77"},
    {33, 32, 110, R, 10, "888,88"},
    {34, 32, 119, R, 10, "12,5"},
    {35, 32, 130, R, 10, "99,99"},
    {36, 36, 10, L, 10, "TRANSPORTADORA DA FICHA"},
    {37, 36, 78, L, 10, "MOTORISTA DA FICHA"},
    {38, 37, 10, L, 10, "Rua da Transportadora, 50"},
    {39, 37, 78, L, 10, "99988877766"},
    {40, 37, 105, L, 10, "RG-MOT-3"},
    {41, 38, 10, L, 10, "CIDADE DA TRANSPORTADORA"},
    {42, 38, 78, L, 10, "AAA1A11"},
    {43, 38, 112, L, 10, "BBB2B22"},
    {44, 39, 10, L, 10, "12.345.678/0001-95"},
    {45, 39, 47, L, 10, "(11) 1111-2222"},
    {46, 39, 78, L, 10, "CIDADE DA PLACA"},
    {47, 40, 78, L, 10, "(11) 93333-4444"},
    {48, 40, 105, L, 10, "111.444.777-35"},
    {49, 34, 82, L, 17, "Primeira linha.  Segunda linha."},
};

// The same bill with layout two: items 1 to 37, all in the default pitch.
const LayoutItem kLayoutTwo[] = {
    {1, 3, 120, L, 0, "004567"},
    {2, 2, 120, L, 0, "6352.1"},
    {3, 4, 120, L, 0, "05/03/2024"},
    {4, 8, 12, L, 0, "REMETENTE DA FICHA"},
    {5, 9, 12, L, 0, "Rua do Remetente, 10"},
    {6, 10, 12, L, 0, "CIDADE DO REMETENTE"},
    {7, 10, 60, L, 0, "RS"},
    {8, 11, 41, L, 0, "11.222.333/0001-81"},
    {9, 11, 12, L, 0, "INSC-REM-1"},
    {10, 8, 81, L, 0, "DESTINATARIO DA FICHA"},
    {11, 9, 81, L, 0, "Endereço digitado, 30"},
    {12, 10, 81, L, 0, "CIDADE DA FAZENDA"},
    {13, 10, 130, L, 0, "GO"},
    {14, 11, 110, L, 0, "529.982.247-25"},
    {15, 11, 81, L, 0, "INSC-FAZ-2"},
    {16, 13, 12, L, 0, "CONSIGNATARIO DA FICHA"},
    {17, 14, 12, L, 0, "Rua do Consignatario, 40"},
    {18, 15, 12, L, 0, "CIDADE DO CONSIGNATARIO"},
    {19, 15, 60, L, 0, "MS"},
    {20, 17, 50, L, 0, "X"},
    {21, 20, 11, R, 0, "111,11"},
    {22, 20, 29, R, 0, "222,22"},
    {23, 20, 43, R, 0, "0,00"},
    {24, 20, 56, R, 0, "0,00"},
    {25, 20, 66, R, 0, "44,44"},
    {26, 20, 76, R, 0, "66,66"},
    {27, 20, 94, R, 0, "777,77"},
    {28, 20, 110, R, 0, "888,88"},
    {29, 20, 119, R, 0, "12,5"},
    {30, 20, 132, R, 0, "99,99"},
    {31, 23, 3, L, 0, "NATUREZA DA CARGA"},
    {32, 23, 25, L, 0, "77"},
    {33, 23, 37, L, 0, "CAIXAS"},
    {34, 23, 63, R, 0, "1234,50"},
    {35, 23, 84, R, 0, "9876,54"},
    {36, 25, 3, L, 0, "004321"},
    {37, 28, 6, L, 0, "Primeira linha.  Segunda linha."},
};

// Where a right-aligned text starts: it steps back w columns from the one it ends at, with
// w = round(n*f - 0.49) for n >= 2 characters, round(n*f) for one, halves to even; f is 1 in the
// default pitch, 17/10 at 10 cpi and 17/17.1 (0.9942) at 17 cpi.
int StartColumn(const LayoutItem& item) {
    // The printed list reports start columns, so a left-aligned item needs no conversion.
    if (item.align == L) return item.column;
    const double f = item.pitch == 10 ? 1.7 : item.pitch == 17 ? 0.9942 : 1.0;
    // Characters are counted, not bytes: an accented letter takes two bytes in UTF-8 but one place
    // on paper.
    const int n = Utf8Length(item.text);
    // Three cases from the tables: "1234,50" at 10 cpi gives 7 * 1.7 - 0.49 = 11.41, so w is 11
    // and the text ending at 71 starts at 60. "66,66" at 17 cpi gives 4.481, so w is 4 and the
    // start is 76 - 4 = 72. In the default pitch "111,11" gives 5.51, which rounds back to its 6
    // characters, and the start is 11 - 6 = 5.
    const int w = static_cast<int>(std::nearbyint(n >= 2 ? n * f - 0.49 : n * f));
    // Columns count from 1, so a text wider than the room to its left starts at the first column.
    return std::max(1, item.column - w);
}

// Turns a pitch from the tables into the style number carried by a printed item. Because the style
// is part of the compared string, an item at the right place in the wrong pitch still fails.
int Style(int pitch) {
    return pitch == 10 ? 16 : pitch == 17 ? 64 : 0;
}

// Puts place, style and text into one string, so that sorting and comparing plain vectors checks
// all of them, and a failure message shows in words which item differs.
std::string Describe(int row, int column, int style, const std::string& text) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column) + ", style " +
           std::to_string(style) + ": " + text;
}

// N is deduced from the table, so entries can be added or removed without keeping a count in step.
template <size_t N> std::vector<std::string> Expected(const LayoutItem (&layout)[N]) {
    std::vector<std::string> items;
    for (const LayoutItem& item : layout)
        items.push_back(Describe(item.row, StartColumn(item), Style(item.pitch), item.text));
    // The order is that of text, with "row 10" before "row 2". That does no harm, as Printed sorts
    // the same way; sorting only makes the result independent of the order in which items are
    // printed.
    std::sort(items.begin(), items.end());
    return items;
}

// Builds the same strings as Expected from what was really printed. Duplicates are kept, so an
// item printed twice makes the vectors differ just as a missing one does.
std::vector<std::string> Printed(const std::vector<PrintedItem>& printed) {
    std::vector<std::string> items;
    for (const PrintedItem& it : printed) {
        // The page is not part of the string, so it is checked here: a single bill must fit on
        // page 1.
        EXPECT_EQ(it.page, 1);
        items.push_back(Describe(it.row, it.column, it.style, it.text));
    }
    std::sort(items.begin(), items.end());
    return items;
}

// Adds the fixture bill to the demo data before each test, on top of the form and plug-in that
// FreightPrint sets up.
class FreightLayout : public FreightPrint {
  protected:
    void SetUp() override {
        FreightPrint::SetUp();
        // A skip inside the base SetUp only returns from that function. The form has not been
        // created then, so going on would use a null pointer.
        if (IsSkipped()) return;
        // Runs in array order: the people and the rural property are inserted before the bill that
        // refers to them by id.
        for (const char* statement : kFixtureBill) {
            TQuery q;
            q.DatabaseName = host->DatabaseName();
            q.SQL.SetText(statement);
            // Only the bill's INSERT has this parameter. Its value has blanks at both ends and a
            // CR LF inside; the tables expect the ends trimmed and the line break printed as two
            // blanks.
            if (q.Params().FindParam("OBSERVACAO"))
                q.ParamByName("OBSERVACAO").SetAsString(kFixtureObservation);
            q.ExecSQL();
        }
        // The form was created before these rows existed, so its list has to be read again before
        // bill 50 can be selected.
        form->RefreshFreightList();
    }
};
} // namespace
// Parameterised tests run only for a suite that is instantiated, and instantiating the base
// FreightPrint does not cover this derived class.
INSTANTIATE_FOR_EACH_ENGINE(FreightLayout);

TEST_P(FreightLayout, LayoutOnePrintsEveryItemOfItsFormAndNothingElse) {
    // 50 is the bill's SEQUENCIAL_CTRC, not its printed number 4567. The recipient shows the order
    // of sources: the typed address wins, while the city and state left NULL come from rural
    // property 50, giving "CIDADE DA FAZENDA" and "GO".
    EXPECT_EQ(Printed(Print(true, {"50"})), Expected(kLayoutOne));
}

TEST_P(FreightLayout, LayoutTwoPrintsEveryItemOfItsFormAndNothingElse) {
    // This form has its own rules: the secondary charge of 3.33 and the toll of 55.55 are not
    // printed, and items 23 and 24 are "0,00" although no amount in the bill is zero.
    EXPECT_EQ(Printed(Print(false, {"50"})), Expected(kLayoutTwo));
}
