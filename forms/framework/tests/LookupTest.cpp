// The lookup dialogs and the multi-select lookup over the fixture table KARVO.TESTE_PESQUISA, with
// the scripted screen as the user.
#include "TestForms.h"
#include "forms/framework/U_PesquisaGlobal.h"
#include "forms/framework/U_PesquisaGlobal5Report.h"
#include "forms/framework/U_PesquisaGlobal_Sql.h"
#include "grid/cxGrid.h"
#include "grid/cxGridUserInput.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Create.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace {
// The lookups number columns from 1, so with this statement 1 is CODIGO, 2 is NOME and 3 is ATIVO.
const char* const kTabela = "SELECT CODIGO, NOME, ATIVO FROM KARVO.TESTE_PESQUISA";
const char* const kFaltaSituacao = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";
using Strings = std::vector<std::string>;
// What Table() returns for the rows inserted in SetUp. Tests compare against it to show that a
// dialog changed nothing in the database.
const Strings kRows = {"1 ANA 1", "2 BRUNO 1", "3 D'AVILA 1", "4 JOÃO 0", "5 ANABELA 0"};

class Lookup : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The quotes make the dotted name a single identifier. The rows are chosen for the tests:
        // ANA and ANABELA share a prefix, D'AVILA has an apostrophe, JOÃO an accent, and the last
        // two are inactive.
        Exec("CREATE TABLE \"KARVO.TESTE_PESQUISA\" (CODIGO NUMBER(5) NOT NULL PRIMARY KEY, "
             "NOME VARCHAR2(40), ATIVO NUMBER(1))");
        for (const char* row :
             {"1, 'ANA', 1", "2, 'BRUNO', 1", "3, 'D''AVILA', 1", "4, 'JOÃO', 0", "5, 'ANABELA', 0"})
            Exec(std::string("INSERT INTO KARVO.TESTE_PESQUISA (CODIGO, NOME, ATIVO) VALUES (") + row + ")");
    }
    // The table's rows as "CODIGO NOME ATIVO".
    Strings Table() {
        // Uses a query of its own, so it sees the stored rows and not what a dialog holds in its
        // dataset.
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText(
            "SELECT CODIGO || ' ' || NOME || ' ' || ATIVO FROM KARVO.TESTE_PESQUISA ORDER BY CODIGO");
        q.Open();
        Strings rows;
        for (; !q.Eof(); q.Next())
            rows.push_back(q.Fields()[0]->AsString());
        return rows;
    }
    // The values of a column of the open dataset, in order.
    static std::vector<std::string> Values(TDataSet& ds, const char* field = "NOME") {
        std::vector<std::string> values;
        // Reading the values moves the cursor, so the place is kept and restored at the end;
        // otherwise a later OK would return a different row. An empty dataset has no row to mark,
        // so the bookmark is neither taken nor used.
        const TBookmark at = ds.IsEmpty() ? TBookmark{} : ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next())
            values.push_back(ds.FieldByName(field)->AsString());
        if (!values.empty()) ds.GotoBookmark(at);
        return values;
    }
};

// The fifth variant's search, as the user types it: word, then Enter.
void Find5(TF_PesquisaGlobal5& f, const std::string& word) {
    // Enter in the word field starts the search. With exactly one hit the dialog also closes, so
    // callers that go on using it must search for a word with no hit or several.
    TSimulatedUser(f).EnterText("Word_Search", word).Press(VK_RETURN);
}
} // namespace

