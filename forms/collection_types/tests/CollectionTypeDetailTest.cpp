// The collection-type editor: its first screen, the type and what follows from it, the lock of
// Alter, the registered-collection panel, the minimum instalment and a save the database refuses.
#include "CollectionTypesFixture.h"
#include "grid/cxRadioGroup.h"
#include "grid/cxSpinEdit.h"
#include "vcl/Button.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include <algorithm>
#include <map>

namespace {
using Strings = std::vector<std::string>;

// Reads the dataset's current row, not the control on the form, so it sees what a save would take.
// Null comes back as "<null>", which keeps it apart from an empty text or a 0. Decimals carry a
// comma: 3.5 reads as "3,5".
std::string Field(TSimulatedUser& detail, const char* name) {
    TField* f = CollectionTypesTest::Row(detail).FieldByName(name);
    return f->IsNull() ? "<null>" : f->AsString();
}

// Gives the lookup's key, such as "15", and not the text it displays, "15 - Boleto Bancário".
std::string MeioShown(TSimulatedUser& detail) {
    return VarToStr(detail.Find<TDBLookupComboBox>("DBLCB_MeioPgtoSefaz")->KeyValue());
}

// Looks the control up as a plain TControl, so one helper serves the radio groups, labels, combos
// and panels of the editor.
bool Shown(TSimulatedUser& detail, const char* name) {
    return detail.Find<TControl>(name)->Visible();
}
} // namespace

TEST_P(CollectionTypesTest, ANewTypeOpensWithItsDefaultsAndIsSavedWithThem) {
    // The sequence's next value, read without taking it: the embedded engine keeps it in a table.
    const std::string next = Value(
        OnServer() ? "SELECT LAST_VALUE + 1 FROM KARVO_FIN.SQ_ESPECIE_COBRANCA"
                   : "SELECT NEXT_VALUE FROM KARVO_SEQUENCE WHERE NAME = 'KARVO_FIN.SQ_ESPECIE_COBRANCA'");
    // Opening the editor on a new row takes the sequence number, so `next` has to be read before
    // this call. The checks in the script run while the form is open; the stored row is looked at
    // after it has closed.
    NewRow([&](TSimulatedUser& detail) {
        EXPECT_EQ(detail.Form().Caption(), "Espécie Cobrança Detalhe");
        EXPECT_EQ(Field(detail, "ID_ESPECIE_COBRANCA"), next);
        // Field name and expected text as Field returns it. The last two are card settings, which
        // stay null and not 0 while the type is not a card.
        const std::pair<const char*, const char*> defaults[] = {{"TIPO", "CO"},
                                                                {"COBRANCA_ELETRONICA", "0"},
                                                                {"PERCENTUAL_MORA_DIARIA", "0"},
                                                                {"VALOR_MINIMO", "0"},
                                                                {"TAXA_ADICIONAL", "0"},
                                                                {"MULTA", "0"},
                                                                {"TIPO_IDENTIFICADOR_BOLETO", "4"},
                                                                {"COBRANCA_REGISTRADA", "1"},
                                                                {"IMPRESSAO_VENCIMENTO_FAT", "O"},
                                                                {"NAO_EMITE_BOLETO_FATURAMENTO", "0"},
                                                                {"FLOATING", "0"},
                                                                {"MEIO_PAGAMENTO_SEFAZ", "15"},
                                                                {"PERMITE_PADRAO", "1"},
                                                                {"VALIDA_MINIMO_PARCELAS", "0"},
                                                                {"VALOR_MINIMO_PARCELA", "0"},
                                                                {"PREC_ACRESC_PRE_AUTORIZADO", "<null>"},
                                                                {"MAXIMO_PARCELAS_CARTAO", "<null>"}};
        // Appending the name makes a failure say which field differs, since many of the expected
        // values are the same "0".
        for (const auto& [name, value] : defaults)
            EXPECT_EQ(Field(detail, name), value) << name;
        // The first screen: "Cobrança", no due-date choice, means of payment 15, minimum instalment off at 0.
        EXPECT_EQ(ActiveName(detail), "DBEdit2");
        EXPECT_EQ(detail.Find<TcxDBRadioGroup>("AdrockDBRadioGroup1")->ItemIndex(), 0);
        EXPECT_FALSE(Shown(detail, "dbrgImpressaoVencto"));
        EXPECT_FALSE(Shown(detail, "lblImpressaoVencto"));
        EXPECT_EQ(MeioShown(detail), "15");
        EXPECT_EQ(detail.Find<TDBLookupComboBox>("DBLCB_MeioPgtoSefaz")->Text(), "15 - Boleto Bancário");
        auto* minimo = detail.Find<TDBEdit>("edtValorMinimoParcela");
        EXPECT_FALSE(minimo->Enabled());
        EXPECT_EQ(minimo->Text(), "0");
        EXPECT_EQ(minimo->Color, clMenu);
        EXPECT_EQ(detail.Find<TLabel>("Label5")->Caption(), "Empenho");
        EXPECT_TRUE(detail.Find<TDBEdit>("dbeDescricaoMeioPagamento")->ReadOnly);
        // Type, species and commitment can be chosen; the card settings cannot.
        for (const char* name : {"AdrockDBRadioGroup1", "DBEdit4", "DBEdit5", "B_Especie", "b_empenho"})
            EXPECT_TRUE(detail.Find<TControl>(name)->Enabled()) << name;
        // Exceptions and the API type belong to cards. The new row starts as "CO", so both are
        // closed until card is chosen.
        EXPECT_FALSE(detail.Find<TButton>("btnExcecao")->Enabled());
        EXPECT_TRUE(detail.Find<TDBEdit>("edtTipoAPI")->ReadOnly);
        EXPECT_FALSE(Shown(detail, "PnlCobrancaSemRegistro"));

        // The description is all that gets typed, so the other columns read back below come from
        // the defaults alone.
        detail.EnterText("DBEdit2", "Boleto Sicredi");
        detail.Click("B_Grava");
    });
    // The row is looked up by the number previewed at the start, which also proves it was saved
    // under that number. The expected text follows the SELECT: type CO, means of payment 15,
    // registered 1, slip identifier 4, due-date print O, then 0, 1, 0 and 0.
    EXPECT_EQ(
        Value("SELECT TIPO || '/' || MEIO_PAGAMENTO_SEFAZ || '/' || COBRANCA_REGISTRADA || '/' || "
              "TIPO_IDENTIFICADOR_BOLETO || '/' || IMPRESSAO_VENCIMENTO_FAT || '/' || FLOATING || '/' || "
              "PERMITE_PADRAO || '/' || VALOR_MINIMO || '/' || MULTA FROM KARVO_FIN.ESPECIE_COBRANCA "
              "WHERE ID_ESPECIE_COBRANCA = " +
              next),
        "CO/15/1/4/O/0/1/0/0");
}

