// The browse of collection types: its grid, the texts of its derived columns, sorting, delete.
#include "CollectionTypesFixture.h"
#include "db/Database.h"
#include "report/ReportPreview.h"
#include "vcl/DBGrid.h"
#include "vcl/SpeedButton.h"
#include <algorithm>

namespace {
using Strings = std::vector<std::string>;

TDBGrid* Grid(TSimulatedUser& browse) {
    return browse.Find<TDBGrid>("DBGrid1");
}

// The grid's cells of the row whose first cell is `id`; empty when it is not listed.
Strings GridRow(TSimulatedUser& browse, const std::string& id) {
    // The ID is looked for in the first cell, so the code column must stay first in the grid. An
    // empty result means not listed, which the delete test relies on.
    for (const TDBGridRow& row : Grid(browse)->Rows())
        if (!row.Cells.empty() && row.Cells[0] == id) return row.Cells;
    return {};
}

// Walks the query in its present order and leaves it at the end, so a caller that needs a certain
// row must move there again.
Strings Descriptions(TQuery& q) {
    Strings out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back(q.FieldByName("DESCRICAO")->AsString());
    return out;
}
} // namespace

TEST_P(CollectionTypesTest, TheGridShowsFiveColumnsWithTheDerivedTexts) {
    // Inserted before the browse opens, so that its query already reads it. Type ZZ and electronic
    // flag 2 are outside the known values, and the bank is left null.
    Exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, COBRANCA_ELETRONICA) "
         "VALUES (50, 'Tipo Desconhecido', 'ZZ', 2)");
    OnBrowse([](TSimulatedUser& browse) {
        EXPECT_EQ(browse.Form().Caption(), "Espécie Cobrança");
        TDBGrid* grid = Grid(browse);
        EXPECT_TRUE(grid->ReadOnly);
        const Strings titles = {"Código", "Descrição", "Tipo", "Banco", "Cobr. Eletrônica"};
        const Strings fields = {"ID_ESPECIE_COBRANCA", "DESCRICAO", "DESCRICAO_TIPO", "CODIGO_BANCO",
                                "DESCRICAO_COBRANCA_ELETRONICA"};
        // Ends the lambda if the count is wrong, before the loop indexes a column that is not
        // there.
        ASSERT_EQ(grid->Columns().Count(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(grid->Columns()[i]->Title.Caption(), titles[i]);
            EXPECT_EQ(grid->Columns()[i]->Title.Alignment, taCenter);
            EXPECT_EQ(grid->Columns()[i]->FieldName, fields[i]);
        }
        EXPECT_EQ(grid->Columns()[1]->Width(), 341);
        EXPECT_EQ(grid->Columns()[2]->Width(), 94);
        EXPECT_EQ(grid->Columns()[4]->Width(), 102);
        EXPECT_TRUE(browse.Find<TSpeedButton>("B_Print")->Enabled());

        EXPECT_EQ(GridRow(browse, "1"), (Strings{"1", "Cobrança Itaú Registrada", "Cobrança", "341", "Sim"}));
        EXPECT_EQ(GridRow(browse, "4"), (Strings{"4", "Carteira Loja", "Carteira", "399", "Não"}));
        EXPECT_EQ(GridRow(browse, "5")[2], "Cheque-Pré");
        EXPECT_EQ(GridRow(browse, "6")[2], "À Vista");
        EXPECT_EQ(GridRow(browse, "7")[2], "Cartão");
        // Any other code reads "Cartão"; an electronic flag other than 0 and 1 reads nothing.
        EXPECT_EQ(GridRow(browse, "50"), (Strings{"50", "Tipo Desconhecido", "Cartão", "", ""}));

        // The amounts are shown with two decimals.
        TQuery& q = Row(browse);
        // DisplayText is compared because it goes through the field's display format, here with a
        // decimal comma. MoveTo has to come first, as the fields show the current row.
        MoveTo(q, 4);
        EXPECT_EQ(q.FieldByName("VALOR_MINIMO")->DisplayText(), "50,00");
        EXPECT_EQ(q.FieldByName("VALOR_MINIMO_PARCELA")->DisplayText(), "30,00");
        MoveTo(q, 7);
        EXPECT_EQ(q.FieldByName("PREC_ACRESC_PRE_AUTORIZADO")->DisplayText(), "10,00");
    });
}