TEST(LookupPredicate, TheWordIsBoundWithTheOperatorsWildcards) {
    struct Case {
        const char *operador, *valor, *sql, *bound;
    };
    // The word goes into the bound value and never into the SQL text, so an apostrophe needs no
    // doubling. The wildcards are added to the value too: " an " is trimmed and becomes %an%,
    // while the comparison operators bind the word without wildcards.
    const Case cases[] = {
        {"Contendo", " an ", "LIKE :PALAVRA_PESQUISA ", "%an%"},
        {"Iniciado", "an", "LIKE :PALAVRA_PESQUISA ", "an%"},
        {"Finalizado", "an", "LIKE :PALAVRA_PESQUISA ", "%an"},
        {"=", "D'AVILA", "= :PALAVRA_PESQUISA ", "D'AVILA"},
        {"<>", "x' OR '1'='1", "<> :PALAVRA_PESQUISA ", "x' OR '1'='1"},
        {">=", "", ">= :PALAVRA_PESQUISA ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operador);
        const TPredicado p = Predicado(c.operador, c.valor);
        EXPECT_EQ(p.Sql, c.sql);
        EXPECT_EQ(p.Valor, c.bound);
    }
}

// The first variant

TEST_F(Lookup, FirstVariantReturnsTheChosenColumnAndKeepsTheRowForGetResults) {
    // One instance serves both calls of Open below, since the second part checks what the form
    // keeps from the first.
    auto* f = NewComponent<TF_PesquisaGlobal>(app.get());
    EXPECT_EQ(f->Name(), "F_PesquisaGlobal");
    EXPECT_EQ(f->Caption(), "Pesquisa ");
    EXPECT_EQ(f->ClientWidth(), 426);
    EXPECT_EQ(f->ClientHeight(), 336);
    EXPECT_EQ(f->Word_Search->Text(), "%");
    // This variant takes a statement that already has the :WordSearch parameter. It compares with
    // UPPER(NOME), which works because the dialog upper-cases the word: "ana" is bound as ANA%.
    f->Query->SQL.SetText(std::string(kTabela) + " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
    f->ResultField = 2;
    f->WordSearch = true;
    Strings seen;
    screen.WhenModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& d) {
        EXPECT_EQ(d.ActiveControl(), d.Word_Search);
        EXPECT_TRUE(d.Pesquisar1->Enabled());
        EXPECT_EQ(d.Word_Search->Text(), ""); // emptied at show: every non-null value
        EXPECT_EQ(Values(*d.Query).size(), 5u);
        TSimulatedUser u(d);
        // The spaces around the word are dropped. The contents mode finds it anywhere in the name,
        // hence both ANA and ANABELA.
        u.EnterText("Word_Search", " ana ").Press(VK_RETURN); // Conteúdo
        seen = Values(*d.Query);
        EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
        u.Click("RadioButton2").Click("B_Pesquisa");
        EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), "ANA%");
        // The ending mode binds %ANA, which ANABELA does not match, so one row remains and the
        // double click below confirms it.
        u.Click("RadioButton3").Click("B_Pesquisa");
        EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), "%ANA");
        EXPECT_EQ(Values(*d.Query), (Strings{"ANA"}));
        UserDblClickGridRow(d.DBGrid1, 0);
    });
    EXPECT_EQ(f->Open().AsString(), "ANA");
    EXPECT_EQ(seen, (Strings{"ANA", "ANABELA"}));
    EXPECT_FALSE(f->Query->Active());
    // The query is closed by now, so these values come from a copy of the confirmed row. Columns
    // count from 1 in the order CODIGO, NOME, ATIVO, and 4 lies past the end.
    EXPECT_EQ(f->GetResults(1).AsInteger(), 1);
    EXPECT_EQ(f->GetResults(3).AsInteger(), 1);
    EXPECT_THROW(f->GetResults(4), EListError);

    // Cancel: null, and the last confirmed row stays; without the search the panel is hidden.
    f->WordSearch = false;
    f->Query->SQL.SetText(kTabela);
    screen.WhenModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [](TF_PesquisaGlobal& d) {
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        TSimulatedUser(d).Click("B_Cancela");
    });
    // Acts like a caller that writes to its field only when the result is not null, so a cancelled
    // lookup leaves the field as it was.
    std::string callerField = "unchanged";
    const Variant cancelled = f->Open();
    if (!cancelled.IsNull()) callerField = cancelled.AsString();
    EXPECT_TRUE(cancelled.IsNull());
    EXPECT_EQ(callerField, "unchanged");
    EXPECT_EQ(f->GetResults(2).AsString(), "ANA");
    EXPECT_FALSE(f->Query->Active());
}

TEST_F(Lookup, FirstVariantTitleSortTogglesAndDropsAnOrderingOnTheSameColumn) {
    auto* f = NewComponent<TF_PesquisaGlobal>(app.get());
    f->Query->SQL.SetText(std::string(kTabela) + " WHERE UPPER(NOME) LIKE :WordSearch\nORDER BY \"NOME\"");
    f->WordSearch = true;
    std::vector<Strings> orders;
    std::string sql;
    screen.WhenModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& d) {
        TSimulatedUser(d).EnterText("Word_Search", "a").Press(VK_RETURN);
        orders.push_back(Values(*d.Query));
        // The statement starts out ordered by NOME. The first click on that title removes the
        // ordering, the second sorts ascending and the third descending.
        for (int click = 0; click < 3; ++click) {
            UserClickGridTitle(d.DBGrid1, 1);
            orders.push_back(Values(*d.Query));
            // Taken after the first click alone, when the statement should have no ordering left;
            // later clicks add one again.
            if (click == 0) sql = d.Query->SQL.Text();
        }
        EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), "%A%"); // given back after each sort
        TSimulatedUser(d).Click("B_Cancela");
    });
    f->Open();
    // The statement is put together again when the ordering is dropped, which is why the expected
    // text has a lower-case "where" after two spaces in place of the original keyword.
    EXPECT_EQ(sql, std::string(kTabela) + "  where UPPER(NOME) LIKE :WordSearch\r\n");
    EXPECT_EQ(orders, (std::vector<Strings>{{"ANA", "ANABELA", "D'AVILA"},
                                            {"ANA", "D'AVILA", "ANABELA"},    // no ordering
                                            {"ANA", "ANABELA", "D'AVILA"},    // ascending
                                            {"D'AVILA", "ANABELA", "ANA"}})); // descending
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(Lookup, FirstVariantTitleSortThatFailsRestoresTheStatement) {
    auto* f = NewComponent<TF_PesquisaGlobal>(app.get());
    // The first "order by" belongs to the inner statement: the sorted text misses its parenthesis.
    const std::string original =
        "SELECT CODIGO, NOME FROM KARVO.TESTE_PESQUISA WHERE CODIGO IN (SELECT CODIGO "
        "FROM KARVO.TESTE_PESQUISA WHERE ATIVO = 1 ORDER BY CODIGO)";
    f->Query->SQL.SetText(original);
    screen.WhenModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& d) {
        // The sort cuts the statement at its first "order by", which lies inside the parentheses,
        // so the new text cannot be run. The dialog must then show one error and reopen the old
        // statement with its 3 active rows.
        UserClickGridTitle(d.DBGrid1, 1);
        // Text() ends each line with a line break, so the restored one-line statement reads back
        // with "\r\n" added.
        EXPECT_EQ(d.Query->SQL.Text(), original + "\r\n");
        EXPECT_TRUE(d.Query->Active());
        EXPECT_EQ(Values(*d.Query).size(), 3u);
        TSimulatedUser(d).Click("B_OK");
    });
    // ResultField is not set in this test, and the result is then the first column, CODIGO.
    EXPECT_EQ(f->Open().AsInteger(), 1);
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_EQ(screen.Messages()[0].Text, "Erro no filtro!");
    EXPECT_EQ(screen.Messages()[0].Kind, mtError);
}

