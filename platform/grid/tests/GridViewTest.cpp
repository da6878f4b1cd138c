/*
 * Exercises a grid view bound to the fixture's three records: selection, painting, footers, cell
 * editors, destruction and scrolling. Input comes either through the User helpers, which take the
 * view, or through TUserInput, which takes the grid control. Results are read from the view, from
 * the dataset or from the description the grid gives for drawing. Records are counted from 0 in
 * the view but from 1 in the dataset's RecNo, so view record 1 is RecNo 2.
 */
#include "GridFixture.h"
#include "grid/cxGridUserInput.h"
#include "vcl/ControlDrawing.h"
#include "vcl/Edit.h"
#include "vcl/UserInput.h"

namespace {
// Puts a grid with one level and one table view on the form. Columns are numbered in order of
// creation: SEL 0, CODIGO 1, DESCRICAO 2, ATIVO 3.
class GridViewTest : public GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        grid = Place<TcxGrid>("cxGrid1");
        view = new TcxGridDBTableView(form);
        view->SetName("cxGrid1DBTableView1");
        auto* level = new TcxGridLevel(form);
        level->SetGridView(view);
        grid->AddLevel(level);
        view->DataController().SetDataSource(source);
        view->OptionsView.GroupByBox = false;
        sel = Column("SEL", "");
        codigo = Column("CODIGO", "Código");
        descricao = Column("DESCRICAO", "Descrição");
        ativo = Column("ATIVO", "Ativo");
        // Hidden columns keep their index and their values, which the custom draw handler below
        // relies on.
        ativo->Visible = false;
        other = Place<TEdit>("Other");
    }
    TcxGridColumn* Column(const char* field, const char* caption) {
        TcxGridColumn* c = view->CreateColumn();
        c->DataBinding.FieldName = field;
        c->Caption = caption;
        return c;
    }
    TcxGrid* grid = nullptr;
    TcxGridDBTableView* view = nullptr;
    TcxGridColumn *sel, *codigo, *descricao, *ativo;
    TEdit* other = nullptr;
};
} // namespace

TEST_F(GridViewTest, SelectedRecordsReadBackAsBookmarksAndCanBeDeleted) {
    view->OptionsSelection.MultiSelect = true;
    form->Show();
    UserClickRecord(view, 0);
    // Ctrl adds record 2 to the selection and leaves record 1 between them out.
    UserClickRecord(view, 2, {ssCtrl});
    EXPECT_EQ(form->ActiveControl(), grid);
    ASSERT_EQ(view->Controller().SelectedRecordCount(), 2);
    EXPECT_EQ(view->Controller().SelectedRecordIndex(1), 2);
    std::vector<std::string> codes;
    for (int i = 0; i < view->DataController().GetSelectedCount(); ++i) {
        // Going to a bookmark moves the dataset, so Field then reads that selected record.
        query->GotoBookmark(view->DataController().GetSelectedBookmark(i));
        codes.push_back(Field("CODIGO"));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"10", "30"}));

    // Records 10 and 30 go, 20 remains and becomes current, and the selection is left empty.
    view->DataController().DeleteSelection();
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(Field("CODIGO"), "20");
    EXPECT_EQ(view->Controller().SelectedRecordCount(), 0);

    // Without multi-select the focused record is the selection.
    view->OptionsSelection.MultiSelect = false;
    EXPECT_EQ(view->Controller().SelectedRecordCount(), 1);
}

