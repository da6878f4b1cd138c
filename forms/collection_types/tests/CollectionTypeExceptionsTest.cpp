// The surcharge exceptions by product line, as a user reaches them from a card type's editor: the
// bounds of the surcharge, the duplicate line, the line code's exit and lookup, alteration from the
// grid with the line locked, the view-only lock, deleting, and an exception of a never-saved type.
#include "CollectionTypesFixture.h"
#include "grid/cxGridTableView.h"
#include "vcl/Button.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBText.h"
#include "vcl/Keys.h"
#include "vcl/SpeedButton.h"
#include <algorithm>

namespace {
using Strings = std::vector<std::string>;

// The names serve two purposes: scripts are attached to forms by them, and the recorded sequence
// of modal forms is compared with them.
const char* const kList = "F_Especie_Cobranca_Excecao";
const char* const kEditor = "F_Especie_Cobranca_Excecao_Detalhe";
const char* const kPrompt = "Dados alterados. Deseja gravar o registro?";

// Exceptions of type 7 in the demo data: lines 10 (5.50) and 30 (12.00).
const int kCartao = 7;

// The view is fetched anew by name at each use, so no pointer to it outlives the list form it
// belongs to.
TcxGridDBTableView* View(TSimulatedUser& list) {
    return list.Find<TcxGridDBTableView>("grdExcecaoLinhaProdutoTB");
}

// The grid's rows as drawn: code, line, surcharge.
std::vector<Strings> Rows(TSimulatedUser& list) {
    std::vector<Strings> rows;
    // Cells come as the grid formats them, with two decimals: a surcharge of 5.5 reads "5,50" here
    // but "5,5" from Stored.
    for (const TcxGridDrawRow& row : View(list)->DrawRows())
        rows.push_back(row.Cells);
    return rows;
}

// Reads the field behind a data-bound text. A text without a field and a field that is null both
// give "<null>".
std::string Shown(TSimulatedUser& editor, const char* name) {
    const TField* field = editor.Find<TDBText>(name)->Field();
    return field && !field->IsNull() ? field->AsString() : "<null>";
}
} // namespace

// Adds the two exception forms to the path of the base fixture. WithList opens the type's editor
// and clicks btnExcecao, which shows the list and runs its script; a click there shows the
// exception's editor and runs the OnEditor script. The forms are modal and nested, so a script has
// to be registered before the click that shows its form.
class CollectionTypeExceptionsTest : public CollectionTypesTest {
  protected:
    // What the user does on every list and every editor shown from now on.
    void OnList(TScript script) { When(kList, std::move(script)); }
    // Tests call this again to change what the next editor does; they count on the script
    // registered last being the one that runs.
    void OnEditor(TScript script) { When(kEditor, std::move(script)); }
    void When(const char* form, TScript script) {
        // The script is captured by value because it runs when the form is shown, long after this
        // method has returned.
        screen->WhenModal(form, [script](TCustomForm& shown) {
            TSimulatedUser user(shown);
            script(user);
        });
    }

    // Opens the exceptions of type `id` from its editor; the editor is left without saving.
    void WithList(int id, TScript script) {
        // Wraps the test's script so that the list is closed at the end, which lets the click on
        // btnExcecao below return.
        OnList([script](TSimulatedUser& list) {
            script(list);
            // A script may have closed the list itself, as one does with B_Grava, so B_Sair is
            // clicked just when the list is still open.
            if (list.Form().Visible()) list.Click("B_Sair");
        });
        AlterRow(id, [](TSimulatedUser& detail) {
            detail.Click("btnExcecao");
            // The type's own changes are dropped on purpose: whatever exception is found in the
            // table later was written by its own editor.
            Discard(detail);
        });
    }

    // Leaves a refused editor, discarding what was typed.
    void LeaveRefused(TSimulatedUser& editor) {
        // The answer has to be prepared before the click, since the question comes up during it.
        // No leaves the editor without another attempt to save.
        screen->AnswerMessage(mrNo);
        editor.Click("B_Sair");
    }

    std::string Stored(const std::string& codigoLinha, int id = kCartao) {
        return Value("SELECT ECL.PERC_ACRESC_PRE_AUTORIZADO FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL, "
                     "KARVO_VEN.LINHA L WHERE ECL.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND "
                     "ECL.ID_ESPECIE_COBRANCA = " +
                     std::to_string(id) + " AND L.CODIGO_LINHA = " + codigoLinha);
    }
};
// GoogleTest instantiates by suite class, so this derived suite needs its own line; what is
// declared for the base class does not cover it.
INSTANTIATE_FOR_EACH_ENGINE(CollectionTypeExceptionsTest);

