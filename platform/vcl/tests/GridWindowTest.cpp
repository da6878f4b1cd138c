// A grid over many records draws its window only, scrolls by the user's input, keeps the current
// record in view, and keeps a selection right for rows never drawn.
#include "VclFixture.h"
#include "db/Database.h"
#include "db/Query.h"
#include "vcl/ControlDrawing.h"
#include "vcl/DBGrid.h"
#include "vcl/UserInput.h"

namespace {
constexpr int kRows = 10000;

class TListForm : public TForm {
  public:
    explicit TListForm(TComponent* owner) : TForm(owner) {
        Q = new TQuery(this);
        Q->DatabaseName = "Data_Base";
        Q->SQL.SetText("SELECT ID, NOME FROM BILL ORDER BY ID");
        DS = new TDataSource(this);
        DS->SetDataSet(Q);
        Grid = new TDBGrid(this);
        Grid->SetName("DBGrid1");
        Grid->SetParent(this);
        Grid->SetDataSource(DS);
        Grid->Options << dgMultiSelect;
        Grid->SetBounds(0, 0, 300, 200); // titles and nine rows
        Q->AfterScroll = [this](TDataSet*) { ++scrolls; };
        Q->Open();
    }
    TQuery* Q;
    TDataSource* DS;
    TDBGrid* Grid;
    int scrolls = 0;
};

class GridWindowTest : public VclFixture {
  protected:
    void SetUp() override {
        VclFixture::SetUp();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->DriverName = "SQLITE";
        db->Open();
        for (const std::string& sql :
             {std::string("CREATE TABLE BILL (ID INTEGER PRIMARY KEY, NOME VARCHAR2(20))"),
              "WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < " +
                  std::to_string(kRows) + ") INSERT INTO BILL SELECT K, 'bill ' || K FROM N"}) {
            TQuery q;
            q.DatabaseName = "Data_Base";
            q.SQL.SetText(sql);
            q.ExecSQL();
        }
        form = NewForm<TListForm>("F_Lista");
        form->Show();
        form->SetActiveControl(form->Grid);
    }
    void TearDown() override {
        app.reset();
        db.reset();
        VclFixture::TearDown();
    }
    TDrawingGrid Drawn() const {
        TControlDrawing d;
        form->Grid->DescribeForDrawing(d);
        return d.Grid;
    }
    // The positions of the drawn rows and the current one among them (-1 when out of view).
    static std::vector<int> Positions(const TDrawingGrid& g) {
        std::vector<int> p;
        for (const auto& r : g.Rows)
            p.push_back(r.Position);
        return p;
    }
    static int Current(const TDrawingGrid& g) {
        for (const auto& r : g.Rows)
            if (r.Current) return r.Position;
        return -1;
    }
    int Id() const { return form->Q->FieldByName("ID")->AsInteger(); }
    std::vector<int> SelectedIds() const {
        std::vector<int> ids;
        const TBookmark here = form->Q->GetBookmark();
        for (int i = 0; i < form->Grid->SelectedRows().Count(); ++i) {
            form->Q->GotoBookmark(form->Grid->SelectedRows()[i]);
            ids.push_back(Id());
        }
        form->Q->GotoBookmark(here);
        return ids;
    }

    std::unique_ptr<TDatabase> db;
    TListForm* form = nullptr;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}
} // namespace

TEST_F(GridWindowTest, DrawingReadsOnlyTheRowsThatFitWithoutMovingTheDataset) {
    form->scrolls = 0;
    const TDrawingGrid g = Drawn();
    EXPECT_EQ(g.RowCount, kRows);
    EXPECT_EQ(g.VisibleRows, 9);
    EXPECT_EQ(g.TopRow, 0);
    EXPECT_EQ(Positions(g), Range(0, 8));
    EXPECT_EQ(g.Rows[8].Cells[1].Text, "bill 9");
    EXPECT_EQ(Current(g), 0);
    EXPECT_EQ(form->scrolls, 0); // no scroll events, the current record where it was
    EXPECT_EQ(Id(), 1);
}

TEST_F(GridWindowTest, TheScrollBarMovesTheWindowAloneAndKeysBringTheCurrentRowIntoView) {
    TUserInput::Scroll(form->Grid, 5000);
    TDrawingGrid g = Drawn();
    EXPECT_EQ(Positions(g), Range(5000, 5008));
    EXPECT_EQ(Current(g), -1); // the current record stays at the top, out of view
    EXPECT_EQ(Id(), 1);

    TUserInput::Scroll(form->Grid, kRows + 50); // past the end: the last window
    EXPECT_EQ(Drawn().TopRow, kRows - 9);
    TUserInput::Scroll(form->Grid, -3);
    EXPECT_EQ(Drawn().TopRow, 0);

    struct Step {
        WORD key;
        TShiftState shift;
        int current, top;
    };
    const Step steps[] = {
        {VK_NEXT, {}, 9, 1},                      // a page down: the window follows by one row
        {VK_NEXT, {}, 18, 10},                    //
        {VK_PRIOR, {}, 9, 9},                     //
        {VK_END, {ssCtrl}, kRows - 1, kRows - 9}, // Ctrl+End: the last row, at the bottom
        {VK_UP, {}, kRows - 2, kRows - 9},        //
        {VK_HOME, {ssCtrl}, 0, 0},                //
        {VK_UP, {}, 0, 0},                        // nothing above the first row
    };
    for (const Step& s : steps) {
        TUserInput::PressKey(s.key, s.shift);
        g = Drawn();
        EXPECT_EQ(Current(g), s.current) << "key " << s.key;
        EXPECT_EQ(g.TopRow, s.top) << "key " << s.key;
    }
    // Arrows past the bottom edge move the window a row at a time.
    for (int i = 0; i < 10; ++i)
        TUserInput::PressKey(VK_DOWN);
    g = Drawn();
    EXPECT_EQ(Current(g), 10);
    EXPECT_EQ(g.TopRow, 2);
}