// The second variant

TEST_F(Lookup, SecondVariantWrapsTheStatementAndReplacesItsWhereLine) {
    auto* f = NewComponent<TF_PesquisaGlobal2>(app.get());
    EXPECT_EQ(f->ClientWidth(), 705);
    EXPECT_EQ(f->ClientHeight(), 440);
    EXPECT_TRUE(f->KeyPreview);
    EXPECT_EQ(f->ComboBox2->Items().CommaText(), "Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>");
    Strings lines;
    Strings found, sorted;
    screen.WhenModal<TF_PesquisaGlobal2>("F_PesquisaGlobal2", [&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(d.ActiveControl(), d.Word_Search);
        EXPECT_EQ(d.ComboBox1->Items().CommaText(), "CODIGO,NOME,ATIVO");
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        TSimulatedUser u(d);
        // Searches twice on purpose: the second condition has to replace the first, which the
        // comparison of the statement's lines below shows by holding a single WHERE line.
        u.EnterText("Word_Search", "x").Press(VK_RETURN);
        u.EnterText("Word_Search", "an").Press(VK_RETURN); // upper case: "AN"
        found = Values(*d.Query);
        UserClickGridTitle(d.DBGrid1, 0);
        // The second title click replaces the ordering by CODIGO, so only NOME is left in the
        // ORDER BY line.
        UserClickGridTitle(d.DBGrid1, 1);
        sorted = Values(*d.Query);
        lines = d.Query->SQL.ToVector();
        // Rows count from 0, so this is ANABELA, whose CODIGO is the 5 that Open returns.
        UserClickGridRow(d.DBGrid1, 1);
        u.Press(VK_RETURN); // Enter in the grid is OK
    });
    // The numbers are the result column, the default search column and the default operator, all
    // counted from 1: CODIGO is returned, NOME is searched, and operator 1 is "Contendo" in this
    // variant's list.
    EXPECT_EQ(f->Open(kTabela, 1, 2, 1, pgWordSearch).AsInteger(), 5); // ANABELA, sorted by name
    EXPECT_EQ(found, (Strings{"ANA", "ANABELA"}));
    EXPECT_EQ(sorted, (Strings{"ANA", "ANABELA"}));
    EXPECT_EQ(lines, (Strings{"SELECT * FROM (", kTabela, ")", "/* Clausula WHERE */",
                              "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA ", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""}));
    EXPECT_FALSE(f->Query->Active());
}

TEST_F(Lookup, SecondVariantWithoutTheSearchKeepsTheUsersChoicesForTheNextCall) {
    auto* f = NewComponent<TF_PesquisaGlobal2>(app.get());
    screen.WhenModal<TF_PesquisaGlobal2>("F_PesquisaGlobal2", [&](TF_PesquisaGlobal2& d) {
        // Entry 3 counts from 0 in the operator list and is "=". Both choices are made before a
        // cancel, so they are kept even though the call returned nothing.
        TSimulatedUser(d).Click("RadioIdentico").Choose("ComboBox2", 3).Click("B_Cancela");
    });
    EXPECT_TRUE(f->Open(kTabela, 2, 2, 1, pgWordSearch).IsNull());
    screen.WhenModal<TF_PesquisaGlobal2>("F_PesquisaGlobal2", [&](TF_PesquisaGlobal2& d) {
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(d.B_Pesquisa->Visible());
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        EXPECT_TRUE(d.RadioIdentico->Checked());
        EXPECT_EQ(d.ComboBox2->Text(), "="); // not set by a call without the search
        TSimulatedUser(d).Click("B_Cancela");
    });
    EXPECT_TRUE(f->Open(kTabela, 2, 1, 1, pgSingle).IsNull());
}