TEST_P(CollectionTypeExceptionsTest, TheListShowsTheTypesExceptionsReadOnly) {
    WithList(kCartao, [](TSimulatedUser& list) {
        EXPECT_EQ(list.Form().Caption(), "Exceções por Linha de Produto");
        EXPECT_EQ(Rows(list),
                  (std::vector<Strings>{{"10", "Fertilizantes", "5,50"}, {"30", "Sementes", "12,00"}}));
        TcxGridDBTableView* view = View(list);
        // Joined by "or", so one option left on is enough to fail: changes go through the buttons
        // and the editor, not through the cells.
        EXPECT_FALSE(view->OptionsData.Editing || view->OptionsData.Inserting || view->OptionsData.Deleting);
        EXPECT_FALSE(view->OptionsView.GroupByBox);
        EXPECT_TRUE(view->OptionsView.ColumnAutoWidth);
        ASSERT_NE(view->Styles.StyleSheet(), nullptr);
        EXPECT_EQ(view->Styles.StyleSheet()->Caption, "Windows Standard");
        EXPECT_FALSE(list.Find<TSpeedButton>("B_Novo")->Visible());
        EXPECT_EQ(list.Find<TSpeedButton>("b_AlteraExcecao")->Hint, "Alterar  Exceção");
        EXPECT_EQ(list.Find<TSpeedButton>("b_ExcluiExcecao")->Hint, "Excluir  Exceção");
        // Save of the list only closes it.
        list.Click("B_Grava");
        // With the form already closed here, WithList skips its own click on B_Sair.
        EXPECT_FALSE(list.Form().Visible());
    });
    WithList(8, [](TSimulatedUser& list) {
        EXPECT_EQ(Rows(list), (std::vector<Strings>{{"20", "Defensivos Agrícolas", "3,00"}}));
    });
}

