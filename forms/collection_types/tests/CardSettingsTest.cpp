// The card settings of the collection-type editor: the exit checks of the four codes, their lookups
// (F3 and the buttons), the group following the type, the instalment spinner's bounds and a type
// that leaves card.
#include "CollectionTypesFixture.h"
#include "grid/cxSpinEdit.h"
#include "vcl/Button.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Keys.h"
#include "vcl/SpeedButton.h"
#include <map>

namespace {
using Strings = std::vector<std::string>;

// Reads a column of the editor's current row. A null comes back as "<null>", because AsString
// alone would turn it into an empty text and the tests could not tell a cleared column from a
// blank one.
std::string Field(TSimulatedUser& detail, const char* name) {
    TField* f = CollectionTypesTest::Row(detail).FieldByName(name);
    return f->IsNull() ? "<null>" : f->AsString();
}

} // namespace

TEST_P(CollectionTypesTest, EachCardCodeIsCheckedOnExitAndItsTextShownBeside) {
    // One code typed into one edit, with what its exit check must leave in the row and say to the
    // user. An empty typed text stands for erasing the code.
    struct Case {
        const char* edit;
        const char* typed;
        std::map<std::string, std::string> shown; // columns beside the code after the exit
        std::string warning;                      // empty: accepted
    };
    const std::vector<Case> cases = {
        {"edtTipoAPI",
         "3",
         {{"RAZAO_SOCIAL_CREDENCIADORA", "Cirro Pagamentos S.A."},
          {"CNPJ_CREDENCIADORA", "03.880.492/0001-45"}},
         ""},
        {"edtTipoAPI",
         "99",
         {{"RAZAO_SOCIAL_CREDENCIADORA", "<null>"}, {"CNPJ_CREDENCIADORA", "<null>"}},
         "Tipo API não localizada. Por favor verifique."},
        {"edtTipoAPI", "", {{"RAZAO_SOCIAL_CREDENCIADORA", "<null>"}, {"CNPJ_CREDENCIADORA", "<null>"}}, ""},
        {"edtAPI", "2", {{"NOME_INTEGRACAO_API", "Rede Planalto Gateway"}}, ""},
        {"edtAPI", "77", {{"NOME_INTEGRACAO_API", "<null>"}}, "API não localizada. Por favor verifique."},
        {"edtAutoTextoEmailNotificacao",
         "5",
         {{"NOME_AUTO_TEXTO_INTEGRACAO", "Captura de pré-autorização realizada"}},
         ""},
        // Auto text 3 exists, for the collection notices: refused like a missing one.
        {"edtAutoTextoEmailNotificacao",
         "3",
         {{"NOME_AUTO_TEXTO_INTEGRACAO", "<null>"}},
         "Auto Texto não localizado. Por favor verifique."},
        {"edtHistoricoTituloCartao",
         "120",
         {{"DESCRICAO_HISTORICO_CARTAO", "Recebimento de título em cartão de débito"}},
         ""},
        // An unknown history code only empties its description: the save refuses it.
        {"edtHistoricoTituloCartao", "999", {{"DESCRICAO_HISTORICO_CARTAO", "<null>"}}, ""},
        {"edtHistoricoTituloCartao", "", {{"DESCRICAO_HISTORICO_CARTAO", "<null>"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        // Without this the warning of the case before, such as that of API type 99, would still be
        // the last notice when the next case expects none.
        screen->ClearRecords();
        std::string focused;
        AlterRow(7, [&](TSimulatedUser& detail) {
            detail.EnterText(c.edit, c.typed);
            if (!*c.typed) detail.Press(VK_DELETE); // the selected code is erased
            // The check runs when the focus leaves the code, so the columns and the focus are
            // worth reading only after this move.
            detail.Focus("DBEdit2");
            focused = ActiveName(detail);
            for (const auto& [column, value] : c.shown)
                EXPECT_EQ(Field(detail, column.c_str()), value) << column;
            Discard(detail);
        });
        const TRecordedMessage* notice = LastNotice();
        if (c.warning.empty()) {
            EXPECT_EQ(notice, nullptr);
            EXPECT_EQ(focused, "DBEdit2");
        } else {
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->Text, c.warning);
            EXPECT_EQ(notice->Kind, mtWarning);
            EXPECT_EQ(focused, c.edit); // the focus stays on the code until it is corrected
        }
    }
}

TEST_P(CollectionTypesTest, TheCardLookupsFillTheCodesThroughF3AndTheButtons) {
    // Gets one list of offered codes per answered lookup, in the order they open: 0 for the
    // acquirer, 1 for the API, 2 for the auto text, 3 for the history.
    std::vector<Strings> offered;
    NewRow([&](TSimulatedUser& detail) {
        detail.Choose("AdrockDBRadioGroup1", 4);
        // The answer is prepared before the key is pressed: the lookup is modal, so Press does not
        // return until it has been closed.
        PickInLookup(offered, "2");
        detail.Focus("edtTipoAPI").Press(VK_F3);
        EXPECT_EQ(Field(detail, "TIPO_INTEGRACAO_API"), "2");
        EXPECT_EQ(Field(detail, "RAZAO_SOCIAL_CREDENCIADORA"), "Rede Planalto Meios de Pagamento Ltda");
        EXPECT_EQ(Field(detail, "CNPJ_CREDENCIADORA"), "07.193.441/0001-04");

        // The pick is by code, not by position: 3 is the first entry of the list offered here, 3,
        // 4, 1, 2, and ID 3 is what reaches the row.
        PickInLookup(offered, "3");
        detail.Click("btnAPI");
        EXPECT_EQ(Field(detail, "ID_INTEGRACAO_API"), "3");
        EXPECT_EQ(Field(detail, "NOME_INTEGRACAO_API"), "Cirro Connect");
        EXPECT_EQ(ActiveName(detail), "edtAPI");

        PickInLookup(offered, "2");
        detail.Focus("edtAutoTextoEmailNotificacao").Press(VK_F3);
        EXPECT_EQ(Field(detail, "NOME_AUTO_TEXTO_INTEGRACAO"), "Pré-autorização de cartão recusada");

        PickInLookup(offered, "101");
        detail.Click("btnHistoricoTituloCartao");
        EXPECT_EQ(Field(detail, "CODIGO_HISTORICO_CARTAO"), "101");
        EXPECT_EQ(Field(detail, "DESCRICAO_HISTORICO_CARTAO"), "Recebimento de título em cartão de crédito");

        // A cancelled lookup changes nothing.
        screen->WhenModal("F_PesquisaGlobal",
                          [](TCustomForm& lookup) { TSimulatedUser(lookup).Click("B_Cancela"); });
        // This lookup is answered by the cancel handler, not by PickInLookup, so it adds no list
        // to offered, and the 2 picked at the start must still be in the row.
        detail.Click("btnTipoAPI");
        EXPECT_EQ(Field(detail, "TIPO_INTEGRACAO_API"), "2");
        Discard(detail);
    });
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], (Strings{"1", "2", "3", "4"})); // acquirers by code
    EXPECT_EQ(offered[1], (Strings{"3", "4", "1", "2"})); // APIs by name
    EXPECT_EQ(offered[2], (Strings{"5", "1", "2"}));      // auto texts of the card notices only, by name
    EXPECT_EQ(offered[3].size(), 5u);                     // every history
}