// The fifth variant

TEST_F(Lookup, FifthVariantClosesOnASingleHitAndStaysOpenOtherwise) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    EXPECT_EQ(f->ClientWidth(), 540);
    EXPECT_EQ(f->ClientHeight(), 438);
    EXPECT_EQ(f->ComboBox2->Items().CommaText(), "Iniciado,Finalizado,Contendo,=,<,<=,>,>=,<>");
    EXPECT_FALSE(f->B_Localiza->Enabled());
    EXPECT_EQ(f->B_Localiza->Hint, "Localiza um registro");
    EXPECT_EQ(f->B_OK->Width, 65);
    EXPECT_EQ(f->B_OK->Height, 26);

    // One hit: the dialog closes with it.
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ActiveControl(), d.Word_Search);
        // No click follows, because "bru" matches BRUNO alone and the dialog closes by itself.
        Find5(d, "bru");
    });
    // Operator 1 is "Iniciado" here, because this variant lists its operators in another order
    // than the second one. The same number means "Contendo" there.
    EXPECT_EQ(f->Open(kTabela, 2, 2, 1, pgWordSearch, "").AsString(), "BRUNO");

    // Two hits: open on the first; none: open on an empty list.
    Strings two;
    bool emptyAfterNone = false;
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Word_Search->Text(), "bru"); // kept from the last call
        EXPECT_TRUE(d.B_Localiza->Enabled());
        // The empty result comes first and the dialog must stay usable after it, so that the next
        // search can still find two rows.
        Find5(d, "zzz");
        emptyAfterNone = d.Query->Active() && d.Query->IsEmpty();
        Find5(d, "ana");
        two = Values(*d.Query);
        EXPECT_EQ(d.Query->RecNo(), 1);
        TSimulatedUser(d).Click("B_OK");
    });
    EXPECT_EQ(f->Open(kTabela, 2, 2, 1, pgWordSearch, "NOME").AsString(), "ANA");
    EXPECT_TRUE(emptyAfterNone);
    EXPECT_EQ(two, (Strings{"ANA", "ANABELA"}));
}

TEST_F(Lookup, FifthVariantKeepsOneWhereLineThroughSearchesAndSorts) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    Strings lines, rows;
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& d) {
        TSimulatedUser u(d);
        // Entry 2, counted from 0, is chosen after the call has set its own default, so it
        // replaces the "Iniciado" asked for by operator 1.
        u.Choose("ComboBox2", 2); // Contendo
        // Both words have several hits, "o" finding BRUNO and JOÃO, so the dialog stays open for
        // the second search and the sort.
        Find5(d, "o");
        Find5(d, "a");
        UserClickGridTitle(d.DBGrid1, 0);
        rows = Values(*d.Query);
        lines = d.Query->SQL.ToVector();
        u.Click("B_Cancela");
    });
    EXPECT_TRUE(f->Open(kTabela, 1, 2, 1, pgWordSearch, " NOME ").IsNull());
    EXPECT_EQ(lines, (Strings{"SELECT * FROM (", kTabela, ")", "/* Clausula WHERE */",
                              "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA ", "/* Clausula ORDER BY */",
                              "ORDER BY \"CODIGO\""}));
    // These are the names with a plain A, in CODIGO order 1, 3, 5. JOÃO is not among them, since
    // its accented letter does not match.
    EXPECT_EQ(rows, (Strings{"ANA", "D'AVILA", "ANABELA"}));
    EXPECT_FALSE(f->Query->Active());
}