TEST_P(CollectionTypeExceptionsTest, TheSurchargeMustBeAboveZeroAndAtMostOneHundred) {
    struct Case {
        const char* linha;
        const char* typed; // nullptr: the new exception's own 0
        const char* refusal;
        const char* stored;
    };
    const Case cases[] = {
        {"20", nullptr, "É obrigatório informar o Acréscimo Pré-Autorização maior que zero!", "<none>"},
        {"20", "0,01", nullptr, "0,01"},
        {"40", "100", nullptr, "100"},
        {"50", "100,01",
         "Percentual de Acréscimo Pré-Autorização maior que 100%! Por favor Verifique, percentual precisa "
         "estar "
         "entre 1 e 100%.",
         "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linha + std::string(" ") + (c.typed ? c.typed : "-"));
        // Clears the records of the previous case, so the notice read below can come just from
        // this one.
        screen->ClearRecords();
        OnEditor([&](TSimulatedUser& editor) {
            EXPECT_EQ(CollectionTypesTest::ActiveName(editor), "edtLinhaProduto");
            // The new exception starts at 0,00. The case without typed text saves exactly that and
            // has to be refused.
            EXPECT_EQ(editor.Find<TDBEdit>("edtAcrescimoPreAutorizacao")->Text(), "0,00");
            editor.EnterText("edtLinhaProduto", c.linha);
            if (c.typed) editor.EnterText("edtAcrescimoPreAutorizacao", c.typed);
            editor.Click("B_Grava");
            // An accepted save closes the editor, so there is no notice to check and nothing left
            // to leave.
            if (!c.refusal) return;
            ASSERT_NE(LastNotice(), nullptr);
            EXPECT_EQ(LastNotice()->Text, c.refusal);
            EXPECT_EQ(LastNotice()->Kind, mtError);
            EXPECT_TRUE(editor.Form().Visible());
            // The focus goes back to the value that was refused, although the user started on the
            // line's code.
            EXPECT_EQ(CollectionTypesTest::ActiveName(editor), "edtAcrescimoPreAutorizacao");
            LeaveRefused(editor);
        });
        WithList(kCartao, [](TSimulatedUser& list) { list.Click("b_IncluiExcecao"); });
        // Read after the list and the type's editor have closed, so it shows what the exception's
        // editor itself wrote or did not write.
        EXPECT_EQ(Stored(c.linha), c.stored);
    }
}

TEST_P(CollectionTypeExceptionsTest, ALineTwiceIsRefusedWhileAlteringItsOwnSurchargePasses) {
    OnEditor([&](TSimulatedUser& editor) {
        editor.EnterText("edtLinhaProduto", "10");
        editor.EnterText("edtAcrescimoPreAutorizacao", "7");
        editor.Click("B_Grava");
        EXPECT_EQ(LastNotice()->Text, "Já existe essa mesma Linha de Produto Cadastrada para esse Espécie!");
        LeaveRefused(editor);
    });
    WithList(kCartao, [](TSimulatedUser& list) { list.Click("b_IncluiExcecao"); });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA WHERE ID_ESPECIE_COBRANCA = 7"),
              2);

    // The same line on another type is no duplicate.
    OnEditor([](TSimulatedUser& editor) {
        editor.EnterText("edtLinhaProduto", "10");
        editor.EnterText("edtAcrescimoPreAutorizacao", "4");
        editor.Click("B_Grava");
    });
    WithList(8, [](TSimulatedUser& list) { list.Click("b_IncluiExcecao"); });
    EXPECT_EQ(Stored("10", 8), "4");

    // A double click alters the row: its line is locked, its surcharge passes the duplicate check.
    OnEditor([](TSimulatedUser& editor) {
        auto* linha = editor.Find<TDBEdit>("edtLinhaProduto");
        EXPECT_EQ(linha->Text(), "10");
        // The line identifies the exception, so alteration leaves it fixed and opens the surcharge
        // alone.
        EXPECT_TRUE(linha->ReadOnly);
        EXPECT_FALSE(linha->TabStop);
        EXPECT_EQ(linha->Color, clMenu);
        EXPECT_FALSE(editor.Find<TSpeedButton>("B_Linha")->Enabled());
        editor.Focus("edtLinhaProduto").Press(VK_F3); // no lookup: the button is disabled
        editor.EnterText("edtAcrescimoPreAutorizacao", "8,25");
        editor.Click("B_Grava");
    });
    // The two earlier openings are dropped from the record, so the sequence compared at the end
    // belongs to the double click alone.
    screen->ClearRecords();
    WithList(kCartao, [](TSimulatedUser& list) {
        View(list)->UserDblClickRecord(0, View(list)->Columns(1));
        // Read inside the list's script, after the editor has closed: the grid must show the new
        // value without being reopened.
        EXPECT_EQ(Rows(list).at(0), (Strings{"10", "Fertilizantes", "8,25"}));
    });
    EXPECT_EQ(Stored("10"), "8,25");
    // No lookup appears in the sequence, which confirms that F3 on the locked line did nothing.
    EXPECT_EQ(screen->ModalShows(),
              (Strings{"F_Especie_Cobranca", "F_Especie_Cobranca_Detalhe", kList, kEditor}));
}

