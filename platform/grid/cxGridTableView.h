#pragma once
// Grid table views over a data source: columns, options, styles with custom cell drawing, a footer
// summary, the focused record (the dataset's current record) and, with multi-select, the selected
// records (kept as bookmarks). Records are the dataset's records in its order.
#include "cxGridColumn.h"
#include "cxStyles.h"
#include "db/DataSource.h"
#include "vcl/ComponentRef.h"
#include "vcl/GridWindow.h"
#include "vcl/RowSelection.h"
#include <functional>
#include <map>
#include <vector>

class TcxGrid;
class TcxGridLevel;
class TcxCustomGridTableView;

struct TcxGridTableOptionsView {
    bool ColumnAutoWidth = false;
    bool GroupByBox = true;
    bool Footer = false;
    bool Header = true;
    bool Indicator = false;
    bool GridLines = true;
};

struct TcxGridTableOptionsData {
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
    bool Appending = false;
    bool CancelOnExit = true;
    bool DeletingConfirmation = true;
};

struct TcxGridTableOptionsSelection {
    bool MultiSelect = false;
    bool CellSelect = true;
    bool CellMultiSelect = false;
    bool HideFocusRectOnExit = true;
    bool InvertSelect = true;
};

struct TcxGridTableOptionsBehavior {
    bool ImmediateEditor = true;
    bool FocusCellOnTab = false;
    bool GoToNextCellOnEnter = false;
    bool IncSearch = false;
};

// A record as read for drawing or for a handler: its values by item (column) index.
class TcxCustomGridRecord {
  public:
    int Index() const { return index_; }
    int RecordIndex() const { return index_; }
    bool Selected() const { return selected_; }
    bool Focused() const { return focused_; }
    TBookmark Bookmark() const { return bookmark_; }
    const Variant& Values(int itemIndex) const;
    const std::string& DisplayTexts(int itemIndex) const;

  private:
    friend class TcxCustomGridTableView;
    int index_ = -1;
    bool selected_ = false;
    bool focused_ = false;
    TBookmark bookmark_;
    std::vector<Variant> values_;
    std::vector<std::string> texts_;
};

class TcxCanvas {
  public:
    struct {
        TColor Color = clWindow;
    } Brush;
    TFont Font;
};

class TcxGridTableDataCellViewInfo {
  public:
    TcxCustomGridRecord* GridRecord = nullptr;
    TcxGridColumn* Item = nullptr;
    std::string Text;
    bool Selected() const { return GridRecord && GridRecord->Selected(); }
};

using TcxGridTableDataCellCustomDrawEvent = std::function<void(
    TcxCustomGridTableView* sender, TcxCanvas* canvas, TcxGridTableDataCellViewInfo* viewInfo, bool& done)>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
using TcxGridCellClickEvent =
    std::function<void(TcxCustomGridTableView* sender, TcxGridTableDataCellViewInfo* cell,
                       TMouseButton button, TShiftState shift, bool& handled)>;

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
using enum TcxSummaryKind;

struct TcxGridDBTableSummaryItem {
    TComponentRef<TcxGridColumn> Column;
    TcxSummaryKind Kind = skNone;
    std::string Format;    // a FormatFloat mask, e.g. "Total:,0"
    std::string FieldName; // the field summed; the column's field when empty
};

class TcxDataSummary {
  public:
    TcxGridDBTableSummaryItem& AddFooterItem(TcxGridColumn* column, TcxSummaryKind kind,
                                             std::string format = {});
    std::vector<TcxGridDBTableSummaryItem>& FooterSummaryItems() { return footer_; }
    const std::vector<TcxGridDBTableSummaryItem>& FooterSummaryItems() const { return footer_; }

  private:
    std::vector<TcxGridDBTableSummaryItem> footer_;
};

class TcxGridDBDataController {
  public:
    explicit TcxGridDBDataController(TcxCustomGridTableView* view) : view_(view) {}
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    TDataSet* DataSet() const { return link_.DataSet(); }
    std::string KeyFieldNames;
    TcxDataSummary& Summary() { return summary_; }
    const TcxDataSummary& Summary() const { return summary_; }

    int RecordCount() const;
    int FocusedRecordIndex() const;
    // Moves the dataset to that record.
    void SetFocusedRecordIndex(int index);
    Variant Values(int recordIndex, int itemIndex) const;
    int GetSelectedCount() const;
    TBookmark GetSelectedBookmark(int i) const;
    // Deletes the selected records from the dataset.
    void DeleteSelection();

    void Detach() { link_.SetDataSource(nullptr); }

  private:
    class TViewDataLink : public TDataLink {
      public:
        explicit TViewDataLink(TcxCustomGridTableView* view) : view_(view) {}
        TcxCustomGridTableView* view_;

      protected:
        void ActiveChanged() override;
        void DataSetChanged() override;
    };
    TcxCustomGridTableView* view_;
    TViewDataLink link_{view_};
    TcxDataSummary summary_;
};

class TcxGridTableController {
  public:
    explicit TcxGridTableController(TcxCustomGridTableView* view) : view_(view) {}
    int SelectedRecordCount() const;
    int SelectedRecordIndex(int i) const;
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int index);
    void SelectAll();
    void ClearSelection();

  private:
    TcxCustomGridTableView* view_;
};

// A drawn row: the record, its cell texts and the style of each visible column's cell.
struct TcxGridDrawRow {
    TcxCustomGridRecord Record;
    std::vector<std::string> Cells;
    std::vector<TcxCellStyle> Styles;
};

