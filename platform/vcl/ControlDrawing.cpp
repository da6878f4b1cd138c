// The drawing descriptions of the framework's controls (ControlDrawing.h), one override per class.
#include "ControlDrawing.h"
#include "Bevel.h"
#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "CustomEdit.h"
#include "DBCheckBox.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBRadioGroup.h"
#include "DBText.h"
#include "Image.h"
#include "Label.h"
#include "ListBox.h"
#include "Memo.h"
#include "Menus.h"
#include "PageControl.h"
#include "Panel.h"
#include "RadioGroup.h"
#include "ScreenDriver.h"
#include "ShortCuts.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "rtl/FormThread.h"

namespace {
// Lists the children of `parent`, not `parent` itself, and calls itself for each submenu. A hidden
// item is skipped before that call, so its whole submenu goes with it.
std::vector<TDrawingMenuItem> MenuItems(const TMenuItem* parent) {
    std::vector<TDrawingMenuItem> items;
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        TDrawingMenuItem d;
        d.Name = item->Name();
        d.Caption = StripHotkey(item->Caption());
        d.ShortCut = item->ShortCut == scNone ? "" : ShortCutToText(item->ShortCut);
        d.Enabled = item->Enabled();
        d.Checked = item->Checked();
        d.Line = item->IsLine();
        d.Items = MenuItems(item);
        items.push_back(std::move(d));
    }
    return items;
}

// A control with ParentColor, ParentFont or ParentShowHint takes the value of the first parent
// that has its own.
const TControl* ColorSource(const TControl* c) {
    // The climb also ends at a control without a parent, so the result is never null, even when
    // ParentColor is set all the way up.
    while (c->ParentColor && c->Parent())
        c = c->Parent();
    return c;
}
// A font changed in code counts as the control's own, as assigning the font clears ParentFont in
// the original.
const TControl* FontSource(const TControl* c) {
    // With ParentFont set, a font counts as the control's own only while it differs from a default
    // TFont. One set back to the default values is taken from the parent again.
    while (c->ParentFont && c->Font == TFont{} && c->Parent())
        c = c->Parent();
    return c;
}
// Setting ShowHint clears ParentShowHint in the original: a control that shows hints decides.
bool ShowsHint(const TControl* c) {
    // A control with ShowHint set answers at once. One with both flags off also ends the climb and
    // answers false, whatever its parents say.
    while (c->ParentShowHint && !c->ShowHint && c->Parent())
        c = c->Parent();
    return c->ShowHint;
}

std::vector<std::string> ListOf(const TStrings& strings) {
    std::vector<std::string> items;
    for (int i = 0; i < strings.Count(); ++i)
        items.push_back(strings[i]);
    return items;
}
} // namespace

// Fills what every control has; overrides add to it and replace Kind. `d` must arrive freshly
// constructed: parts that don't apply are left untouched, and lists such as Children are appended
// to, so a reused `d` would keep old entries.
void TControl::DescribeForDrawing(TControlDrawing& d) const {
    AssertFormThread("describing a control");
    d.Name = Name();
    d.ClassName = ClassName();
    d.Left = Left;
    d.Top = Top;
    d.Width = Width;
    d.Height = Height;
    d.Visible = Visible();
    d.Enabled = Enabled();
    // Colour and font are looked up through the parents at each call, so a parent's change shows
    // in the next description without being copied into its children.
    d.Color = ColorSource(this)->Color;
    d.Font = FontSource(this)->Font;
    if (ShowsHint(this)) d.Hint = Hint;
    d.Text = Text();
    if (const TPopupMenu* menu = PopupMenu()) d.PopupMenu = MenuItems(menu->Items());
}

void TWinControl::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Windowed = true;
    d.TabOrder = TabOrder();
    d.TabStop = TabStop;
    d.Focused = Focused();
    // Hidden children are listed too, each with Visible in its own description. The pointers are
    // not owned and only their addresses are stored here; a child is not described until someone
    // calls its own DescribeForDrawing.
    for (const TControl* c : controls_)
        d.Children.push_back(c);
}