TEST_F(Lookup, TheSearchWordIsAValueAndNeverPartOfTheStatement) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    struct Case {
        const char* word;
        int operador; // entry of ComboBox2
        Strings rows;
    };
    // If a word were pasted into the statement, its apostrophe would end the literal, and the rest
    // would widen the search or run as SQL. Bound as a value, it is compared as plain text, so it
    // finds D'AVILA or nothing.
    const Case cases[] = {
        {"d'a", 2, {"D'AVILA"}},
        {"D'AVILA", 3, {"D'AVILA"}},
        {"X' OR '1'='1", 2, {}},
        {"%' OR NOME LIKE '%", 2, {}},
        {"'; DELETE FROM KARVO.TESTE_PESQUISA; --", 2, {}},
        {"') OR 1=1 --", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Strings rows, lines;
        screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& d) {
            TSimulatedUser(d).Choose("ComboBox2", c.operador);
            TSimulatedUser(d).EnterText("Word_Search", c.word).Click("B_Localiza");
            rows = Values(*d.Query);
            lines = d.Query->SQL.ToVector();
            // The two words that match D'AVILA have one hit, and the dialog is then already
            // closing with its result. Cancel is for the other words, which leave it open.
            if (d.ModalResult() == mrNone) TSimulatedUser(d).Click("B_Cancela");
        });
        f->Open(kTabela, 2, 2, 1, pgWordSearch, "");
        EXPECT_EQ(rows, c.rows);
        // Neither the base statement nor the lines added by the dialog contain an apostrophe, so
        // one found here would have come from the word.
        for (const std::string& line : lines)
            EXPECT_EQ(line.find('\''), std::string::npos) << line;
    }
    EXPECT_EQ(Table(), kRows);
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(Lookup, CaseModesCompareTheWordWithTheColumnConverted) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    struct Case {
        const char *radio, *word, *where;
        Strings rows;
    };
    // The word and the column must be converted the same way to match. In upper-case mode "joão"
    // becomes JOãO and misses JOÃO, while "jo" avoids the accent; in lower-case mode the column
    // becomes joão and matches; in identical mode neither side is converted.
    const Case cases[] = {
        // Only a to z are upper-cased in the word; the database upper-cases the column's accents.
        {"RadioMaiuscula", "joão", "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA ", {}},
        {"RadioMaiuscula", "jo", "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA ", {"JOÃO"}},
        {"RadioMaiuscula", "JOÃO", "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA ", {"JOÃO"}},
        {"RadioMinuscula", "joão", "WHERE Lower(\"NOME\") LIKE :PALAVRA_PESQUISA ", {"JOÃO"}},
        {"RadioIdentico", "joão", "WHERE \"NOME\" LIKE :PALAVRA_PESQUISA ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio) + " " + c.word);
        Strings rows;
        std::string where;
        screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& d) {
            TSimulatedUser(d).Click(c.radio).Choose("ComboBox2", 2);
            Find5(d, c.word);
            rows = Values(*d.Query);
            where = d.Query->SQL[4];
            // "jo" and its like leave a single hit, which has already set the modal result; a
            // search without hits leaves the dialog to be cancelled.
            if (d.ModalResult() == mrNone) TSimulatedUser(d).Click("B_Cancela");
        });
        f->Open(kTabela, 2, 2, 1, pgWordSearch, "");
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(where, c.where);
    }
}

TEST_F(Lookup, FifthVariantNeverListsRowId) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ComboBox1->Items().IndexOf("ROWID"), -1);
        EXPECT_EQ(d.ComboBox1->Items().CommaText(), "NOME,CODIGO");
        // The call asks for default column 3. Positions still count ROWID as column 1, so 3 is
        // CODIGO although the box has only two entries.
        EXPECT_EQ(d.ComboBox1->Text(), "CODIGO");
        for (int i = 0; i < 2; ++i) {
            const auto rows = d.DBGrid1->Rows();
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0].Cells.size(), 2u); // NOME and CODIGO
            // Sorting opens the query again, which could bring the hidden column back. The second
            // round of the loop checks the grid after that.
            UserClickGridTitle(d.DBGrid1, 0);    // reopened: still hidden
        }
        // Entry 0 is NOME, as ROWID is not in the box. Operator 3 of the call is "Contendo", so
        // "ana" finds two rows and the dialog stays open.
        TSimulatedUser(d).Choose("ComboBox1", 0);
        Find5(d, "ana");
        ASSERT_EQ(d.DBGrid1->Rows().size(), 2u);
        EXPECT_EQ(d.DBGrid1->Rows()[0].Cells, (Strings{"ANA", "1"}));
        TSimulatedUser(d).Click("B_Cancela");
    });
    f->Open("SELECT ROWID, NOME, CODIGO FROM KARVO.TESTE_PESQUISA", 2, 3, 3, pgWordSearch, "");
}

TEST_F(Lookup, FifthVariantWithoutTheSearchFocusesTheGrid) {
    auto* f = NewComponent<TF_PesquisaGlobal5>(app.get());
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5",
                                         [](TF_PesquisaGlobal5& d) { TSimulatedUser(d).Click("B_Cancela"); });
    // This first call shows the search panel with the focus on the word. The second one, on the
    // same form, must hide the panel again and move the focus to the grid.
    f->Open(kTabela, 2, 2, 1, pgWordSearch, "");
    screen.WhenModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(d.B_Localiza->Visible());
        // Row 2 counts from 0 and is the third row, D'AVILA; a double click confirms it as OK
        // would.
        UserDblClickGridRow(d.DBGrid1, 2);
    });
    EXPECT_EQ(f->Open(kTabela, 2, 2, 1, pgSingle, "").AsString(), "D'AVILA");
    EXPECT_TRUE(screen.Messages().empty());
}

// The multi-select lookup