TEST_P(CollectionTypesTest, ASavedTypeIsInTheGridWithItsTextsWithoutAReload) {
    Strings cells;
    // Has to be registered before the browse clicks B_Novo, because that click shows the editor
    // modally and runs this script inside it.
    OnDetail([](TSimulatedUser& detail) {
        detail.EnterText("DBEdit2", "Carteira Nova");
        detail.Choose("AdrockDBRadioGroup1", 1);
        detail.Click("B_Grava");
    });
    OnBrowse([&](TSimulatedUser& browse) {
        // Returns once the editor has closed, so the lines below see the browse as the user finds
        // it after the save, with no refresh asked for.
        browse.Click("B_Novo");
        const std::string id = Row(browse).FieldByName("ID_ESPECIE_COBRANCA")->AsString();
        // The row is found by its id because its position in the grid is not assumed. If it is
        // missing, `cells` stays empty and the size check after the script catches it.
        for (const TDBGridRow& row : browse.Find<TDBGrid>("DBGrid1")->Rows())
            if (row.Cells.at(0) == id) cells = row.Cells;
        EXPECT_EQ(Row(browse).FieldByName("DESCRICAO_TIPO")->AsString(), "Carteira");
    });
    // Asserted outside the scripts so that a failure ends the test before the cells are indexed;
    // inside a lambda it would leave just the lambda.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[1], "Carteira Nova");
    EXPECT_EQ(cells[2], "Carteira");
    EXPECT_EQ(cells[4], "Não");
    // Position 1 of the type group is stored as "CA", and the default means of payment 15 has
    // given way to 05 without the user touching it.
    EXPECT_EQ(
        Value("SELECT TIPO || '/' || MEIO_PAGAMENTO_SEFAZ FROM KARVO_FIN.ESPECIE_COBRANCA WHERE DESCRICAO = "
              "'Carteira Nova'"),
        "CA/05");
}