void TCustomForm::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkForm;
    d.Borderless = BorderStyle == bsNone;
    d.Modal = Modal();
    d.Active = Active();
}

void TLabel::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Kind = dkLabel;
    d.Alignment = Alignment;
    d.Clipped = !AutoSize;
}

void TDBText::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Kind = dkLabel;
    d.Alignment = Alignment;
    d.Clipped = !AutoSize;
}

void TButton::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkButton;
    d.Default = Default;
    d.Cancel = Cancel;
}

void TSpeedButton::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Kind = dkButton;
    d.Checked = Down() ? 1 : 0;
}

void TToolButton::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    // A separator takes the bevel's kind, so the driver needs no separate kind for tool bars.
    d.Kind = IsSeparator() ? dkBevel : dkButton;
    d.Checked = Down ? 1 : 0;
}

void TCustomEdit::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkEdit;
    d.ReadOnly = IsReadOnly();
    // Only a flag is passed on: the base has already put the box's text into d.Text as it is, so
    // masking is left to the driver.
    d.Password = PasswordChar != 0;
    d.MaxLength = MaxLength;
    d.Borderless = BorderStyle == bsNone;
}

void TCustomMemo::DescribeForDrawing(TControlDrawing& d) const {
    TCustomEdit::DescribeForDrawing(d);
    // Replaces the dkEdit that TCustomEdit has just set, which is why the base call has to come
    // first.
    d.Kind = dkMemo;
}

void TCustomCheckBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkCheckBox;
    d.Checked = State() == cbChecked ? 1 : State() == cbGrayed ? 2 : 0;
}

void TDBCheckBox::DescribeForDrawing(TControlDrawing& d) const {
    TCustomCheckBox::DescribeForDrawing(d);
    d.ReadOnly = ReadOnly;
}

void TRadioButton::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkRadioButton;
    d.Checked = Checked() ? 1 : 0;
}

void TCustomRadioGroup::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkRadioGroup;
    d.Items = ListOf(items_);
    d.ItemIndex = itemIndex_;
    d.Columns = Columns;
}

void TDBRadioGroup::DescribeForDrawing(TControlDrawing& d) const {
    TCustomRadioGroup::DescribeForDrawing(d);
    d.ReadOnly = ReadOnly;
}

void TCustomComboBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkComboBox;
    d.Items = ListOf(items_);
    d.ItemIndex = ItemIndex();
    d.Editable = Style == csDropDown || Style == csSimple;
    d.ReadOnly = ReadOnly;
    d.MaxLength = MaxLength;
}

// The lookup knows its value by key, not by position, so the position is searched for. An index
// into the keys is used as an index into Items, so ListKeys and ListTexts must run in the same
// order.
void TDBLookupComboBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkComboBox;
    d.Items = ListTexts();
    const std::vector<Variant> keys = ListKeys();
    const Variant key = KeyValue();
    // With keys 10, 20, 30 and the value 20, ItemIndex becomes 1. A null value or one not in the
    // list leaves the default of -1; among equal keys the last one wins, as the loop runs to the
    // end.
    for (size_t i = 0; i < keys.size() && !key.IsNull(); ++i)
        if (keys[i] == key) d.ItemIndex = static_cast<int>(i);
    d.ReadOnly = ReadOnly;
}

void TCustomListBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkListBox;
    d.Items = ListOf(items_);
    d.ItemIndex = ItemIndex();
}