namespace {
class MultiLookup : public Lookup {
  protected:
    // The base SetUp goes first because it creates the table and provides the application that
    // owns the form.
    void SetUp() override {
        Lookup::SetUp();
        f = NewComponent<TF_PesquisaGlobal5Report>(app.get());
    }
    // The drawn names (second visible cell) and text colours of the rows.
    std::vector<std::pair<std::string, TColor>> Drawn(int nameCell) const {
        // nameCell counts the visible cells of a row, so it depends on which columns are shown.
        // The colour is read from the first cell and stands for the row.
        std::vector<std::pair<std::string, TColor>> drawn;
        for (const auto& row : f->cxGrid1DBTableView1->DrawRows())
            drawn.emplace_back(row.Cells.at(static_cast<size_t>(nameCell)), row.Styles.at(0).TextColor);
        return drawn;
    }
    // Tells a null list, which a cancelled call returns, from an empty one, which means a
    // confirmed call with nothing ticked.
    static std::vector<std::string> List(const std::unique_ptr<TStringList>& list) {
        return list ? list->ToVector() : Strings{"<no list>"};
    }
    TF_PesquisaGlobal5Report* f = nullptr;
};
} // namespace

TEST_F(MultiLookup, AnActiveColumnShowsTheBoxesAndStartsWithActiveRows) {
    EXPECT_EQ(f->Name(), "F_PesquisaGlobal5Report");
    EXPECT_EQ(f->ClientWidth(), 526);
    EXPECT_EQ(f->ClientHeight(), 380);
    // The ORDER BY fixes the row order, on which the expected colours and the focused first row
    // depend.
    f->parametrosPesquisa.Sql = std::string(kTabela) + " ORDER BY CODIGO";
    std::vector<std::pair<std::string, TColor>> active, both;
    TColor focusedBrush = clNone, otherBrush = clNone;
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.pnlAtivo->Visible());
        EXPECT_FALSE(d.pnlMultiplasSelecao->Visible());
        EXPECT_FALSE(d.grdColunSelecionado->Visible);
        EXPECT_EQ(d.ComboBox1->Items().CommaText(), "CODIGO,NOME");
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(d.chkAtivos->Checked());
        EXPECT_FALSE(d.chkInativos->Checked());
        EXPECT_EQ(d.grdAtivo->DataBinding.FieldName, "ATIVO");
        EXPECT_FALSE(d.DataColumns[3]->Visible); // bound to ATIVO, hidden
        active = Drawn(1);
        // Taken while the first row has the focus, so row 0 gives the focus colour and row 1 the
        // ordinary one for comparison.
        focusedBrush = d.cxGrid1DBTableView1->DrawRows().at(0).Styles.at(0).Color;
        otherBrush = d.cxGrid1DBTableView1->DrawRows().at(1).Styles.at(0).Color;
        TSimulatedUser(d).Click("chkInativos");
        both = Drawn(1);
        // With both boxes ticked this click removes the active rows, which leaves the two inactive
        // ones.
        TSimulatedUser(d).Click("chkAtivos");
        EXPECT_EQ(Values(*d.Query), (Strings{"JOÃO", "ANABELA"}));
        TSimulatedUser(d).Click("B_Cancela");
    });
    EXPECT_EQ(List(f->Open()), (Strings{"<no list>"}));
    EXPECT_EQ(focusedBrush, 0x6A240A); // red 10, green 36, blue 106
    EXPECT_NE(otherBrush, 0x6A240A);
    // The focused row is drawn in white and the other active rows in black; once the inactive rows
    // are listed, they appear in red.
    EXPECT_EQ(active, (std::vector<std::pair<std::string, TColor>>{
                          {"ANA", clWhite}, {"BRUNO", clBlack}, {"D'AVILA", clBlack}}));
    EXPECT_EQ(both, (std::vector<std::pair<std::string, TColor>>{{"ANA", clWhite},
                                                                 {"BRUNO", clBlack},
                                                                 {"D'AVILA", clBlack},
                                                                 {"JOÃO", clRed},
                                                                 {"ANABELA", clRed}}));
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(MultiLookup, BothBoxesOffShowTheMessageAndKeepTheRows) {
    f->parametrosPesquisa.Sql = std::string(kTabela) + " ORDER BY CODIGO";
    Strings before, after;
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& d) {
        before = Values(*d.Query);
        // Only the active box is ticked at show, so this click leaves both off. The dialog asks
        // for a situation and does not run a search that could match no row.
        TSimulatedUser(d).Click("chkAtivos");
        after = Values(*d.Query);
        // F3 starts a search from the keyboard and meets the same check, hence two messages in
        // all.
        TSimulatedUser(d).Press(VK_F3);
        TSimulatedUser(d).Click("B_Cancela");
    });
    f->Open();
    EXPECT_EQ(before, (Strings{"ANA", "BRUNO", "D'AVILA"}));
    EXPECT_EQ(after, before);
    ASSERT_EQ(screen.Messages().size(), 2u);
    EXPECT_EQ(screen.Messages()[0].Text, kFaltaSituacao);
    EXPECT_EQ(screen.Messages()[0].Kind, mtInformation);
}