TEST_F(GridWindowTest, ShiftAndCtrlClicksChooseRowsNeverDrawn) {
    UserClickGridRow(form->Grid, 10);
    TUserInput::Scroll(form->Grid, 8000);
    UserClickGridRow(form->Grid, 8003, {ssShift}); // the rows between were never drawn
    std::vector<int> chosen = SelectedIds();
    EXPECT_EQ(chosen, Range(11, 8004));
    UserClickGridRow(form->Grid, 9500, {ssCtrl});
    UserClickGridRow(form->Grid, 20, {ssCtrl}); // toggles one off inside the range
    chosen = Range(11, 8004);
    std::erase(chosen, 21);
    chosen.push_back(9501);
    EXPECT_EQ(SelectedIds(), chosen);
    EXPECT_EQ(Id(), 21);

    // Shift+click runs from the last row clicked without Shift; with Ctrl it adds to the choice.
    UserClickGridRow(form->Grid, 9998, {ssShift, ssCtrl});
    EXPECT_EQ(SelectedIds(), Range(11, 9999));
    UserClickGridRow(form->Grid, 5); // a plain click keeps only that row
    EXPECT_EQ(SelectedIds(), std::vector<int>{6});

    form->Grid->SelectedRows().SelectAll();
    EXPECT_EQ(form->Grid->SelectedRows().Count(), kRows);
    UserClickGridRow(form->Grid, 3, {ssCtrl});
    form->Grid->SelectedRows().Invert();
    EXPECT_EQ(SelectedIds(), std::vector<int>{4});

    TUserInput::Scroll(form->Grid, 0);
    const TDrawingGrid g = Drawn();
    EXPECT_TRUE(g.Rows[3].Selected);
    EXPECT_FALSE(g.Rows[2].Selected);
    EXPECT_FALSE(g.Rows[4].Selected);
}

TEST_F(GridWindowTest, TheCurrentRowStaysInViewWhenTheRecordsAreSortedOrFiltered) {
    UserClickGridRow(form->Grid, 4);
    TUserInput::Scroll(form->Grid, 6000); // looked elsewhere, then the order changes
    form->Q->DisableControls();
    form->Q->Close();
    form->Q->SQL.SetText("SELECT ID, NOME FROM BILL ORDER BY ID DESC");
    form->Q->Open();
    form->Q->Locate("ID", 5);
    form->Q->EnableControls();
    TDrawingGrid g = Drawn();
    EXPECT_EQ(Current(g), kRows - 5);
    EXPECT_LE(g.TopRow, kRows - 5);
    EXPECT_GT(g.TopRow + g.VisibleRows, kRows - 5);

    form->Q->Close(); // a filter leaving fewer rows than the window held
    form->Q->SQL.SetText("SELECT ID, NOME FROM BILL WHERE ID <= 3 ORDER BY ID");
    form->Q->Open();
    g = Drawn();
    EXPECT_EQ(g.RowCount, 3);
    EXPECT_EQ(g.TopRow, 0);
    EXPECT_EQ(Positions(g), Range(0, 2));
}

TEST_F(GridWindowTest, ARecordBeingInsertedShowsAmongTheStoredOnes) {
    UserClickGridRow(form->Grid, 2);
    form->Q->Insert();
    form->Q->FieldByName("NOME")->SetAsString("nova");
    TDrawingGrid g = Drawn();
    EXPECT_EQ(g.RowCount, kRows + 1);
    ASSERT_EQ(Positions(g), Range(0, 8));
    EXPECT_EQ(g.Rows[1].Cells[1].Text, "bill 2");
    EXPECT_EQ(g.Rows[2].Cells[1].Text, "nova");
    EXPECT_TRUE(g.Rows[2].Current);
    EXPECT_EQ(g.Rows[3].Cells[1].Text, "bill 3");
    EXPECT_EQ(form->Q->FieldByName("NOME")->AsString(), "nova"); // the fields read the insert again

    form->Q->Cancel();
    g = Drawn();
    EXPECT_EQ(g.RowCount, kRows);
    EXPECT_EQ(g.Rows[2].Cells[1].Text, "bill 3");
}
