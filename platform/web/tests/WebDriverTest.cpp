// The forms' side of the web screen: inputs queued on the board (as the HTTP threads queue them) run
// through the forms' modal loops, boxes wait for their answers, the screen published describes what
// the page draws, and a stop unwinds the loops.
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/DBText.h"
#include "vcl/Dialogs.h"
#include "vcl/Edit.h"
#include "rtl/FormThread.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/ModuleApplication.h"
#include "vcl/ShortCuts.h"
#include "web/InputDispatch.h"
#include "web/StateBoard.h"
#include "web/WebScreenDriver.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using json = nlohmann::json;

namespace {
// Shows one form with a text box and a button, driven through a real board. The test's thread is
// the forms' thread, as it makes the driver, and mostly plays the page as well: it queues all
// inputs first and then calls ShowModal, whose loop takes them in order until something sets a
// modal result. A queue that never does so would leave the test waiting.
class WebDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        Application = app.get();
        form = new TForm(app.get());
        form->SetName("F_Teste");
        form->SetCaption("Título de teste");
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        edit = new TEdit(form);
        edit->SetName("Edit1");
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        edit->TabStop = true;
        ok = new TButton(form);
        ok->SetName("B_OK");
        ok->SetParent(form);
        ok->SetCaption("&OK");
        ok->SetBounds(10, 40, 75, 25);
        // This is what ends most tests: a click on B_OK closes the form with mrOk.
        ok->ModalResult = mrOk;
    }
    void TearDown() override {
        app.reset(); // the forms' queries go before the database
        db.reset();
        Application = nullptr;
    }
    // A ticket of 0 means the board refused the input; failing here is clearer than a loop that
    // waits for it later.
    void Queue(const json& input) { ASSERT_TRUE(board.PushInput(input.dump())); }
    // Version 0 with no wait gives the last published screen in full. It is not a fresh look at
    // the forms, so a handler that wants its own changes in it calls driver.Publish() first.
    json Screen() { return json::parse(board.WaitForState(0, std::chrono::milliseconds(0)))["screen"]; }

    // The driver keeps a reference to the board, so the board is declared first and destroyed
    // last.
    TStateBoard board;
    TWebScreenDriver driver{board};
    std::unique_ptr<TApplication> app;
    // The application owns the form and the form owns its controls; these three pointers are dead
    // once TearDown has reset app.
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TButton* ok = nullptr;
    std::unique_ptr<TDatabase> db;
    TModalResult answer = mrNone;
    std::string inputValue;
};

// Searches depth first and returns the first match, or null. The pointer leads into `parent`,
// which must therefore stay alive and unchanged while the result is used.
const json* FindControl(const json& parent, const std::string& name) {
    if (!parent.contains("children")) return nullptr;
    for (const json& c : parent["children"]) {
        if (c["name"] == name) return &c;
        if (const json* inner = FindControl(c, name)) return inner;
    }
    return nullptr;
}
} // namespace

// The text arriving in the box shows that the first input was applied before the second one closed
// the form.
TEST_F(WebDriverTest, QueuedInputRunsThroughTheModalLoopInOrder) {
    Queue({{"action", "text"}, {"form", "F_Teste"}, {"control", "Edit1"}, {"text", "Olá mundo"}});
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}});
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(edit->Text(), "Olá mundo");
}

// Five inputs fail in five ways: a control that does not exist, an unknown action, a form that is
// not there, an unknown key, and text sent to a button. The sixth is a good click, so ShowModal
// can return mrOk only if the loop outlived all five.
TEST_F(WebDriverTest, StaleOrMalformedInputIsRefusedWithANoticeAndTheLoopGoesOn) {
    edit->OnChange = [this](TObject*) {
        const json screen = Screen();
        EXPECT_NE(screen["notice"].get<std::string>().find("B_Sumiu"), std::string::npos);
    };
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_Sumiu"}});
    Queue({{"action", "fly"}, {"form", "F_Teste"}});
    Queue({{"action", "click"}, {"form", "F_Outro"}, {"control", "B_OK"}});
    Queue({{"action", "key"}, {"form", "F_Teste"}, {"key", "NoSuchKey"}});
    Queue({{"action", "text"}, {"form", "F_Teste"}, {"control", "B_OK"}, {"text", "x"}}); // not a text box
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}});
    edit->SetEnabled(false);
    Queue({{"action", "text"}, {"form", "F_Teste"}, {"control", "Edit1"}, {"text", "x"}});
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(edit->Text(), "");
}