// The boxes set at show are not the user's clicks: the call after one that ended with "Inativos"
// alone runs the base statement and one search, and asks for no situation.
TEST_F(MultiLookup, TheBoxesSetAtShowNeitherSearchNorAsk) {
    int opens = 0;
    // Counts each time the query is opened, so a search set off by the form ticking its own boxes
    // would show up as additional openings.
    f->Query->AfterOpen = [&](TDataSet*) { ++opens; };
    f->parametrosPesquisa.Sql = std::string(kTabela) + " ORDER BY CODIGO";
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) {
        TSimulatedUser(d).Click("chkInativos").Click("chkAtivos");
        EXPECT_EQ(Values(*d.Query), (Strings{"JOÃO", "ANABELA"}));
        TSimulatedUser(d).Click("B_Cancela");
    });
    f->Open();
    // Makes sure the first call really ended with the inactive box alone; without that state the
    // second call would have nothing to reset and the test would prove nothing.
    ASSERT_FALSE(f->chkAtivos->Checked());
    ASSERT_TRUE(f->chkInativos->Checked());

    opens = 0;
    Strings shown;
    // Open resets the parameters on its way out, so the statement has to be given again for the
    // second call.
    f->parametrosPesquisa.Sql = std::string(kTabela) + " ORDER BY CODIGO";
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.chkAtivos->Checked());
        EXPECT_FALSE(d.chkInativos->Checked());
        shown = Values(*d.Query);
        TSimulatedUser(d).Click("B_Cancela");
    });
    f->Open();
    EXPECT_EQ(opens, 3); // the base statement of the call, then the search's base statement and query
    EXPECT_EQ(shown, (Strings{"ANA", "BRUNO", "D'AVILA"}));
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(MultiLookup, MultiSelectReturnsTheTickedRowsOrTheOnlyRow) {
    // The constant column SEL holds the tick of each row and starts at 0, that is unticked.
    const std::string sql = "SELECT 0 SEL, CODIGO, NOME FROM KARVO.TESTE_PESQUISA ORDER BY CODIGO";
    // Fills in the parameters on each use because Open clears them, then registers the script
    // before the form is shown.
    auto call = [&](std::function<void(TF_PesquisaGlobal5Report&)> script) {
        f->parametrosPesquisa.Sql = sql;
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        // The tick column is not counted: in SEL, CODIGO, NOME the number 2 stands for NOME, which
        // is why the lists below hold names.
        f->parametrosPesquisa.ResultField = 2;
        screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", std::move(script));
        return List(f->Open());
    };
    // Several rows: only the ticked ones, in the grid's order.
    EXPECT_EQ(call([](TF_PesquisaGlobal5Report& d) {
                  EXPECT_TRUE(d.pnlMultiplasSelecao->Visible());
                  EXPECT_TRUE(d.grdColunSelecionado->Visible);
                  EXPECT_EQ(d.grdColunSelecionado->DataBinding.FieldName, "SEL");
                  EXPECT_EQ(d.grdColunSelecionado->Caption, "");
                  EXPECT_EQ(d.ComboBox1->Items().CommaText(), "CODIGO,NOME");
                  EXPECT_FALSE(d.pnlAtivo->Visible());
                  // The later row is ticked first, so the expected BRUNO before JOÃO shows that
                  // the list follows the grid and not the order of the clicks.
                  UserToggleCheck(d.cxGrid1DBTableView1, 3, d.grdColunSelecionado);
                  UserToggleCheck(d.cxGrid1DBTableView1, 1, d.grdColunSelecionado);
                  TSimulatedUser(d).Click("B_OK");
              }),
              (Strings{"BRUNO", "JOÃO"}));
    // Select all, invert, none.
    EXPECT_EQ(call([](TF_PesquisaGlobal5Report& d) {
                  // Record 2 counts from 0 while RecNo counts from 1, so the row to return to
                  // after ticking them all is RecNo 3.
                  d.cxGrid1DBTableView1->DataController().SetFocusedRecordIndex(2);
                  TSimulatedUser u(d);
                  u.Click("btnSelecionarTodos");
                  EXPECT_EQ(d.Query->RecNo(), 3); // the current row comes back
                  // Unticks ANA after all rows were ticked. Inverting then leaves ANA ticked and
                  // the other four not.
                  UserToggleCheck(d.cxGrid1DBTableView1, 0, d.grdColunSelecionado);
                  u.Click("btnInverterSelecao");
                  TSimulatedUser(d).Click("B_OK");
              }),
              (Strings{"ANA"}));
    EXPECT_EQ(call([](TF_PesquisaGlobal5Report& d) {
                  // Nothing is ticked at the OK and there are several rows, so the call returns an
                  // empty list and not the current row.
                  TSimulatedUser(d).Click("btnSelecionarTodos").Click("btnDesmarcarTodos").Click("B_OK");
              }),
              Strings{});
    // A double click ticks the row and confirms.
    EXPECT_EQ(call([](TF_PesquisaGlobal5Report& d) { UserDblClickRecord(d.cxGrid1DBTableView1, 4); }),
              (Strings{"ANABELA"}));
    // One row: returned although not ticked; the search with one hit closes the dialog.
    EXPECT_EQ(call([](TF_PesquisaGlobal5Report& d) {
                  TSimulatedUser(d).EnterText("Word_Search", "bru").Press(VK_RETURN);
              }),
              (Strings{"BRUNO"}));
    EXPECT_EQ(Table(), kRows); // ticks stay in the dialog's cache
}