TEST_F(GridViewTest, CellsTakeTheStyleSheetThenTheCustomDrawHandlersColours) {
    auto* repository = new TcxStyleRepository(form);
    TcxStyle* even = repository->CreateStyle("cxStyle2");
    even->Color = 15593713;
    TcxStyle* selection = repository->CreateStyle("cxStyle11");
    selection->Color = 6956042;
    selection->TextColor = clWhite;
    auto* sheet = new TcxGridTableViewStyleSheet(repository);
    sheet->Caption = "Windows Standard";
    sheet->Styles.ContentEven.Set(even);
    sheet->Styles.Selection.Set(selection);
    view->Styles.SetStyleSheet(sheet);
    // RecNo 2 is row 1, the focused record. Rows 0 and 2 are even, and row 0 is checked for the
    // ContentEven colour.
    query->SetRecNo(2);

    auto rows = view->DrawRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Styles[0].Color, 15593713);
    EXPECT_EQ(rows[1].Styles[0].Color, 6956042); // the focused record is the selection
    EXPECT_EQ(rows[1].Styles[0].TextColor, clWhite);
    EXPECT_EQ(rows[2].Cells,
              (std::vector<std::string>{"0", "30", "Elétrica"})); // the hidden column drawn not

    // Selected rows white on dark blue; inactive rows red; the rest black.
    view->OnCustomDrawCell = [this](TcxCustomGridTableView*, TcxCanvas* canvas,
                                    TcxGridTableDataCellViewInfo* info, bool&) {
        // Selection is tested first: row 1 has ATIVO 0 and would otherwise be drawn in red.
        if (info->GridRecord->Selected()) {
            canvas->Brush.Color = 0x6A240A;
            canvas->Font.Color = clWhite;
        } else if (VarToStr(info->GridRecord->Values(ativo->Index())) != "1") {
            canvas->Font.Color = clRed;
        } else {
            canvas->Font.Color = clBlack;
        }
    };
    rows = view->DrawRows();
    EXPECT_EQ(rows[0].Styles[2].TextColor, clBlack);
    EXPECT_EQ(rows[1].Styles[2].Color, 0x6A240A);
    // Focus moves to row 0, so row 1 is no longer selected and its ATIVO of 0 now turns the text
    // red.
    query->SetRecNo(1);
    rows = view->DrawRows();
    EXPECT_EQ(rows[1].Styles[2].TextColor, clRed);
    EXPECT_EQ(query->RecNo(), 1); // drawing left the dataset in place

    // Freeing a style empties the sheet's reference to it. With neither Selection nor Inactive
    // assigned, the selected row 0 falls back to the system highlight.
    selection->Free();
    EXPECT_EQ(sheet->Styles.Selection.Get(), nullptr);
    view->OnCustomDrawCell = nullptr;
    EXPECT_EQ(view->DrawRows()[0].Styles[0].Color, clHighlight);
}

TEST_F(GridViewTest, FooterCountFollowsItsFormatAndBestFitWidensToTheTexts) {
    view->OptionsView.Footer = true;
    // The text before the comma is printed as it stands and the 0 becomes the count, so three
    // records give Total:3.
    view->DataController().Summary().AddFooterItem(codigo, skCount, "Total:,0");
    EXPECT_EQ(view->FooterText(codigo), "Total:3");
    EXPECT_EQ(view->FooterText(descricao), "");
    // The sum reads PARCELAS although the item sits under DESCRICAO: 2, null and 12 add up to 14,
    // printed with a decimal comma.
    view->DataController().Summary().AddFooterItem(descricao, skSum, "0.00").FieldName = "PARCELAS";
    EXPECT_EQ(view->FooterText(descricao), "14,00");

    codigo->MinWidth = 60;
    view->ApplyBestFit();
    // The codes are short, so best fit stops at the minimum of 60.
    EXPECT_EQ(codigo->Width, 60);
    EXPECT_GT(descricao->Width, codigo->Width); // "Tintas e vernizes"
}

TEST_F(GridViewTest, ButtonEditCellsValidateTypedValuesAndRunTheirButton) {
    auto* props = codigo->SetPropertiesClass<TcxButtonEditProperties>();
    std::vector<std::string> clicks;
    props->OnButtonClick = [&](TObject*, int button) {
        clicks.push_back(Field("CODIGO") + "/" + std::to_string(button));
    };
    // Setting error rejects the value: errorText is shown in a message and the field stays as it
    // was.
    props->OnValidate = [&](TObject*, Variant& value, std::string& errorText, bool& error) {
        if (VarToStr(value) == "99") {
            error = true;
            errorText = "Empresa inexistente!";
        }
    };
    form->Show();
    // The clicked row becomes the current record before the handler runs, so Field gives 20 there.
    // The number after the slash is the index of the button.
    UserClickCellButton(view, 1, codigo);
    EXPECT_EQ(clicks, std::vector<std::string>{"20/0"});

    UserEditCell(view, 1, codigo, "99");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].Text, "Empresa inexistente!");
    EXPECT_EQ(Field("CODIGO"), "20");
    // An accepted value reaches the field but is not posted: the query remains in edit state.
    UserEditCell(view, 1, codigo, "25");
    EXPECT_EQ(Field("CODIGO"), "25");
    EXPECT_EQ(query->State(), dsEdit);

    // With editing turned off on the column, the attempt to edit its cell throws.
    codigo->Options.Editing = false;
    EXPECT_THROW(UserEditCell(view, 1, codigo, "26"), EDriverFailure);
}

