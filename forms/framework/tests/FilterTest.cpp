/*
 * Tests the filter builder, which wraps an initial statement in an outer select and adds a where
 * clause and an ordering to it. Filtro runs either hidden, with the criterion put straight into
 * the controls, or as a dialog driven by a script, and returns the resulting statement. Before
 * that the builder checks the criterion's text and tries the statement on its own Query1. The
 * tests compare the composed text and also run it, so a well-formed but wrong statement is noticed
 * as well.
 */
#include "TestForms.h"
#include "forms/framework/CriterionCheck.h"
#include "forms/framework/U_FiltroGlobal.h"
#include "vcl/CheckBox.h"
#include "vcl/Create.h"
#include "vcl/ListBox.h"
#include "vcl/Memo.h"

namespace {
const char* const kBase = "SELECT ID, NOME, DATA, VALOR FROM KARVO.TESTE_ITEM WHERE GRUPO = 1";
const std::string kFilterError = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

class Filter : public FrameworkFixture {
  protected:
    // SQL_MAINTABLE is what the builder wraps. It is taken from SQL.Text(), which ends in a line
    // break, and that is why the expected text has one before ") X".
    void SetUp() override {
        FrameworkFixture::SetUp();
        query = std::make_unique<TQuery>();
        query->DatabaseName = "Data_Base";
        query->SQL.SetText(kBase);
        query->Open();
        builder = NewComponent<TF_FiltroGlobal>(app.get());
        builder->SQL_MAINTABLE = query->SQL.Text();
    }
    // Sets all three inputs on each call, so nothing remains from the call before.
    std::string Hidden(const std::string& criterion, const std::string& extra = "",
                       const std::string& ordering = "") {
        builder->MemoWhere->SetText(criterion);
        builder->CONDICAO_EXTRA = extra;
        builder->ListFieldOrderSelect->Items().SetCommaText(ordering);
        TQuery* q = query.get();
        return builder->Filtro(q, true);
    }
    // Uses a query of its own, so the fixture's query keeps the initial statement.
    std::vector<std::string> Run(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Add(sql);
        q.Open();
        return Names(&q);
    }
    // The dialog shown with a script; returns what Filtro returned.
    std::string Shown(std::function<void(TF_FiltroGlobal&)> script) {
        screen.WhenModal<TF_FiltroGlobal>("TF_FiltroGlobal", std::move(script));
        TQuery* q = query.get();
        return builder->Filtro(q, false);
    }
    std::unique_ptr<TQuery> query;
    TF_FiltroGlobal* builder = nullptr;
};

int Index(const TListBox* list, const std::string& item) {
    return list->Items().IndexOf(item);
}
} // namespace

