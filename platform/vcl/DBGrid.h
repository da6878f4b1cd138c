#pragma once
// A grid over the records of a data source: columns of fields, a current row (the dataset's current
// record) and column, and with dgMultiSelect a set of selected rows (SelectedRows, as bookmarks).
// Cells are shown, not edited in place.
#include "BookmarkList.h"
#include "DBGridColumns.h"
#include "GridWindow.h"
#include "WinControl.h"
#include "db/DataSource.h"
#include <functional>

enum class TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect
};
using enum TDBGridOption;
using TDBGridOptions = TSet<TDBGridOption>;
using TDBGridClickEvent = std::function<void(TColumn* column)>;

// A row as drawn.
struct TDBGridRow {
    TBookmark Bookmark;
    std::vector<std::string> Cells; // one per visible column
    bool Selected = false;
    bool Current = false;
};

class TDBGrid : public TWinControl {
  public:
    explicit TDBGrid(TComponent* owner = nullptr);
    ~TDBGrid() override;
    std::string ClassName() const override { return "TDBGrid"; }
    void DescribeForDrawing(TControlDrawing& d) const override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    TDataSet* DataSet() const { return link_.DataSet(); }
    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    TDBGridOptions Options{dgEditing,  dgTitles, dgIndicator,     dgColumnResize, dgColLines,
                           dgRowLines, dgTabs,   dgConfirmDelete, dgCancelOnExit};
    bool ReadOnly = false;
    TColor FixedColor = clBtnFace;
    TFont TitleFont;
    int DefaultRowHeight = 17;

    TBookmarkList& SelectedRows() { return selectedRows_; }
    const TBookmarkList& SelectedRows() const { return selectedRows_; }
    // The current column (an index into Columns).
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;

    TDBGridClickEvent OnTitleClick, OnCellClick;

    // Every record with the display texts of the visible columns (drawing reads only its window).
    std::vector<TDBGridRow> Rows() const;
    // How many rows its height shows, and the first of them as last drawn.
    int VisibleRowCount() const;
    int TopRow() const { return window_.Top(); }

    // The user's mouse on a row (0-based) and column: the row becomes current; with dgMultiSelect,
    // Ctrl toggles the row's selection, Shift chooses the rows from the last one clicked (Ctrl with
    // Shift adds them), and a plain click selects only it.
    void UserClickCell(int row, int column, TShiftState shift);
    void UserTitleClick(int column);

    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    void UserChoose(int row) override { UserClickCell(row, selectedIndex_, {}); }
    void UserClickRow(int row, int column, TShiftState shift, bool dbl) override;
    void UserClickTitle(int column) override { UserTitleClick(column); }
    void UserScroll(int topRow) override;

  private:
    class TGridDataLink : public TDataLink {
      public:
        explicit TGridDataLink(TDBGrid* grid) : grid_(grid) {}
        TDBGrid* grid_;

      protected:
        void ActiveChanged() override { grid_->LinkActive(Active()); }
        void LayoutChanged() override { grid_->LayoutChanged(); }
    };
    void LinkActive(bool active);
    void LayoutChanged();
    int RowPitch() const { return DefaultRowHeight + 1; }

    TGridDataLink link_{this};
    TDBGridColumns columns_{this};
    TBookmarkList selectedRows_{this};
    int selectedIndex_ = 0;
    mutable TGridWindow window_; // follows the current record as it is drawn
    TBookmark anchor_;           // where a Shift+click range starts
};

// The user's mouse on a grid, through the screen driver's input path.
void UserClickGridRow(TDBGrid* grid, int row, TShiftState shift = {});
void UserDblClickGridRow(TDBGrid* grid, int row);
void UserClickGridTitle(TDBGrid* grid, int column);