TEST_P(CollectionTypesTest, TheCardGroupIsOpenOnlyForCardTypes) {
    // Cobrança, Carteira, Cheque-Pré, À Vista, Cartão.
    const std::map<int, bool> types = {{1, false}, {4, false}, {5, false}, {6, false}, {7, true}};
    for (const auto& [id, card] : types) {
        SCOPED_TRACE(id);
        screen->ClearRecords();
        // The copy of card is needed because, before C++20, a lambda cannot capture a structured
        // binding through its default capture.
        AlterRow(id, [&, card = card](TSimulatedUser& detail) {
            EXPECT_EQ(detail.Find<TButton>("btnExcecao")->Enabled(), card);
            for (const char* name : {"edtTipoAPI", "edtAPI", "edtAcrescimoPreAutorizacao",
                                     "edtAutoTextoEmailNotificacao", "edtHistoricoTituloCartao"}) {
                EXPECT_EQ(detail.Find<TDBEdit>(name)->ReadOnly, !card) << name;
                EXPECT_EQ(detail.Find<TDBEdit>(name)->Color, card ? clWindow : clBtnFace) << name;
            }
            for (const char* name :
                 {"btnTipoAPI", "btnAPI", "btnAutoTextoEmailNotificacao", "btnHistoricoTituloCartao"})
                EXPECT_EQ(detail.Find<TSpeedButton>(name)->Enabled(), card) << name;
            EXPECT_EQ(detail.Find<TcxDBSpinEdit>("edtMaximoParcelas")->Properties().ReadOnly, !card);
            // F3 on a locked code opens nothing; the history lookup opens whenever the row is edited.
            detail.Focus("edtTipoAPI").Press(VK_F3);
            if (!card) {
                // The two forms shown so far lead to the editor; a lookup opened by F3 would make
                // three. The count starts afresh for each type because the records are cleared
                // above.
                EXPECT_EQ(screen->ModalShows().size(), 2u);
                screen->WhenModal("F_PesquisaGlobal",
                                  [](TCustomForm& lookup) { TSimulatedUser(lookup).Click("B_Cancela"); });
                detail.Focus("edtHistoricoTituloCartao").Press(VK_F3);
                EXPECT_EQ(screen->ModalShows().back(), "F_PesquisaGlobal");
            }
            Discard(detail);
        });
    }
}