// MessageDlg opens inside the first click's handler and takes its inputs from the same queue. So
// the second click and the answer "OK" reach the box, which passes over both, and "No" is the
// first it accepts. Only then does the handler return and the button's own result close the form.
TEST_F(WebDriverTest, AMessageBoxTakesOnlyAnAnswerAmongItsButtons) {
    ok->OnClick = [this](TObject*) {
        // This screen was published before the click was taken, so it cannot show the box yet.
        const json before = Screen();
        EXPECT_TRUE(before["dialog"].is_null());
        answer = MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo, 0);
    };
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}});
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}}); // the box is modal
    Queue({{"action", "answer"}, {"button", "OK"}});                        // not one of its buttons
    Queue({{"action", "answer"}, {"button", "No"}});
    form->ShowModal();
    EXPECT_EQ(answer, mrNo);
    EXPECT_EQ(form->ModalResult(), mrOk); // the button's own result, once
}

TEST_F(WebDriverTest, TheScreenDescribesFormsControlsAndTheOpenBox) {
    json seen;
    ok->OnClick = [&](TObject*) {
        edit->SetText("digitado");
        std::string value = "padrão";
        InputQuery("Pergunta", "Valor:", value);
        driver.Publish(); // the box was answered: no dialog any more
        seen = Screen();
        inputValue = value;
    };
    // A second thread has to answer, because the forms' thread stays inside InputQuery until an
    // answer comes. It touches only the board, as an HTTP thread would.
    std::thread answerer([&] {
        // The box shows before it takes its answer: the page sees it first.
        for (;;) {
            const json s = json::parse(board.WaitForState(0, std::chrono::milliseconds(0)))["screen"];
            // The first look may come before anything has been published, so the screen is not
            // taken for an object yet.
            if (s.is_object() && s["dialog"].is_object()) {
                EXPECT_EQ(s["dialog"]["kind"], "input");
                EXPECT_EQ(s["dialog"]["prompt"], "Valor:");
                EXPECT_EQ(s["dialog"]["value"], "padrão");
                board.PushInput(json{{"action", "input"}, {"ok", true}, {"text", "novo"}}.dump());
                return;
            }
            // The box may be published between the look above and this call. Version() then
            // already counts it and no further change need follow, so the wait is capped at 500 ms
            // and the loop looks again.
            board.WaitForState(board.Version(), std::chrono::milliseconds(500));
        }
    });
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}});
    form->ShowModal();
    // Joined before the results are checked, and on this path the thread has its answer queued
    // already, or ShowModal would not have returned.
    answerer.join();
    EXPECT_EQ(inputValue, "novo");
    ASSERT_EQ(seen["forms"].size(), 1u);
    const json& f = seen["forms"][0];
    EXPECT_EQ(f["name"], "F_Teste");
    EXPECT_EQ(f["class"], "TForm");
    EXPECT_EQ(f["text"], "Título de teste");
    EXPECT_TRUE(f["topmost"].get<bool>());
    EXPECT_TRUE(seen["dialog"].is_null());
    const json* e = FindControl(f, "Edit1");
    ASSERT_TRUE(e);
    EXPECT_EQ((*e)["kind"], "edit");
    EXPECT_EQ((*e)["text"], "digitado");
    EXPECT_EQ((*e)["left"], 10);
    const json* b = FindControl(f, "B_OK");
    ASSERT_TRUE(b);
    EXPECT_EQ((*b)["kind"], "button");
    EXPECT_EQ((*b)["class"], "TButton");
    // The click that ran the handler also gave the button the focus.
    EXPECT_TRUE((*b)["focused"].get<bool>());
}