// Works in three steps that build on each other: the visible columns, then the window of rows,
// then the cells of the records inside that window.
void TDBGrid::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkGrid;
    d.ReadOnly = ReadOnly;
    TDrawingGrid& g = d.Grid;
    g.Titles = Options.Contains(dgTitles);
    g.MultiSelect = Options.Contains(dgMultiSelect);
    g.RowSelect = Options.Contains(dgRowSelect);
    // Runs parallel to g.Columns, so the cells of each row line up with the column descriptions.
    std::vector<const TColumn*> shown;
    for (int i = 0; i < columns_.Count(); ++i) {
        const TColumn* c = columns_[i];
        if (!c->Visible) continue;
        shown.push_back(c);
        // `i` counts hidden columns as well. With the second of three columns hidden, the entries
        // carry the indexes 0 and 2, the numbers by which clicks name their column.
        g.Columns.push_back({i,
                             c->FieldName,
                             c->Title.Caption(),
                             c->Width(),
                             c->Alignment(),
                             ceNone,
                             {},
                             c->Title.Alignment});
    }
    TDataSet* ds = DataSet();
    g.RowHeight = RowPitch();
    g.VisibleRows = VisibleRowCount();
    // The window follows the dataset before Top is read; the other way round, TopRow and the rows
    // fetched from it could belong to an earlier position.
    window_.Follow(ds, g.VisibleRows);
    g.TopRow = window_.Top();
    g.RowCount = ds && ds->Active() ? ds->DisplayCount() : 0;
    // Without an active dataset this is -1, which matches no row, since positions start at 0.
    const int current = ds && ds->Active() ? ds->DisplayPosition() : -1;
    // The callback receives only a position. The bookmark and the cell texts are read from the
    // dataset and the columns as they stand during the call, so they have to be copied here and
    // cannot be collected after the walk.
    ForEachRecordInWindow(ds, g.TopRow, g.VisibleRows, [&](int position) {
        TDrawingGridRow r;
        r.Position = position;
        r.Current = position == current;
        r.Selected = selectedRows_.Contains(ds->DisplayedBookmark());
        for (const TColumn* c : shown)
            r.Cells.push_back({c->DisplayText(), c->Color, c->Font.Color, c->Font.Style.Contains(fsBold)});
        g.Rows.push_back(std::move(r));
    });
}

void TTabSheet::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkTabSheet;
}

void TPageControl::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkPageControl;
    // Pages whose tab is hidden stay in the list, marked as such, so a tab's place is the same as
    // its page's place in pages_.
    for (const TTabSheet* page : pages_)
        d.Tabs.push_back({StripHotkey(page->Caption()), page->TabVisible});
    d.TabIndex = ActivePageIndex();
}

void TPanel::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkPanel;
    d.Alignment = Alignment;
}

void TGroupBox::DescribeForDrawing(TControlDrawing& d) const {
    TWinControl::DescribeForDrawing(d);
    d.Kind = dkGroup;
}

void TImage::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Kind = dkImage;
    // Points into the control's own picture without copying it, so it must not be used after the
    // control or its graphic is gone. An empty graphic leaves it null.
    if (!picture_.Graphic().Empty()) d.Picture = &picture_.Graphic();
}

void TBevel::DescribeForDrawing(TControlDrawing& d) const {
    TControl::DescribeForDrawing(d);
    d.Kind = dkBevel;
}

// For controls without cells a click on a row is a choice of that row; column and shift keys are
// ignored. The choice comes before DblClick, so a handler finds it already made.
void TControl::UserClickRow(int row, int, TShiftState, bool dbl) {
    UserChoose(row);
    if (dbl) DblClick();
}

// The default for controls without titles, as the next two are for scrolling and cell editing. A
// class that offers the action must override it; otherwise the driver's request fails, naming the
// control.
void TControl::UserClickTitle(int) {
    throw EDriverFailure(ClassName() + " '" + Name() + "' has no column titles");
}

void TControl::UserScroll(int) {
    throw EDriverFailure(ClassName() + " '" + Name() + "' has no rows to scroll");
}

void TControl::UserEditRowCell(int, int, TDrawingCellEditor, const std::string&, int) {
    throw EDriverFailure(ClassName() + " '" + Name() + "' has no cells to edit");
}

// A negative column means the click named none, so the grid's selected column is kept: with
// selectedIndex_ 2, column -1 becomes 2. A double click drops the shift keys and so counts as a
// plain click on the cell.
void TDBGrid::UserClickRow(int row, int column, TShiftState shift, bool dbl) {
    UserClickCell(row, column < 0 ? selectedIndex_ : column, dbl ? TShiftState{} : shift);
    if (dbl) DblClick();
}