TEST_F(GridViewTest, TickingACheckBoxCellPostsItsValueAtOnce) {
    auto* props = sel->SetPropertiesClass<TcxCheckBoxProperties>();
    props->ValueChecked = "1";
    props->ValueUnchecked = "0";
    view->OptionsSelection.MultiSelect = true;
    int doubleClicks = 0;
    view->OnDblClick = [&](TObject*) { ++doubleClicks; };
    form->Show();
    // Record 0 is ticked once and record 2 twice, which returns it to 0. The double click on
    // record 1 raises its event without ticking anything.
    UserToggleCheck(view, 0, sel);
    UserToggleCheck(view, 2, sel);
    UserToggleCheck(view, 2, sel);
    UserDblClickRecord(view, 1);
    EXPECT_EQ(doubleClicks, 1);
    std::vector<std::string> ticks;
    for (const auto& r : view->Records())
        ticks.push_back(VarToStr(r.Values(sel->Index())));
    EXPECT_EQ(ticks, (std::vector<std::string>{"1", "0", "0"}));
    // Browse state shows that the last tick was posted, without leaving the row.
    EXPECT_EQ(query->State(), dsBrowse);
}

TEST_F(GridViewTest, ColumnsAndLevelsLeaveTheirViewWhenDestroyed) {
    // Removing column 2 closes the gap: ATIVO moves from index 3 to 2.
    descricao->Free();
    EXPECT_EQ(view->ColumnCount(), 3);
    EXPECT_EQ(ativo->Index(), 2);
    EXPECT_EQ(grid->ActiveView(), view);
    // The level and the remaining columns outlive the view, and their links to it become null.
    view->Free();
    EXPECT_EQ(grid->ActiveView(), nullptr);
    EXPECT_EQ(codigo->GridView(), nullptr);
}

TEST_F(GridViewTest, TheGridDescribesItsVisibleColumnsRowsFooterAndTakesRowClicksWithCtrl) {
    view->OptionsSelection.MultiSelect = true;
    view->OptionsView.Footer = true;
    view->DataController().Summary().AddFooterItem(codigo, skCount, "0");
    form->Show();
    TUserInput::ClickRow(grid, 0, -1, {});
    TUserInput::ClickRow(grid, 2, -1, {ssCtrl});

    TControlDrawing d;
    grid->DescribeForDrawing(d);
    EXPECT_EQ(d.Kind, dkGrid);
    ASSERT_EQ(d.Grid.Columns.size(), 3u); // ATIVO is hidden
    EXPECT_EQ(d.Grid.Columns[1].Field, "CODIGO");
    EXPECT_EQ(d.Grid.Columns[1].Title, "Código");
    EXPECT_EQ(d.Grid.Columns[2].Index, 2);
    // One footer entry for each visible column, empty where no summary item was added.
    EXPECT_EQ(d.Grid.Footer, (std::vector<std::string>{"", "3", ""}));
    ASSERT_EQ(d.Grid.Rows.size(), 3u);
    EXPECT_EQ(d.Grid.Rows[2].Cells[2].Text, "Elétrica");
    EXPECT_TRUE(d.Grid.Rows[0].Selected);
    EXPECT_FALSE(d.Grid.Rows[1].Selected);
    EXPECT_TRUE(d.Grid.Rows[2].Selected);
    // Both clicked rows are selected, but the last one clicked is the current row.
    EXPECT_TRUE(d.Grid.Rows[2].Current);
    EXPECT_TRUE(d.Grid.MultiSelect);
    EXPECT_EQ(view->SelectedCount(), 2);
}

