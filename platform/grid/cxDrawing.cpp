// The drawing descriptions of the grid pack's controls (vcl/ControlDrawing.h) and the grid's row
// clicks from a screen driver.
#include "cxEditProperties.h"
#include "cxGrid.h"
#include "cxLookupComboBox.h"
#include "cxRadioGroup.h"
#include "cxSpinEdit.h"
#include "cxTextEdit.h"
#include "db/DataSet.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

namespace {
// The view, the column and its properties can each rule out editing, and that is tested before the
// kind of editor. Text is the fallback for properties that are neither check box nor button edit.
TDrawingCellEditor CellEditor(const TcxCustomGridTableView& view, const TcxGridColumn& c) {
    if (!view.OptionsData.Editing || !c.Options.Editing || c.Properties()->ReadOnly) return ceNone;
    if (c.PropertiesAs<TcxCheckBoxProperties>()) return ceCheck;
    if (c.PropertiesAs<TcxButtonEditProperties>()) return ceButton;
    return ceText;
}

// Gives one entry for each button, whether its Visible is set or not, so a caption's position is
// the button's index in Buttons. A bkGlyph or bkText button is described by its own Caption, which
// may be empty.
std::vector<std::string> ButtonCaptions(const TcxGridColumn& c) {
    std::vector<std::string> captions;
    if (auto* props = c.PropertiesAs<TcxButtonEditProperties>())
        for (const TcxEditButton& b : props->Buttons)
            captions.push_back(b.Kind == bkEllipsis ? "..." : b.Kind == bkDown ? "v" : b.Caption);
    return captions;
}
} // namespace

void TcxGrid::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkGrid;
    const TcxCustomGridTableView* view = ActiveView();
    // Without a view the description stays a grid with the settings it had so far, and no columns
    // or rows are added.
    if (!view) return;
    TDrawingGrid& g = d.Grid;
    g.Titles = view->OptionsView.Header;
    g.MultiSelect = view->OptionsSelection.MultiSelect;
    g.RowSelect = !view->OptionsSelection.CellSelect;
    g.AutoWidth = view->OptionsView.ColumnAutoWidth;
    d.ReadOnly = !view->OptionsData.Editing;
    std::vector<const TcxGridColumn*> shown;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const TcxGridColumn* c = view->Columns(i);
        if (!c->Visible) continue;
        shown.push_back(c);
        // The first value is the index among all columns of the view, not among the shown ones:
        // with columns 0, 1, 2 and 1 hidden, the entries carry 0 and 2. UserClickRow and
        // UserEditRowCell look their column up by this same index.
        g.Columns.push_back({i, c->DataBinding.FieldName, c->Caption, c->Width, c->HeaderAlignmentHorz,
                             CellEditor(*view, *c), ButtonCaptions(*c), c->HeaderAlignmentHorz});
        // Pushed in the same pass as the column, so footer texts and shown columns stay in step.
        // With the footer off the list stays empty.
        if (view->OptionsView.Footer) g.Footer.push_back(view->FooterText(c));
    }
    g.RowHeight = kRowPitch;
    g.VisibleRows = VisibleRowCount();
    const std::vector<TcxGridDrawRow> rows = view->DrawRows(g.VisibleRows);
    g.TopRow = view->TopRecordIndex();
    TDataSet* ds = view->DataController().DataSet();
    // Counts the records of the dataset rather than the rows drawn, so it can exceed VisibleRows.
    // No dataset, or a closed one, gives 0.
    g.RowCount = ds && ds->Active() ? ds->DisplayCount() : 0;
    for (const TcxGridDrawRow& row : rows) {
        TDrawingGridRow r;
        r.Position = row.Record.Index();
        r.Current = row.Record.Focused();
        r.Selected = row.Record.Selected();
        for (size_t i = 0; i < row.Cells.size(); ++i) {
            // Styles runs parallel to Cells; at() throws if a row ever brings fewer styles than
            // cells.
            const TcxCellStyle& style = row.Styles.at(i);
            r.Cells.push_back(
                {row.Cells[i], style.Color, style.TextColor, style.Font.Style.Contains(fsBold)});
        }
        g.Rows.push_back(std::move(r));
    }
}

// A single click acts on the record alone and ignores the column. A double click hands the column
// on, or null when the index is out of range, such as -1.
void TcxGrid::UserClickRow(int row, int column, TShiftState shift, bool dbl) {
    TcxCustomGridTableView* view = ActiveView();
    if (!view) throw EDriverFailure(TUserInput::Describe(this) + " shows no view");
    if (!dbl) {
        view->UserClickRecord(row, shift);
        return;
    }
    TcxGridColumn* c = column >= 0 && column < view->ColumnCount() ? view->Columns(column) : nullptr;
    view->UserDblClickRecord(row, c);
}

void TcxGrid::UserEditRowCell(int row, int column, TDrawingCellEditor editor, const std::string& text,
                              int button) {
    TcxCustomGridTableView* view = ActiveView();
    // Unlike a double click, an edit needs a real column, so an index out of range is refused. The
    // row is not checked here but passed on to the view.
    if (!view || column < 0 || column >= view->ColumnCount())
        throw EDriverFailure(TUserInput::Describe(this) + " has no column " + std::to_string(column));
    TcxGridColumn* c = view->Columns(column);
    switch (editor) {
    case ceText:
        view->UserEditCell(row, c, text);
        break;
    case ceCheck:
        view->UserToggleCheck(row, c);
        break;
    case ceButton:
        view->UserClickCellButton(row, c, button);
        break;
    case ceNone:
        throw EDriverFailure(TUserInput::Describe(c) + ": no cell editor named");
    }
}

void TcxCustomLookupComboBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkComboBox;
    d.Items = ListTexts();
    d.Color = Style.Color;
    d.Font = Style.Font;
    // Must follow the copy of the whole font, which would otherwise put the font's own colour back
    // over TextColor.
    d.Font.Color = Style.TextColor;
    d.ReadOnly = properties_.ReadOnly;
    const Variant key = EditValue();
    const std::vector<Variant> keys = ListKeys();
    // The position found in the keys is used as a position in Items, so ListKeys and ListTexts
    // must run in the same order. A null key selects nothing here. The loop does not stop at a
    // match, so with keys 3, 5, 5 and the value 5 the index ends as 2.
    for (size_t i = 0; i < keys.size() && !key.IsNull(); ++i)
        if (keys[i] == key) d.ItemIndex = static_cast<int>(i);
}

void TcxCustomRadioGroup::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkRadioGroup;
    for (const auto& item : properties_.Items)
        d.Items.push_back(item.Caption);
    d.ItemIndex = itemIndex_;
    d.Columns = properties_.Columns;
    d.ReadOnly = properties_.ReadOnly;
    d.Color = Style.Color;
}

void TcxTextEdit::DescribeForDrawing(TControlDrawing& d) const {
    // The inherited description comes first so that Style.Color, set after it, is the colour that
    // stays.
    TCustomEdit::DescribeForDrawing(d);
    d.Color = Style.Color;
}

void TcxCustomDBTextEdit::DescribeForDrawing(TControlDrawing& d) const {
    TCustomDBEdit::DescribeForDrawing(d);
    d.Color = Style.Color;
}

void TcxCustomSpinEdit::DescribeForDrawing(TControlDrawing& d) const {
    TCustomDBEdit::DescribeForDrawing(d);
    d.Color = Style.Color;
}