TEST_P(CollectionTypesTest, TheInstalmentSpinnerStaysBetweenOneAndTwelve) {
    // Each tuple is a row, the key pressed twice and the value that must remain: row 7 must end at
    // 12 after Up, row 8 at 1 after Down, neither passing its bound nor wrapping round to the
    // other.
    for (const auto& [id, key, kept] : {std::tuple{7, VK_UP, "12"}, std::tuple{8, VK_DOWN, "1"}}) {
        SCOPED_TRACE(id);
        AlterRow(id, [&, key = key, kept = kept](TSimulatedUser& detail) {
            detail.Focus("edtMaximoParcelas").Press(key).Press(key);
            EXPECT_EQ(Field(detail, "MAXIMO_PARCELAS_CARTAO"), kept);
            Discard(detail);
        });
    }
}

// Leaving card stores nulls in the card columns; the accounting history key stays as stored.
TEST_P(CollectionTypesTest, ATypeThatLeavesCardIsSavedWithoutItsCardSettings) {
    NewRow([](TSimulatedUser& detail) {
        // The type needs a description and an API before B_Adiciona, which saves it: the save of a
        // card type without an API is refused.
        detail.EnterText("DBEdit2", "Era Cartão");
        detail.Choose("AdrockDBRadioGroup1", 4);
        detail.EnterText("edtTipoAPI", "1");
        detail.EnterText("edtAPI", "1");
        detail.EnterText("edtAutoTextoEmailNotificacao", "1");
        // The edit takes the history's code, 120, while the row keeps its key, which is the 5
        // expected further down.
        detail.EnterText("edtHistoricoTituloCartao", "120");
        // The accounts' button saves the card type first (deriving its history key) and keeps it open.
        detail.Click("B_Adiciona");
        detail.Choose("AdrockDBRadioGroup1", 1);
        // The card columns are emptied as soon as the type changes, before the save; the history
        // key is expected to survive that step as well as the save.
        EXPECT_EQ(Field(detail, "TIPO_INTEGRACAO_API"), "<null>");
        EXPECT_EQ(Field(detail, "HISTORICO_CONTABIL_CARTAO"), "5");
        detail.Click("B_Grava");
    });
    // NVL2 gives v for a column with a value and n for a null, so nnnnn means that the five card
    // columns were emptied. CA is the code stored for choice 1, and 5 the history key kept. The
    // row is found by its description, as its ID is not known here.
    EXPECT_EQ(
        Value("SELECT TIPO || '/' || NVL2(TIPO_INTEGRACAO_API, 'v', 'n') || NVL2(ID_INTEGRACAO_API, 'v', "
              "'n') || "
              "NVL2(PREC_ACRESC_PRE_AUTORIZADO, 'v', 'n') || NVL2(ID_AUTO_TEXTO_INTEGRACAO, 'v', 'n') || "
              "NVL2(MAXIMO_PARCELAS_CARTAO, 'v', 'n') || '/' || HISTORICO_CONTABIL_CARTAO FROM "
              "KARVO_FIN.ESPECIE_COBRANCA WHERE DESCRICAO = 'Era Cartão'"),
        "CA/nnnnn/5");
}