TEST_F(GridViewTest, CellsEditedInPlaceSayHowAndTakeTheEditThroughTheGrid) {
    // The class must be set before PropertiesAs can reach the same properties on the next line.
    sel->SetPropertiesClass<TcxCheckBoxProperties>()->ValueChecked = "1";
    sel->PropertiesAs<TcxCheckBoxProperties>()->ValueUnchecked = "0";
    std::vector<int> clicks;
    codigo->SetPropertiesClass<TcxButtonEditProperties>()->OnButtonClick = [&](TObject*, int b) {
        clicks.push_back(b);
    };
    descricao->Options.Editing = false;
    form->Show();

    TControlDrawing d;
    grid->DescribeForDrawing(d);
    ASSERT_EQ(d.Grid.Columns.size(), 3u);
    EXPECT_EQ(d.Grid.Columns[0].Editor, ceCheck);
    EXPECT_EQ(d.Grid.Columns[1].Editor, ceButton);
    // A button with no caption of its own is described with three dots.
    EXPECT_EQ(d.Grid.Columns[1].Buttons, std::vector<std::string>{"..."});
    // A column that cannot be edited reports no editor.
    EXPECT_EQ(d.Grid.Columns[2].Editor, ceNone);

    TUserInput::EditRowCell(grid, 1, sel->Index(), ceCheck);
    EXPECT_EQ(VarToStr(view->Records()[1].Values(sel->Index())), "1");
    // The last argument is the button index, which arrives in the handler as 0.
    TUserInput::EditRowCell(grid, 2, codigo->Index(), ceButton, {}, 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
    TUserInput::EditRowCell(grid, 2, codigo->Index(), ceText, "35");
    EXPECT_EQ(Field("CODIGO"), "35");
    // Both calls must fail: the first column is not editable, and the second target is a plain
    // edit, not a grid.
    EXPECT_THROW(TUserInput::EditRowCell(grid, 2, descricao->Index(), ceText, "x"), EDriverFailure);
    EXPECT_THROW(TUserInput::EditRowCell(other, 0, 0, ceText, "x"), EDriverFailure);
}

TEST_F(GridViewTest, AViewDrawsTheWindowThatFitsAndChoosesRangesAndAllByPosition) {
    view->OptionsSelection.MultiSelect = true;
    // Three row pitches leave space for the header and two of the three records, so VisibleRows is
    // 2 while RowCount stays 3.
    grid->Height = 4 + 3 * TcxGrid::kRowPitch; // the header and two rows
    form->Show();
    // Describes the grid afresh on each call, since an earlier description does not follow later
    // scrolling.
    auto drawn = [&] {
        TControlDrawing d;
        grid->DescribeForDrawing(d);
        return d.Grid;
    };
    TDrawingGrid g = drawn();
    EXPECT_EQ(g.VisibleRows, 2);
    EXPECT_EQ(g.RowCount, 3);
    ASSERT_EQ(g.Rows.size(), 2u);
    EXPECT_EQ(g.Rows[1].Cells[1].Text, "20");

    // One row down, the window holds records 1 and 2, so the second drawn row has position 2.
    TUserInput::Scroll(grid, 1);
    g = drawn();
    EXPECT_EQ(g.TopRow, 1);
    EXPECT_EQ(g.Rows[1].Position, 2);
    EXPECT_EQ(Field("CODIGO"), "10"); // scrolling leaves the focused record

    UserClickRecord(view, 2);
    // Shift selects from the record clicked before, 2, up to 0, which makes three. Record 0 was
    // above the window, so the top row returns to 0.
    UserClickRecord(view, 0, {ssShift}); // back to the top: the window follows
    EXPECT_EQ(view->Controller().SelectedRecordCount(), 3);
    EXPECT_EQ(drawn().TopRow, 0);
    // A plain click replaces the range with a single record, then Ctrl+A selects all three.
    UserClickRecord(view, 1);
    EXPECT_EQ(view->Controller().SelectedRecordCount(), 1);
    TUserInput::PressKey('A', {ssCtrl});
    EXPECT_EQ(view->Controller().SelectedRecordCount(), 3);
    EXPECT_EQ(view->Controller().SelectedRecordIndex(2), 2);
}