TEST_F(Filter, TheStatementIsComposedAroundTheInitialOneAndTestedFirst) {
    const std::string base = std::string("SELECT * FROM ( ") + kBase + "\r\n) X";
    struct Case {
        const char *criterion, *extra, *ordering, *result;
    };
    // Criterion and extra condition get their own parentheses, so an OR inside one cannot take in
    // the other. The criterion is copied as typed, spaces included. An ordering item with a
    // direction is split, "NOME DESC" giving "NOME" in quotes and then DESC, while a plain ID
    // stays unquoted.
    const Case cases[] = {
        {"", "", "", ""},
        {"", "ID > 1", "", " where (ID > 1)"},
        {"ID > 1\r\nOR NOME = 'ANA'", "", "", " where (ID > 1\r\nOR NOME = 'ANA')"},
        {"  ID > 0  ", "ID < 4", "", " where (  ID > 0  ) AND (ID < 4)"},
        {"", "", "\"NOME DESC\",ID", "/* Clausula ORDER BY */ order by \"NOME\" DESC,ID"},
        {"ID > 0", "", "\"NOME desc\",\"DATA desc\"",
         " where (ID > 0)/* Clausula ORDER BY */ order by \"NOME\" desc,\"DATA\" desc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(Hidden(c.criterion, c.extra, c.ordering), base + c.result);
        const std::string result = c.result;
        const size_t order = result.find("/*");
        const std::string where = result.substr(0, order);
        // The trial statement adds a condition that is false for any row, so the database checks
        // the syntax without fetching data. It goes in front of the ordering: " where (ID > 0)"
        // becomes " where (ID > 0) and 1 = 0", then the order clause. With no where clause it
        // forms one itself.
        const std::string test = base + (where.empty() ? " where 1 = 0" : where + " and 1 = 0") +
                                 (order == std::string::npos ? "" : result.substr(order));
        EXPECT_EQ(builder->Query1->SQL.Text(), test + "\r\n");
        EXPECT_FALSE(builder->Query1->Active());
    }
    EXPECT_EQ(Run(Hidden("", "", "\"NOME DESC\"")), (std::vector<std::string>{"CARLOS", "BRUNO", "ANA"}));
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(Filter, TheOperatorButtonsWriteTheirFragmentsForTheSelectedColumn) {
    const std::string result = Shown([this](TF_FiltroGlobal& f) {
        TSimulatedUser user(f);
        auto fieldIndex = [&f](const char* name) { return Index(f.ListFieldWhere, name); };
        std::string expected;
        // Picks a column, queues the answers, clicks, and expects the memo to have grown by
        // exactly the fragment. The expected text accumulates over the steps, so their order
        // matters; a null field keeps the selection.
        auto step = [&](const char* field, std::vector<std::string> inputs, const char* button,
                        const std::string& fragment) {
            if (field) user.Choose("ListFieldWhere", fieldIndex(field));
            for (auto& i : inputs)
                screen.AnswerInput(i);
            user.Click(button);
            expected += fragment;
            EXPECT_EQ(f.MemoWhere->Text(), expected) << button;
        };
        step("DATA", {"31/12/2024"}, "SpeedButton3", " \"DATA\" = TO_DATE('31/12/2024', 'DD-MM-YYYY')");
        step(nullptr, {}, "SpeedButton8", " OR ");
        // The quote inside the value is doubled, so it does not end the literal.
        step("NOME", {"D'ARC"}, "SpeedButton6", " \"NOME\" <> 'D''ARC'");
        step(nullptr, {}, "SpeedButton9", " AND ");
        // Blanks around the answer are trimmed before the wildcards are added.
        step("NOME", {" AN "}, "SpeedButton11", " \"NOME\" like '%AN%'");
        step(nullptr, {}, "SpeedButton9", " AND ");
        // Two answers are asked for, and numbers are written without quotes.
        step("VALOR", {"6", "25"}, "SpeedButton12", " \"VALOR\" BETWEEN 6 AND 25");
        step("VALOR", {""}, "SpeedButton16", ""); // an empty value writes nothing
        // The indexes count single questions, not steps: the BETWEEN step took 3 and 4.
        EXPECT_EQ(screen.Inputs()[0].Caption, "Valor igual a");
        EXPECT_EQ(screen.Inputs()[2].Caption, "Contendo");
        EXPECT_EQ(screen.Inputs()[3].Caption, "Valor Inicial");
        EXPECT_EQ(screen.Inputs()[4].Caption, "Valor Final");

        // A bad date abandons the action with the memo as it was.
        user.Choose("ListFieldWhere", fieldIndex("DATA"));
        screen.AnswerInput("31/02/2024");
        user.Click("SpeedButton15");
        EXPECT_EQ(screen.Messages().back().Text, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        EXPECT_EQ(f.MemoWhere->Text(), expected);
        user.Click("B_OK");
    });
    // AND binds tighter than OR, so CARLOS comes in by the date alone and ANA by the other three
    // conditions; BRUNO meets neither side.
    EXPECT_EQ(Run(result), (std::vector<std::string>{"CARLOS", "ANA"}));
}

TEST_F(Filter, WithoutASelectedColumnTheButtonsSaySo) {
    Shown([this](TF_FiltroGlobal& f) {
        TSimulatedUser user(f);
        screen.AnswerInput("1");
        user.Click("SpeedButton3");
        EXPECT_EQ(screen.Messages().at(0).Text, "Selecione um campo disponível!");
        EXPECT_EQ(screen.Messages().at(0).Kind, mtError);
        user.Click("SpeedButton12");
        EXPECT_EQ(screen.Messages().at(1).Text, "Selecione um campo disponível!");
        // This button raises an exception instead of showing its own message, so only the start of
        // the text is compared.
        user.Click("SpeedButton7"); // raised, shown by the application's handler
        EXPECT_EQ(screen.Messages().at(2).Text.rfind("Nenhum campo foi selecionado !", 0), 0u);
        EXPECT_EQ(f.MemoWhere->Text(), "");
        user.Click("B_Cancela");
    });
}

TEST_F(Filter, TheOrderingTabMovesFieldsBetweenTheLists) {
    builder->ListFieldOrderSelect->Items().SetCommaText("\"NOME desc\"");
    Shown([](TF_FiltroGlobal& f) {
        TSimulatedUser user(f);
        user.Choose("PageControl1", 1);
        // NOME is missing from the available fields because it is already in the ordering.
        EXPECT_EQ(f.ListFieldOrder->Items().CommaText(), "DATA,ID,VALOR");
        user.Choose("ListFieldOrder", Index(f.ListFieldOrder, "VALOR"));
        user.Click("ckDesc");
        user.Click("B_adiciona");
        EXPECT_EQ(f.ListFieldOrderSelect->Items().CommaText(), "\"NOME desc\",\"VALOR desc\"");
        user.Choose("ListFieldOrderSelect", 0);
        // Removing an entry strips its " desc", so the plain field name returns to the available
        // list.
        user.Click("B_Remove");
        EXPECT_EQ(f.ListFieldOrder->Items().CommaText(), "DATA,ID,NOME");
        EXPECT_EQ(f.ListFieldOrderSelect->Items().CommaText(), "\"VALOR desc\"");
        user.Click("B_OK");
    });
    EXPECT_EQ(Run(builder->ResultCommand), (std::vector<std::string>{"ANA", "BRUNO", "CARLOS"}));
}

TEST_F(Filter, ACriterionTheDatabaseRejectsIsReportedAndTheDialogStaysOpen) {
    const std::string result = Shown([this](TF_FiltroGlobal& f) {
        TSimulatedUser(f).EnterText("MemoWhere", "NAO_EXISTE = 1").Click("B_OK");
        ASSERT_EQ(screen.Messages().size(), 1u);
        EXPECT_EQ(screen.Messages()[0].Kind, mtError);
        EXPECT_EQ(screen.Messages()[0].Text.rfind(kFilterError, 0), 0u);
        EXPECT_GT(screen.Messages()[0].Text.size(), kFilterError.size()); // the database's message follows
        EXPECT_TRUE(f.Visible());
        TSimulatedUser(f).Click("SpeedButton2"); // Restaurar
        EXPECT_EQ(f.MemoWhere->Text(), "");
        TSimulatedUser(f).Click("B_Cancela");
    });
    // After a cancel the caller gets the query's own statement back, not the rejected one.
    EXPECT_EQ(result, query->SQL.Text());
}

TEST_F(Filter, ACriterionThatEndsTheStatementOrAddsOneIsRefusedWithNothingRun) {
    // The criterion is placed between parentheses, so it must not close them, end the statement,
    // or leave a string, quoted name, comment or parenthesis open. A trailing "-- o resto", for
    // instance, would turn the closing parenthesis into part of the comment.
    for (const char* criterion : {"1 = 1; DELETE FROM KARVO.TESTE_ITEM",
                                  "1 = 1) UNION SELECT ID, NOME, DATA, VALOR FROM KARVO.TESTE_ITEM --",
                                  "1 = 1) X; DELETE FROM KARVO.TESTE_ITEM WHERE (1 = 1", "NOME = 'A",
                                  "1 = 1 -- o resto", "1 = 1 /* aberto", "(1 = 1", "NOME = \"A"}) {
        SCOPED_TRACE(criterion);
        screen.ClearRecords();
        // Emptied first, so a count of 0 afterwards proves that not even the trial statement was
        // prepared.
        builder->Query1->SQL.Clear();
        EXPECT_THROW(Hidden(criterion), EAbort);
        ASSERT_EQ(screen.Messages().size(), 1u);
        EXPECT_EQ(screen.Messages()[0].Text.rfind(kFilterError, 0), 0u);
        // The text after the fixed part is the reason given by CriterionProblem, not a database
        // message.
        EXPECT_EQ(screen.Messages()[0].Text.substr(kFilterError.size()), CriterionProblem(criterion));
        EXPECT_EQ(builder->Query1->SQL.Count(), 0);
        EXPECT_EQ(Count(), 4);
    }
    // The same characters are accepted where they do no harm to the structure: a semicolon or
    // parenthesis inside a literal, a balanced subquery, a closed block comment, and a line
    // comment ended by a line break.
    for (const char* criterion :
         {"NOME = 'O''BRIEN' OR NOME LIKE '%;%'", "ID IN (SELECT ID FROM KARVO.TESTE_ITEM WHERE VALOR > 6)",
          "ID > 1 -- sem o primeiro\r\nAND ID < 3", "/* só um */ ID = 1", "NOME = ')'"}) {
        SCOPED_TRACE(criterion);
        EXPECT_EQ(CriterionProblem(criterion), "");
        EXPECT_NO_THROW(Hidden(criterion));
    }
    EXPECT_EQ(Run(Hidden("ID IN (SELECT ID FROM KARVO.TESTE_ITEM WHERE VALOR > 6)")),
              (std::vector<std::string>{"ANA", "BRUNO"}));
}