class TcxCustomGridTableView : public TComponent {
  public:
    explicit TcxCustomGridTableView(TComponent* owner = nullptr);
    ~TcxCustomGridTableView() override;
    std::string ClassName() const override { return "TcxCustomGridTableView"; }

    TcxGrid* Control() const;
    TcxGridLevel* Level() const { return level_.Get(); }

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridColumn* Columns(int i) const { return columns_.at(static_cast<size_t>(i)); }
    TcxGridColumn* GetColumnByFieldName(std::string_view fieldName) const;
    // A column owned by the view's owner.
    virtual TcxGridColumn* CreateColumn();

    TcxGridTableOptionsView OptionsView;
    TcxGridTableOptionsData OptionsData;
    TcxGridTableOptionsSelection OptionsSelection;
    TcxGridTableOptionsBehavior OptionsBehavior;
    TcxGridTableViewStyles Styles;
    TcxGridDBDataController& DataController() { return dataController_; }
    const TcxGridDBDataController& DataController() const { return dataController_; }
    TcxGridTableController& Controller() { return controller_; }

    TNotifyEvent OnDblClick;
    TcxGridCellClickEvent OnCellClick, OnCellDblClick;
    TcxGridTableDataCellCustomDrawEvent OnCustomDrawCell;

    // Fits every visible column to its caption and texts (not below its minimum width).
    void ApplyBestFit();

    // The records with their values; the selected ones flagged.
    std::vector<TcxCustomGridRecord> Records() const;
    // One record by its 0-based position, read without moving the dataset.
    TcxCustomGridRecord ReadRecord(int recordIndex) const;
    // What the view draws in a window of `rows` rows that follows the focused record: rows with
    // texts and cell styles after OnCustomDrawCell.
    std::vector<TcxGridDrawRow> DrawRows(int rows = kAllRows) const;
    static constexpr int kAllRows = 1 << 30;
    // The first row of that window as last drawn, and the user's scrolling of it.
    int TopRecordIndex() const { return window_.Top(); }
    void ScrollTo(int topRecordIndex, int rows);
    std::string FooterText(const TcxGridColumn* column) const;
    std::string GroupByBoxText() const;

    // Selection, as bookmarks in dataset order (without multi-select: the focused record).
    int SelectedCount() const;
    TBookmark SelectedBookmark(int i) const;
    bool RecordSelected(TBookmark b) const;
    void SetRecordSelected(TBookmark b, bool selected);
    void ClearSelection() { selected_.Clear(); }
    void DropInvalidSelection();

    // The user's input (see cxGridUserInput.h).
    void UserClickRecord(int recordIndex, TShiftState shift);
    void UserDblClickRecord(int recordIndex, TcxGridColumn* column);
    void UserEditCell(int recordIndex, TcxGridColumn* column, const std::string& text);
    void UserClickCellButton(int recordIndex, TcxGridColumn* column, int buttonIndex);
    void UserToggleCheck(int recordIndex, TcxGridColumn* column);
    // Keys on the grid; PageUp and PageDown move by `pageRows`.
    void UserKeyDown(WORD key, TShiftState shift, int pageRows = 10);

  private:
    friend class TcxGridColumn;
    friend class TcxGridLevel;
    friend class TcxGridDBDataController;
    friend class TcxGridTableController;
    void AddColumn(TcxGridColumn* c);
    void RemoveColumn(TcxGridColumn* c);
    void FocusRecord(int recordIndex);
    void CheckEditable(TcxGridColumn* column) const;
    bool GridFocused() const;
    std::string ComputeFooterText(const TcxGridColumn* column) const;
    // Reads the records at positions [top, top + count) as drawn.
    void ReadRecords(int top, int count, const std::function<void(TcxCustomGridRecord&)>& each) const;

    std::vector<TcxGridColumn*> columns_;
    TComponentRef<TcxGridLevel> level_;
    TcxGridDBDataController dataController_{this};
    TcxGridTableController controller_{this};
    TRowSelection selected_;
    TBookmark anchor_; // where a Shift+click range starts
    mutable TGridWindow window_;
    // Footer texts by column, kept while the records stay the same (a sum reads every record).
    struct FooterKept {
        uint64_t opening = 0, data = 0;
        std::string summary, text;
    };
    mutable std::map<const TcxGridColumn*, FooterKept> footers_;
};

class TcxGridTableView : public TcxCustomGridTableView {
  public:
    using TcxCustomGridTableView::TcxCustomGridTableView;
    std::string ClassName() const override { return "TcxGridTableView"; }
};

class TcxGridDBTableView : public TcxGridTableView {
  public:
    using TcxGridTableView::TcxGridTableView;
    std::string ClassName() const override { return "TcxGridDBTableView"; }
    TcxGridColumn* CreateColumn() override;
};

struct TcxGridBand {
    std::string Caption;
    int Width = 0;
    bool Visible = true;
};

class TcxGridBandedTableView : public TcxGridTableView {
  public:
    using TcxGridTableView::TcxGridTableView;
    std::string ClassName() const override { return "TcxGridBandedTableView"; }
    std::vector<TcxGridBand> Bands{TcxGridBand{}};
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
  public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    std::string ClassName() const override { return "TcxGridDBBandedTableView"; }
    TcxGridColumn* CreateColumn() override;
};