TEST_P(CollectionTypesTest, TheTypeDecidesAmountsInstalmentsMeansOfPaymentAndCardSettings) {
    NewRow([](TSimulatedUser& detail) {
        // A new row already holds 0 in both amounts. Typing 5 and 2 first is what makes the reset
        // by the card choice visible; without it the two zero checks below would pass even if
        // nothing were reset.
        detail.EnterText("DBEdit7", "5");
        detail.EnterText("DBEdit8", "2");
        detail.Choose("AdrockDBRadioGroup1", 4);
        // Both settings were null on the new row; choosing card fills them with 2 instalments and
        // a surcharge of 10.
        EXPECT_EQ(Field(detail, "MAXIMO_PARCELAS_CARTAO"), "2");
        EXPECT_EQ(Field(detail, "PREC_ACRESC_PRE_AUTORIZADO"), "10");
        EXPECT_EQ(Field(detail, "VALOR_MINIMO"), "0");
        EXPECT_EQ(Field(detail, "TAXA_ADICIONAL"), "0");
        EXPECT_EQ(MeioShown(detail), "03");
        EXPECT_TRUE(Shown(detail, "dbrgImpressaoVencto"));
        EXPECT_TRUE(detail.Find<TButton>("btnExcecao")->Enabled());
        EXPECT_FALSE(detail.Find<TDBEdit>("edtTipoAPI")->ReadOnly);
        EXPECT_FALSE(detail.Find<TcxDBSpinEdit>("edtMaximoParcelas")->Properties().ReadOnly);

        // Leaving card empties the card settings of the working row.
        detail.Choose("AdrockDBRadioGroup1", 1);
        EXPECT_EQ(Field(detail, "MAXIMO_PARCELAS_CARTAO"), "<null>");
        EXPECT_EQ(Field(detail, "PREC_ACRESC_PRE_AUTORIZADO"), "<null>");
        // The means of payment follows each change of type: 03 for card at position 4, 05 for
        // "Carteira" at position 1 and 15 again for "Cobrança" at position 0.
        EXPECT_EQ(MeioShown(detail), "05");
        EXPECT_TRUE(detail.Find<TDBEdit>("edtTipoAPI")->ReadOnly);
        EXPECT_FALSE(detail.Find<TButton>("btnExcecao")->Enabled());
        detail.Choose("AdrockDBRadioGroup1", 0);
        EXPECT_FALSE(Shown(detail, "dbrgImpressaoVencto"));
        EXPECT_EQ(MeioShown(detail), "15");
        // Nothing is saved here, so everything this test checks concerns the working row and the
        // state of the controls.
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, AlterLocksTypeSpeciesAndCommitmentAndKeepsTheStoredAmounts) {
    AlterRow(4, [](TSimulatedUser& detail) {
        // The same five controls that the new-type test expects to be enabled. On a stored row
        // they are locked.
        for (const char* name : {"AdrockDBRadioGroup1", "DBEdit4", "DBEdit5", "B_Especie", "b_empenho"})
            EXPECT_FALSE(detail.Find<TControl>(name)->Enabled()) << name;
        EXPECT_EQ(detail.Find<TDBEdit>("DBEdit4")->Color, clMenu);
        EXPECT_EQ(detail.Find<TDBEdit>("DBEdit5")->Color, clMenu);
        EXPECT_TRUE(Shown(detail, "dbrgImpressaoVencto"));
        EXPECT_EQ(MeioShown(detail), "05");
        // Showing a stored "Carteira" keeps its bank and its amounts.
        EXPECT_EQ(Field(detail, "CODIGO_BANCO"), "399");
        EXPECT_EQ(Field(detail, "VALOR_MINIMO"), "50");
        // A click of the due-date choice does not reset them either.
        detail.Choose("dbrgImpressaoVencto", 1);
        // Choosing a type on a new row resets the amounts to 0. The due-date group is a different
        // choice, so 50 and 3,5 must survive both the opening of the form and this click.
        EXPECT_EQ(Field(detail, "VALOR_MINIMO"), "50");
        EXPECT_EQ(Field(detail, "TAXA_ADICIONAL"), "3,5");
        detail.Click("B_Grava");
    });
    // The amounts are joined to text by the database, which writes the decimal point, hence 3.5
    // here against the 3,5 that the field gives above. Position 1 of the due-date group is stored
    // as "O".
    EXPECT_EQ(Value("SELECT VALOR_MINIMO || '/' || TAXA_ADICIONAL || '/' || IMPRESSAO_VENCIMENTO_FAT FROM "
                    "KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 4"),
              "50/3.5/O");

    // Another type loses its bank in the working row only: the bank is never written.
    AlterRow(1, [](TSimulatedUser& detail) {
        // The stored bank is 341, yet the open form holds null. The query after the save shows 341
        // still in the table, so the emptied field must stay out of the update.
        EXPECT_EQ(Field(detail, "CODIGO_BANCO"), "<null>");
        EXPECT_FALSE(Shown(detail, "PnlCobrancaSemRegistro"));
        detail.Click("B_Grava");
    });
    EXPECT_EQ(Value("SELECT CODIGO_BANCO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 1"),
              "341");

    // Null amounts are stored as 0 on alteration.
    AlterRow(13, [](TSimulatedUser& detail) {
        // The fields are cleared directly on the working row, past the edits, so that the save
        // itself meets real nulls and has to turn them into 0.
        Row(detail).FieldByName("VALOR_MINIMO")->Clear();
        Row(detail).FieldByName("MULTA")->Clear();
        detail.Click("B_Grava");
    });
    EXPECT_EQ(Value("SELECT VALOR_MINIMO || '/' || MULTA FROM KARVO_FIN.ESPECIE_COBRANCA WHERE "
                    "ID_ESPECIE_COBRANCA = 13"),
              "0/0");
}

// The slip identifier's combo stays hidden and disabled with its caption, even on the shown panel.
TEST_P(CollectionTypesTest, TheSlipIdentifierComboIsAlwaysHiddenWithItsCaption) {
    // Row 12 is one whose panel is visible. On a row with a hidden panel, a hidden combo would
    // prove little.
    AlterRow(12, [](TSimulatedUser& detail) {
        ASSERT_TRUE(Shown(detail, "PnlCobrancaSemRegistro"));
        auto* combo = detail.Find<TDBComboBox>("DBComboBox1");
        EXPECT_FALSE(combo->Visible());
        EXPECT_FALSE(combo->Enabled());
        // The list needs its own parentheses: the macro would otherwise take the comma between the
        // braces as the start of another argument.
        EXPECT_EQ(combo->Items().ToVector(), (Strings{"4", "5"}));
        EXPECT_EQ(combo->DataField(), "TIPO_IDENTIFICADOR_BOLETO");
        auto* caption = detail.Find<TLabel>("lblTipoIdentificacaoBoleto");
        EXPECT_EQ(caption->Caption(), "Tipo Identificação Boleto");
        // The caption is tied to the combo and shares its parent, so the two belong together and
        // have to be hidden together.
        EXPECT_EQ(caption->FocusControl(), combo);
        EXPECT_EQ(caption->Parent(), combo->Parent());
        EXPECT_FALSE(caption->Visible());
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, TheRegisteredCollectionChoiceIsForWalletsOnBanks341And399Only) {
    // A stored row and whether the registered-collection panel is expected on it.
    struct Case {
        int id;
        bool shown;
    };
    int hiddenHeight = 0, hiddenGroup = 0;
    std::map<int, std::pair<int, int>> heights; // form and group heights per row
    // Row 4 is a wallet on bank 399 and shows the panel. Row 1 has 341 stored but is not a wallet,
    // so the bank alone is not enough. Row 13 supplies the sizes without the panel that the others
    // are measured against.
    for (const Case& c : {Case{13, false}, Case{12, true}, Case{4, true}, Case{1, false}}) {
        // Names the row in each failure, as the checks below are the same for all four.
        SCOPED_TRACE(c.id);
        AlterRow(c.id, [&](TSimulatedUser& detail) {
            EXPECT_EQ(Shown(detail, "PnlCobrancaSemRegistro"), c.shown);
            EXPECT_FALSE(Shown(detail, "DBComboBox1"));
            // Taken before any choice is made, so the comparison further down is with the height
            // the form opened at.
            heights[c.id] = {detail.Form().ClientHeight(),
                             detail.Find<TControl>("GroupBox1")->ClientHeight()};
            if (c.shown) {
                // Choosing again never grows the form twice.
                detail.Choose("cxDBRadioGroup2", 1);
                detail.Choose("cxDBRadioGroup2", 0);
                // The panel's growth must be applied once per opening and not again at each
                // choice. If the form opened at 534, it has to be 534 still after both choices.
                EXPECT_EQ(detail.Form().ClientHeight(), heights[c.id].first);
            }
            Discard(detail);
        });
    }
    // Read after the loop, when the four entries are present. Going through `heights` with an
    // absent key would silently add a pair of zeros.
    hiddenHeight = heights[13].first;
    hiddenGroup = heights[13].second;
    const int panel = 34;
    // The group and the form grow by the same 34, so the room made inside the group is also made
    // around it. With a form of 500 and a group of 400 without the panel, 534 and 434 are expected
    // with it.
    EXPECT_EQ(heights[12], std::make_pair(hiddenHeight + panel, hiddenGroup + panel));
    EXPECT_EQ(heights[4], heights[12]);
    EXPECT_EQ(heights[1], heights[13]);
}

TEST_P(CollectionTypesTest, UncheckingTheMinimumInstalmentStoresZero) {
    // Row 4 has the check on when it opens, as asserted first, so the single click below unchecks
    // it.
    AlterRow(4, [](TSimulatedUser& detail) {
        auto* minimo = detail.Find<TDBEdit>("edtValorMinimoParcela");
        EXPECT_TRUE(detail.Find<TDBCheckBox>("cbValidaValorMinimoParcela")->Checked());
        EXPECT_TRUE(minimo->Enabled());
        EXPECT_EQ(minimo->Color, clWindow);
        detail.Click("cbValidaValorMinimoParcela");
        EXPECT_FALSE(minimo->Enabled());
        // The edit shows 0 at once, before the save; the query below then confirms that both the
        // flag and the amount reached the table as 0.
        EXPECT_EQ(minimo->Text(), "0");
        detail.Click("B_Grava");
    });
    EXPECT_EQ(
        Value("SELECT VALIDA_MINIMO_PARCELAS || '/' || VALOR_MINIMO_PARCELA FROM KARVO_FIN.ESPECIE_COBRANCA "
              "WHERE ID_ESPECIE_COBRANCA = 4"),
        "0/0");
}

TEST_P(CollectionTypesTest, ACardTypeWithoutSurchargeShowsTenAtOnce) {
    AlterRow(14, [](TSimulatedUser& detail) {
        // The 10 is there as soon as the stored card opens, with no choice of type made by the
        // user.
        EXPECT_EQ(Field(detail, "PREC_ACRESC_PRE_AUTORIZADO"), "10");
        EXPECT_TRUE(detail.Find<TButton>("btnExcecao")->Enabled());
        Discard(detail);
    });
    AlterRow(8, [](TSimulatedUser& detail) {
        // A surcharge of 0 counts as a value of its own and is not replaced by 10.
        EXPECT_EQ(Field(detail, "PREC_ACRESC_PRE_AUTORIZADO"), "0");
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, TheMeansOfPaymentDescriptionIsEditableOnlyWithCode99) {
    AlterRow(11, [](TSimulatedUser& detail) {
        // The pointer is kept for both halves of the test: the form stays open and the same edit
        // changes state when the code does.
        auto* descricao = detail.Find<TDBEdit>("dbeDescricaoMeioPagamento");
        EXPECT_EQ(MeioShown(detail), "99");
        EXPECT_FALSE(descricao->ReadOnly);
        EXPECT_EQ(descricao->Color, clWhite);
        EXPECT_EQ(descricao->CharCase, ecUpperCase);
        // Takes the first entry of the list, which moves the code away from 99 and must close the
        // description at once, with no save or change of focus.
        detail.Choose("DBLCB_MeioPgtoSefaz", 0);
        EXPECT_TRUE(descricao->ReadOnly);
        EXPECT_FALSE(descricao->TabStop);
        EXPECT_EQ(descricao->Color, clMenu);
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, TheSpeciesLookupFillsTheCodeAndItsDescription) {
    // Registered before the editor opens, since F3 shows the lookup modally and nothing after the
    // key press would run until something closes it.
    screen->WhenModal("F_PesquisaGlobal", [](TCustomForm& lookup) {
        auto* grid = TSimulatedUser(lookup).Find<TDBGrid>("DBGrid1");
        int row = 0;
        // Walks the grid to find the row's position by its text, so the test does not depend on
        // how the lookup is sorted.
        for (const TDBGridRow& r : grid->Rows()) {
            if (r.Cells.at(0) == "Recibo") break;
            ++row;
        }
        // The double click accepts the row and closes the lookup, handing its code and description
        // to the editor.
        UserDblClickGridRow(grid, row);
    });
    NewRow([](TSimulatedUser& detail) {
        detail.Focus("DBEdit4").Press(VK_F3);
        EXPECT_EQ(Field(detail, "SEQUENCIAL_ESPECIE_TITULO"), "6");
        EXPECT_EQ(Field(detail, "DESCRICAO_ESPECIE_TITULO"), "Recibo");
        // A code that does not exist leaves the description empty, without a message.
        detail.EnterText("DBEdit4", "77");
        // Moving the focus makes the user leave the code's edit; the description is looked up
        // again on that exit. The earlier "Recibo" must not remain beside code 77.
        detail.Focus("DBEdit2");
        EXPECT_EQ(Field(detail, "DESCRICAO_ESPECIE_TITULO"), "<null>");
        Discard(detail);
    });
    EXPECT_EQ(LastNotice(), nullptr);
    // The exact list also proves that the unknown code 77 did not open the lookup a second time.
    EXPECT_EQ(screen->ModalShows(),
              (Strings{"F_Especie_Cobranca", "F_Especie_Cobranca_Detalhe", "F_PesquisaGlobal"}));
}

TEST_P(CollectionTypesTest, ASaveTheDatabaseRefusesIsRolledBackWithTheFormStillOpen) {
    int errors = 0;
    // The refused save shows this dialog modally. The script counts it and closes it, otherwise
    // the click on B_Grava could not return.
    screen->WhenModal("F_Erro", [&](TCustomForm& dialog) {
        ++errors;
        TSimulatedUser(dialog).Click("SpeedButton1");
    });
    const int before = Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA");
    NewRow([&](TSimulatedUser& detail) {
        // No description: the table refuses the row.
        detail.EnterText("DBEdit7", "12");
        // Returns after the error dialog has been dismissed, so the checks below describe what the
        // user is left with.
        detail.Click("B_Grava");
        EXPECT_TRUE(detail.Form().Visible());
        // The failed save must not leave its transaction open, or later work on the same
        // connection would join it.
        EXPECT_FALSE(LibraryDatabase().InTransaction());
        // Either state will do: what matters is that the row is still being edited, so the user
        // can correct it and save again.
        EXPECT_TRUE(Row(detail).State() == dsInsert || Row(detail).State() == dsEdit);
        EXPECT_EQ(Field(detail, "VALOR_MINIMO"), "12");
        // The typed 12 has to survive in the field and in the edit, so the rollback touches the
        // database and not the work on screen.
        EXPECT_EQ(detail.Find<TDBEdit>("DBEdit7")->Text(), "12");
        Discard(detail);
    });
    // One refusal, one dialog: neither a repeated message nor a silent failure would pass.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA"), before);
}

TEST_P(CollectionTypesTest, TheCommitmentLookupOffersOnlyAnalyticAccountsWithTheUnifiedChart) {
    // One list of codes per lookup shown, in the order of the loop: first with the setting at 0,
    // then at 1.
    std::vector<Strings> offered;
    screen->WhenModal("F_PesquisaGlobal", [&](TCustomForm& lookup) {
        auto* grid = TSimulatedUser(lookup).Find<TDBGrid>("DBGrid1");
        Strings codes;
        for (const TDBGridRow& r : grid->Rows())
            codes.push_back(r.Cells.at(1));
        // Sorting the codes makes the comparison independent of the grid's order.
        std::sort(codes.begin(), codes.end());
        offered.push_back(codes);
        // Any account will do, as the test checks just that a code and a description arrive in the
        // row.
        UserDblClickGridRow(grid, 0);
    });
    for (int chart : {0, 1}) {
        // Set before the editor is opened, so that the new form and its lookup work under the
        // changed setting.
        Exec("UPDATE KARVO.CONFIG_KARVO SET PLANO_CONTAS_UNIFICADO = " + std::to_string(chart));
        NewRow([](TSimulatedUser& detail) {
            detail.Click("b_empenho");
            EXPECT_NE(Field(detail, "CODIGO_EMPENHO"), "<null>");
            EXPECT_NE(Field(detail, "DESCRICAO_EMPENHO"), "<null>");
            Discard(detail);
        });
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (Strings{"1101", "1101001", "1102002", "1102003", "5001", "5003"}));
    // With the setting at 1, 1101, 5001 and 5003 drop out of the six codes and three remain.
    EXPECT_EQ(offered[1], (Strings{"1101001", "1102002", "1102003"}));
}