TEST_F(MultiLookup, SingleSelectReturnsTheCurrentRowsColumn) {
    f->parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM KARVO.TESTE_PESQUISA ORDER BY CODIGO";
    // There is no tick column in this statement, so 2 is simply its second column, NOME.
    f->parametrosPesquisa.ResultField = 2;
    f->parametrosPesquisa.DefaultOperator = 1;
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) {
        EXPECT_EQ(d.ComboBox2->Text(), "Iniciado");
        EXPECT_TRUE(d.cxGrid1DBTableView1->OptionsView.ColumnAutoWidth);
        // DataColumns is used from index 1 here: 1 and 2 show the two columns of the statement,
        // and 3 has no column to show and stays hidden.
        EXPECT_EQ(d.DataColumns[1]->DataBinding.FieldName, "CODIGO");
        EXPECT_TRUE(d.DataColumns[2]->Visible);
        EXPECT_FALSE(d.DataColumns[3]->Visible);
        // Record 2 counts from 0 and is D'AVILA. The click also puts the focus in the grid, where
        // Enter confirms.
        UserClickRecord(d.cxGrid1DBTableView1, 2);
        TSimulatedUser(d).Press(VK_RETURN); // in the grid: OK
    });
    auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ToVector(), (Strings{"D'AVILA"}));
}

TEST_F(MultiLookup, SingleSelectOnAnEmptyResultReturnsOneEmptyEntry) {
    f->parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM KARVO.TESTE_PESQUISA WHERE CODIGO > 99";
    f->parametrosPesquisa.ResultField = 2;
    screen.WhenModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.Query->IsEmpty());
        TSimulatedUser(d).Click("B_OK");
    });
    // OK on an empty result still gives a list, with one empty string, so a caller that reads the
    // first entry finds one.
    EXPECT_EQ(List(f->Open()), Strings{""});
}

TEST_F(MultiLookup, EveryWayOutResetsTheParameters) {
    // Gives every field that isReset checks a value different from its default, so a field that
    // was not reset cannot pass unnoticed.
    auto fill = [&] {
        f->parametrosPesquisa = {.Sql = kTabela,
                                 .ResultField = 3,
                                 .DefaultField = 1,
                                 .DefaultOperator = 1,
                                 .nomeCampoAtivo = "ATIVO",
                                 .Style = pgSingle,
                                 .utilizaMultiplasSelecao = true};
    };
    // The defaults are result column 1, search column 2, operator 3, the word search style, no
    // multi-select and empty texts.
    auto isReset = [&] {
        const TParametrosPesquisa& p = f->parametrosPesquisa;
        return p.Sql.empty() && p.ResultField.AsInteger() == 1 && p.DefaultField.AsInteger() == 2 &&
               p.DefaultOperator.AsInteger() == 3 && p.nomeCampoAtivo.empty() && p.Style == pgWordSearch &&
               !p.utilizaMultiplasSelecao;
    };
    EXPECT_TRUE(isReset()); // at creation
    fill();
    screen.WhenModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) { TSimulatedUser(d).Press(VK_ESCAPE); });
    EXPECT_EQ(f->Open(), nullptr);
    EXPECT_TRUE(isReset());
    fill();
    screen.WhenModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) { TSimulatedUser(d).Close(); });
    EXPECT_EQ(f->Open(), nullptr);
    EXPECT_TRUE(isReset());
    // A statement that fails: no list, no message.
    fill();
    // No script is registered for this call, because the statement fails before the form would be
    // shown.
    f->parametrosPesquisa.Sql = "SELECT NOTHING FROM KARVO.NO_TABLE";
    EXPECT_EQ(f->Open(), nullptr);
    EXPECT_TRUE(isReset());
    EXPECT_TRUE(screen.Messages().empty());
    EXPECT_FALSE(f->Query->Active());
    // Confirmed.
    f->parametrosPesquisa.Sql = kTabela;
    f->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    screen.WhenModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [](TF_PesquisaGlobal5Report& d) { TSimulatedUser(d).Click("B_OK"); });
    // The parameters were reset by the call before, so ResultField is 1 again and the list holds
    // the CODIGO of the current row.
    EXPECT_EQ(List(f->Open()), (Strings{"1"}));
    EXPECT_TRUE(isReset());
}