TEST_P(CollectionTypeExceptionsTest, TheLineCodesExitAndLookupFillTheDescription) {
    // The product lines have their own lookup form, with the description in the second column,
    // hence the search in cell 1.
    screen->WhenModal("F_PesquisaGlobal5", [](TCustomForm& lookup) {
        auto* grid = TSimulatedUser(lookup).Find<TDBGrid>("DBGrid1");
        int row = 0;
        for (const TDBGridRow& r : grid->Rows()) {
            if (r.Cells.at(1) == "Nutrição Animal") break;
            ++row;
        }
        UserDblClickGridRow(grid, row);
    });
    OnEditor([&](TSimulatedUser& editor) {
        const TDBEdit* linha = editor.Find<TDBEdit>("edtLinhaProduto");
        EXPECT_FALSE(linha->ReadOnly);
        EXPECT_EQ(linha->Color, clWhite);
        editor.EnterText("edtLinhaProduto", "30");
        // The description is filled when the code's edit is left, so each code typed below is
        // followed by a move to the surcharge.
        editor.Focus("edtAcrescimoPreAutorizacao");
        EXPECT_EQ(Shown(editor, "txtDescricaoLinhaProduto"), "Sementes");
        // An unknown code leaves the description as it was; "0" clears it and the line's key.
        editor.EnterText("edtLinhaProduto", "99");
        editor.Focus("edtAcrescimoPreAutorizacao");
        // "Sementes" belongs to 30, the last code that was found; 99 has not replaced it. This is
        // why the save has to check the code itself and cannot rely on the description shown.
        EXPECT_EQ(Shown(editor, "txtDescricaoLinhaProduto"), "Sementes");
        editor.EnterText("edtLinhaProduto", "0");
        editor.Focus("edtAcrescimoPreAutorizacao");
        EXPECT_EQ(Shown(editor, "txtDescricaoLinhaProduto"), "<null>");
        // The unknown code is refused at save.
        editor.EnterText("edtLinhaProduto", "99");
        editor.EnterText("edtAcrescimoPreAutorizacao", "5");
        editor.Click("B_Grava");
        EXPECT_EQ(LastNotice()->Text,
                  "Linha de Produto inválida! É necessário configurá-la no cadastro de Linha de Produto!");
        EXPECT_TRUE(editor.Form().Visible());
        // F3 offers the product lines and takes the chosen one with its description.
        editor.Focus("edtLinhaProduto").Press(VK_F3);
        // The lookup's choice replaces the refused 99 with 40, and the focus stays on the code.
        EXPECT_EQ(linha->Text(), "40");
        EXPECT_EQ(Shown(editor, "txtDescricaoLinhaProduto"), "Nutrição Animal");
        EXPECT_EQ(CollectionTypesTest::ActiveName(editor), "edtLinhaProduto");
        editor.Click("B_Grava");
        EXPECT_FALSE(editor.Form().Visible());
    });
    screen->ClearRecords();
    const int before = Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA");
    WithList(kCartao, [](TSimulatedUser& list) {
        list.Click("b_IncluiExcecao");
        EXPECT_EQ(Rows(list).size(), 3u);
    });
    EXPECT_EQ(Stored("40"), "5");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA"), before + 1);
}

TEST_P(CollectionTypeExceptionsTest, AnExceptionIsWrittenByItsEditorAloneAndFoundAfterReopening) {
    OnEditor([](TSimulatedUser& editor) {
        editor.EnterText("edtLinhaProduto", "50");
        editor.EnterText("edtAcrescimoPreAutorizacao", "7,5");
        editor.Click("B_Grava");
    });
    // The type's editor is left without saving: the exception is already written.
    WithList(kCartao, [](TSimulatedUser& list) { list.Click("b_IncluiExcecao"); });
    EXPECT_EQ(Stored("50"), "7,5");
    // Opens the list a second time, so the row comes from the table and not from what the first
    // list had in memory.
    WithList(kCartao, [this](TSimulatedUser& list) {
        EXPECT_EQ(Rows(list).at(2), (Strings{"50", "Peças e Implementos", "7,50"}));
        // Deleting asks first; No keeps the row, Yes removes it.
        View(list)->UserClickRecord(2, {});
        // Queued before the click, because the question is asked while the click is being handled.
        screen->AnswerMessage(mrNo);
        list.Click("b_ExcluiExcecao");
        EXPECT_EQ(Rows(list).size(), 3u);
        screen->AnswerMessage(mrYes);
        // The record picked earlier is still the selected one after the No, so the same click can
        // delete it now without choosing it again.
        list.Click("b_ExcluiExcecao");
        EXPECT_EQ(screen->Messages().back().Text, "Deseja excluir registro?");
        EXPECT_EQ(Rows(list).size(), 2u);
    });
    EXPECT_EQ(Stored("50"), "<none>");
    // The neighbouring exception is untouched, so the deletion hit the selected row and not the
    // whole type.
    EXPECT_EQ(Stored("10"), "5,5");
}