TEST_P(CollectionTypesTest, LookupTextsAreReadAndATypeWithMissingLookupsIsStillListed) {
    OnBrowse([](TSimulatedUser& browse) {
        TQuery& q = Row(browse);
        MoveTo(q, 7);
        EXPECT_EQ(q.FieldByName("NOME_BANCO")->AsString(), "");
        EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_TITULO")->AsString(), "Fatura de Cartão de Crédito");
        EXPECT_EQ(q.FieldByName("DESCRICAO_EMPENHO")->AsString(), "Cartões de Crédito a Receber");
        EXPECT_EQ(q.FieldByName("NOME_INTEGRACAO_API")->AsString(), "PagSul e-Commerce API v2");
        EXPECT_EQ(q.FieldByName("NOME_AUTO_TEXTO_INTEGRACAO")->AsString(),
                  "Pré-autorização de cartão aprovada");
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_CREDENCIADORA")->AsString(),
                  "PagSul Credenciadora de Cartões S.A.");
        EXPECT_EQ(q.FieldByName("CNPJ_CREDENCIADORA")->AsString(), "05.477.126/0001-75");
        EXPECT_EQ(q.FieldByName("CODIGO_CONTA_CONTABIL_CARTAO")->AsString(), "1102002");
        EXPECT_EQ(q.FieldByName("CODIGO_HISTORICO_CARTAO")->AsString(), "101");

        // On row 9 the lookups find nothing, and each text must be a true null, which AsString
        // would not tell from an empty one. The row itself must not drop out, as it would with an
        // inner join to a lookup table.
        MoveTo(q, 9);
        for (const char* name :
             {"DESCRICAO_CARTEIRA", "NOME_BANCO", "DESCRICAO_INSTRUCAO_COBRANCA", "DESCRICAO_ESPECIE_TITULO",
              "DESCRICAO_EMPENHO", "NOME_INTEGRACAO_API", "NOME_AUTO_TEXTO_INTEGRACAO",
              "DESCRICAO_TIPO_INTEGRACAO", "CODIGO_CONTA_CONTABIL_CARTAO", "DESCRICAO_CONTA_CARTAO",
              "CODIGO_HISTORICO_CARTAO", "DESCRICAO_HISTORICO_CARTAO", "RAZAO_SOCIAL_CREDENCIADORA",
              "CNPJ_CREDENCIADORA"})
            EXPECT_TRUE(q.FieldByName(name)->IsNull()) << name;
        EXPECT_EQ(GridRow(browse, "9")[1], "Cartão Convênio (cadastros ausentes)");
    });
}

TEST_P(CollectionTypesTest, ATitleClickSortsTheGridAndASecondOneReversesIt) {
    Strings byDescription;
    {
        // The expected order is read from the database so that its own collation decides where
        // accented letters go; sorting in C++ would compare bytes and could differ.
        TQuery q;
        q.DatabaseName = host->DatabaseName();
        q.SQL.SetText("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO");
        q.Open();
        byDescription = Descriptions(q);
    }
    OnBrowse([&](TSimulatedUser& browse) {
        UserClickGridTitle(Grid(browse), 1);
        EXPECT_EQ(Descriptions(Row(browse)), byDescription);
        UserClickGridTitle(Grid(browse), 1);
        Strings reversed(byDescription.rbegin(), byDescription.rend());
        EXPECT_EQ(Descriptions(Row(browse)), reversed);
    });
}

