#pragma once
// What a control shows, as a drawing screen driver needs it. Each control class fills its part in
// its DescribeForDrawing override (calling its base first), so a driver draws any control without
// knowing its class. Read on the forms' own thread only (rtl/FormThread.h).
#include "Graphics.h"
#include "rtl/Alignment.h"
#include <string>
#include <vector>

class TControl;
class TGraphic;

// How the driver draws the control; the class name travels beside it.
enum class TDrawingKind {
    dkPanel,       // a plain container
    dkGroup,       // a framed container with a caption
    dkForm,        // a window
    dkLabel,       // static text
    dkButton,      // a push or speed button
    dkEdit,        // a one-line text box
    dkMemo,        // a multi-line text box
    dkCheckBox,    // a check box (Checked)
    dkRadioButton, // a lone radio button (Checked)
    dkRadioGroup,  // a framed list of radio items (Items, ItemIndex)
    dkComboBox,    // a drop-down list (Items, ItemIndex, Editable)
    dkListBox,     // a list (Items, ItemIndex)
    dkGrid,        // a data grid (Grid)
    dkPageControl,
    dkTabSheet,
    dkImage,
    dkBevel,
};
using enum TDrawingKind;

// How a grid cell is edited in place: not at all, by typing, by ticking, or typing with buttons.
enum class TDrawingCellEditor { ceNone, ceText, ceCheck, ceButton };
using enum TDrawingCellEditor;

struct TDrawingGridColumn {
    int Index = 0; // in the control's own column list (what row and title clicks name)
    std::string Field;
    std::string Title;
    int Width = 64;
    TAlignment Alignment = taLeftJustify;
    TDrawingCellEditor Editor = ceNone;
    std::vector<std::string> Buttons; // ceButton: the buttons' captions ("..." for an ellipsis)
    TAlignment TitleAlignment = taLeftJustify;
};

struct TDrawingGridCell {
    std::string Text;
    TColor Color = clWindow;
    TColor TextColor = clWindowText;
    bool Bold = false;
};

struct TDrawingGridRow {
    int Position = 0;                    // the record's 0-based position in the dataset
    std::vector<TDrawingGridCell> Cells; // one per column
    bool Current = false;
    bool Selected = false;
};

struct TDrawingGrid {
    std::vector<TDrawingGridColumn> Columns; // the visible ones, in order
    // The rows in the grid's window only: from TopRow, at most VisibleRows of them, out of RowCount.
    std::vector<TDrawingGridRow> Rows;
    int RowCount = 0;
    int TopRow = 0;
    int VisibleRows = 0;
    int RowHeight = 18;              // pixels from one row to the next; titles take one row
    std::vector<std::string> Footer; // one per column when the grid shows a footer, else empty
    bool Titles = true;
    bool MultiSelect = false;
    bool RowSelect = false;
    bool AutoWidth = false; // the columns share the grid's width in proportion to their own
};

struct TDrawingMenuItem {
    std::string Name;
    std::string Caption;  // hotkey marker removed
    std::string ShortCut; // as text, "Ctrl+S"
    bool Enabled = true;
    bool Checked = false;
    bool Line = false;
    std::vector<TDrawingMenuItem> Items;
};

struct TDrawingTab {
    std::string Caption;
    bool Visible = true;
};

struct TControlDrawing {
    // Every control.
    std::string Name;
    std::string ClassName;
    TDrawingKind Kind = dkPanel;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true;
    TColor Color = clBtnFace;
    TFont Font;
    std::string Hint; // empty unless hints show
    std::string Text; // caption or text
    std::vector<TDrawingMenuItem> PopupMenu;
    // Windowed controls.
    bool Windowed = false;
    int TabOrder = -1;
    bool TabStop = false;
    bool Focused = false;
    std::vector<const TControl*> Children; // in drawing order
    // Kind-specific.
    bool ReadOnly = false;
    bool Password = false;
    bool Editable = false; // a combo box whose text can be typed
    int MaxLength = 0;
    int Checked = 0; // 0 unchecked, 1 checked, 2 grayed; a button: 1 when down
    bool Default = false;
    bool Cancel = false;
    TAlignment Alignment = taLeftJustify;
    bool Clipped = false; // a label not sized to its text: the text is cut at its bounds
    std::vector<std::string> Items;
    int ItemIndex = -1;
    int Columns = 1;
    std::vector<TDrawingTab> Tabs; // page control: one per page, in page order
    int TabIndex = -1;
    const TGraphic* Picture = nullptr;
    TDrawingGrid Grid;
    bool Borderless = false; // an edit, memo or form drawn without its border (BorderStyle bsNone)
    // Forms.
    bool Modal = false;
    bool Active = false;
};