TEST_P(CollectionTypeExceptionsTest, UnderTheViewOnlyLockTheExceptionsCanOnlyBeSeen) {
    Exec(
        "BEGIN KARVO.PKG_KARVO.SET_USUARIO('FATURISTA'); KARVO.PKG_KARVO.SET_TELA('ESPECIE_COBRANCA'); END;");
    // Registered directly and not through WithList, so this script has to close the list itself.
    // The type's editor is opened separately below to check its own lock.
    OnList([](TSimulatedUser& list) {
        for (const char* name : {"b_IncluiExcecao", "b_AlteraExcecao", "b_ExcluiExcecao"})
            EXPECT_FALSE(list.Find<TSpeedButton>(name)->Enabled()) << name;
        // The lock takes away the changes and not the view: both exceptions are still listed.
        EXPECT_EQ(Rows(list).size(), 2u);
        // A double click does not open the editor either (it has no script here).
        View(list)->UserDblClickRecord(0, View(list)->Columns(0));
        list.Click("B_Sair");
    });
    AlterRow(kCartao, [](TSimulatedUser& detail) {
        EXPECT_FALSE(detail.Find<TSpeedButton>("B_Grava")->Enabled());
        detail.Click("btnExcecao");
        detail.Click("B_Sair");
    });
    // The list is the last form shown. The exception's editor is absent, which proves that the
    // double click opened nothing.
    EXPECT_EQ(screen->ModalShows(), (Strings{"F_Especie_Cobranca", "F_Especie_Cobranca_Detalhe", kList}));

    // With update right the same list offers the three buttons.
    Exec("BEGIN KARVO.PKG_KARVO.SET_USUARIO('ADMIN'); END;");
    // The user was changed just before, and the form is opened anew to pick up the right; WithList
    // also puts a new script in place of the one for the locked list.
    WithList(kCartao, [](TSimulatedUser& list) {
        for (const char* name : {"b_IncluiExcecao", "b_AlteraExcecao", "b_ExcluiExcecao"})
            EXPECT_TRUE(list.Find<TSpeedButton>(name)->Enabled()) << name;
    });
}

// A never-saved type is saved, with its own rules, before its first exception is written.
TEST_P(CollectionTypeExceptionsTest, TheFirstExceptionOfANewTypeSavesTheTypeFirst) {
    const int types = Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA");
    // Filled inside the editor's script and used after it has closed, to find the type and its
    // exception in the table.
    std::string id;
    OnEditor([](TSimulatedUser& editor) {
        editor.EnterText("edtLinhaProduto", "20");
        editor.EnterText("edtAcrescimoPreAutorizacao", "2");
        editor.Click("B_Grava");
    });
    // WithList would alter an existing row, so the list's script is registered on its own here and
    // the type is opened with NewRow.
    OnList([](TSimulatedUser& list) {
        EXPECT_TRUE(Rows(list).empty()); // not the exceptions of every type
        list.Click("b_IncluiExcecao");
        list.Click("B_Sair");
    });
    NewRow([&](TSimulatedUser& detail) {
        id = Row(detail).FieldByName("ID_ESPECIE_COBRANCA")->AsString();
        detail.EnterText("DBEdit2", "Cartão Novo");
        // Position 4 is card, which enables btnExcecao; on the default type the button could not
        // be clicked.
        detail.Choose("AdrockDBRadioGroup1", 4);
        // Without its acquirer the type's save is refused: no exception, nothing written.
        detail.Click("btnExcecao");
        EXPECT_EQ(LastNotice()->Text,
                  "Para Espécie de Cobrança \"Cartão\", é obrigatório informar o Tipo API!");
        // Still an insert: the refused save has not stored the type, and the list was not opened.
        EXPECT_EQ(Row(detail).State(), dsInsert);
        // The first entry names std::pair so that the element type can be deduced; the other
        // entries follow it. The values go straight into the working row, as the test is about the
        // save and not about the controls.
        for (const auto& [field, value] : {std::pair{"TIPO_INTEGRACAO_API", "1"},
                                           {"ID_INTEGRACAO_API", "1"},
                                           {"ID_AUTO_TEXTO_INTEGRACAO", "1"},
                                           {"CODIGO_HISTORICO_CARTAO", "101"}})
            Row(detail).FieldByName(field)->SetAsString(value);
        detail.Click("btnExcecao");
        // The state tells that the type is now a stored row: the click saved it before showing the
        // list, and it was reopened for editing.
        EXPECT_EQ(Row(detail).State(), dsEdit);
        Discard(detail);
    });
    // One more type although the editor was left by Discard, since the type had already been
    // written by the second click on btnExcecao.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA"), types + 1);
    EXPECT_EQ(Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = " + id),
              "Cartão Novo");
    EXPECT_EQ(Stored("20", std::stoi(id)), "2");
    // btnExcecao was clicked twice but the editor opened once, so the refused attempt never got as
    // far as adding an exception.
    EXPECT_EQ(std::count(screen->ModalShows().begin(), screen->ModalShows().end(), kEditor), 1);
}