TEST_P(CollectionTypesTest, DeleteAsksAndRemovesTheRowInItsOwnTransaction) {
    OnBrowse([this](TSimulatedUser& browse) {
        MoveTo(Row(browse), 13);
        // The answer must be set before the click, as the question is asked inside it. With No the
        // row must still be in the table; the same click with Yes then removes it from table and
        // grid.
        screen->AnswerMessage(mrNo);
        browse.Click("B_Exclui");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 13"), 1);

        screen->AnswerMessage(mrYes);
        browse.Click("B_Exclui");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 13"), 0);
        EXPECT_TRUE(GridRow(browse, "13").empty());
        // No transaction may stay open after the delete, or later work on that connection would
        // become part of it.
        EXPECT_FALSE(LibraryDatabase().InTransaction());

        // A type that titles still use is refused by the database: rolled back and still listed.
        screen->WhenModal("F_Erro",
                          [](TCustomForm& dialog) { TSimulatedUser(dialog).Click("SpeedButton1"); });
        // The deleted row was the current one, so the cursor is placed anew for the refused case.
        MoveTo(Row(browse), 1);
        screen->AnswerMessage(mrYes);
        browse.Click("B_Exclui");
        EXPECT_FALSE(LibraryDatabase().InTransaction());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 1"), 1);
        EXPECT_FALSE(GridRow(browse, "1").empty());
    });
    ASSERT_GE(screen->Messages().size(), 2u);
    EXPECT_EQ(screen->Messages()[0].Kind, mtConfirmation);
    EXPECT_EQ(screen->Messages()[0].Text, "Deseja excluir registro?");
    EXPECT_EQ(screen->ModalShows(), (Strings{"F_Especie_Cobranca", "F_Erro"})); // no detail form on screen
}

TEST_P(CollectionTypesTest, ADoubleClickOnTheGridAltersTheRow) {
    std::string shown;
    // Set up before the browse opens, because the double click shows the editor modally and this
    // code runs inside that call. If the editor never opened, shown would stay empty and the last
    // check would fail.
    OnDetail([&](TSimulatedUser& detail) {
        shown = Row(detail).FieldByName("DESCRICAO")->AsString();
        EXPECT_EQ(Row(detail).State(), dsEdit);
        Discard(detail);
    });
    OnBrowse([](TSimulatedUser& browse) {
        MoveTo(Row(browse), 2);
        // RecNo counts from 1 and grid rows from 0: the second record is grid row 1.
        UserDblClickGridRow(Grid(browse), Row(browse).RecNo() - 1);
    });
    EXPECT_EQ(shown, "Cobrança Bradesco");
}

TEST_P(CollectionTypesTest, PrintPreviewsTheListingOfTheGrid) {
    std::vector<std::string> texts;
    std::string caption;
    screen->WhenModal("TQRPreviewForm", [&](TCustomForm& form) {
        // The cast to a reference throws if another kind of form answers to this name.
        auto& preview = dynamic_cast<TQRPreviewForm&>(form);
        caption = form.Caption();
        // The texts are copied from the pages before the button closes the preview, since they are
        // compared only after the browse has ended.
        for (const TReportPage& page : preview.Document().Pages)
            for (const TPlacedItem& item : page.Items)
                if (item.Kind == pkText) texts.push_back(item.Text);
        TSimulatedUser(form).Click("B_Fechar");
    });
    OnBrowse([](TSimulatedUser& browse) { browse.Click("B_Print"); });
    // Matches a whole printed item, so a title joined to other text or cut short would not count.
    auto has = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t) > 0; };
    EXPECT_TRUE(has("Listagem Espécie Cobrança"));
    EXPECT_EQ(caption, "Listagem Espécie Cobrança"); // the preview window's title bar
    for (const char* title : {"Código", "Descrição", "Tipo", "Banco", "Cobr. Eletrônica"})
        EXPECT_TRUE(has(title)) << title;
    // Row 9, whose lookups find nothing, must reach the listing as it reaches the grid.
    EXPECT_TRUE(has("Cartão Convênio (cadastros ausentes)"));
    EXPECT_TRUE(has("Cheque-Pré"));
}