// As on the desktop, a label sized to its caption shows it whole, and one of fixed size (a field's
// text, or a label not sized) cuts it at its bounds.
TEST_F(WebDriverTest, OnlyLabelsNotSizedToTheirTextAreCutAtTheirBounds) {
    // AutoSize is left alone here and on the field below: the test counts on TLabel starting with
    // it on and TDBText with it off.
    auto* sized = new TLabel(form);
    sized->SetName("Label1");
    sized->SetParent(form);
    auto* fixed = new TLabel(form);
    fixed->SetName("Label2");
    fixed->SetParent(form);
    fixed->AutoSize = false;
    auto* field = new TDBText(form);
    field->SetName("DBText1");
    field->SetParent(form);
    json seen;
    // The screen is captured inside the handler, while the form is certain to be open.
    ok->OnClick = [&](TObject*) {
        driver.Publish();
        seen = Screen();
    };
    Queue({{"action", "click"}, {"form", "F_Teste"}, {"control", "B_OK"}});
    form->ShowModal();
    const json& f = seen["forms"][0];
    for (const auto& [name, clip] : {std::pair{"Label1", false}, {"Label2", true}, {"DBText1", true}}) {
        const json* c = FindControl(f, name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ((*c)["kind"], "label") << name;
        EXPECT_EQ((*c)["clip"], clip) << name;
    }
}

TEST_F(WebDriverTest, GridRowsClicksWithCtrlAndPopupMenusGoThroughTheirControls) {
    // Kept in the fixture and not in a local, because the query on the form uses the database
    // until TearDown destroys the form.
    db = std::make_unique<TDatabase>();
    db->SetDatabaseName("WEBTEST");
    db->DriverName = "SQLITE";
    db->Open();
    for (const char* sql :
         {"CREATE TABLE T (ID INTEGER, NOME VARCHAR2(20))", "INSERT INTO T VALUES (1, 'um')",
          "INSERT INTO T VALUES (2, 'dois')", "INSERT INTO T VALUES (3, 'três')"}) {
        TQuery exec;
        exec.DatabaseName = "WEBTEST";
        exec.SQL.SetText(sql);
        exec.ExecSQL();
    }
    auto* q = new TQuery(form);
    q->DatabaseName = "WEBTEST";
    // The order fixes the row numbers used below: row 0 is ID 1 and row 2 is ID 3, "três".
    q->SQL.SetText("SELECT ID, NOME FROM T ORDER BY ID");
    q->Open();
    auto* ds = new TDataSource(form);
    ds->SetDataSet(q);
    auto* grid = new TDBGrid(form);
    grid->SetName("DBGrid1");
    grid->SetParent(form);
    grid->SetBounds(10, 70, 280, 120);
    // Without this option the grid would hold no selection of several rows for Ctrl to extend.
    grid->Options.Include(dgMultiSelect);
    grid->SetDataSource(ds);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetName("Fechar1");
    item->SetCaption("&Fechar");
    item->ShortCut = TextToShortCut("Ctrl+F");
    // Ends the loop with mrCancel, which no other input here could do, so that result proves that
    // the menu item ran.
    item->OnClick = [this](TObject*) { form->SetModalResult(mrCancel); };
    menu->Items()->Add(item);
    grid->SetPopupMenu(menu);

    json seen;
    // Keeps the screen as it is right after the double click; `seen` is a copy and can be read
    // once the form has closed.
    grid->OnDblClick = [&](TObject*) {
        driver.Publish();
        seen = Screen();
    };
    // Row 0 is selected by a plain click, then Ctrl adds row 2. The double click on row 2 also
    // carries Ctrl, yet must leave row 2 as the only one selected, so rows[0] is expected to be
    // off at the end.
    Queue({{"action", "row"}, {"form", "F_Teste"}, {"control", "DBGrid1"}, {"row", 0}});
    Queue({{"action", "row"}, {"form", "F_Teste"}, {"control", "DBGrid1"}, {"row", 2}, {"ctrl", true}});
    Queue({{"action", "row"},
           {"form", "F_Teste"},
           {"control", "DBGrid1"},
           {"row", 2},
           {"double", true},
           {"ctrl", true}});
    Queue({{"action", "menu"}, {"form", "F_Teste"}, {"item", "Fechar1"}});
    EXPECT_EQ(form->ShowModal(), mrCancel);

    const json* g = FindControl(seen["forms"][0], "DBGrid1");
    ASSERT_TRUE(g);
    const json& rows = (*g)["grid"]["rows"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((*g)["grid"]["columns"][1]["field"], "NOME");
    EXPECT_EQ(rows[2]["cells"][1]["text"], "três");
    EXPECT_TRUE(rows[2]["current"].get<bool>());
    // The double click selects only its row, as a plain click does.
    EXPECT_TRUE(rows[2]["selected"].get<bool>());
    EXPECT_FALSE(rows[0]["selected"].get<bool>());
    // The "&" that marks the access key in "&Fechar" is not passed on to the page.
    EXPECT_EQ((*g)["menu"][0]["caption"], "Fechar");
    EXPECT_EQ((*g)["menu"][0]["shortcut"], "Ctrl+F");
}

// The stop is there before the loop starts, so ShowModal finds no input to wait for and throws.
// Run meets the same stop but keeps the exception to itself, terminates the application and
// returns.
TEST_F(WebDriverTest, AStopUnwindsTheModalLoopAndTheMainLoopEndsQuietly) {
    board.RequestStop();
    EXPECT_THROW(form->ShowModal(), EScreenStopped);
    app->Run();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(WebDriverTest, FormsAreTouchedOnlyOnTheirThread) {
    // EXPECT_DEATH runs the block in a child process, so the abort does not end the test program,
    // and matches the text against what the child wrote to stderr. The driver claimed the test's
    // thread when it was made, so any other thread is the wrong one.
    EXPECT_DEATH(
        {
            std::thread other([] { ApplyPageInput(json{{"action", "click"}, {"form", "F_Teste"}}); });
            other.join();
        },
        "off the forms' thread");
}
