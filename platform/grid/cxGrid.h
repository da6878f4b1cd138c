/*
 * Declares the grid and the levels that join it to its views. The grid holds an ordered list of
 * levels, each level refers back to its grid and on to one view, and the grid's input methods work
 * on the view that ActiveView picks from that list. Neither grid nor level creates or deletes the
 * other.
 */
#pragma once
// The grid control: the windowed control that takes the focus, holding levels, each showing a view.
#include "cxGridTableView.h"
#include "vcl/WinControl.h"
#include <vector>

enum class TcxLookAndFeelKind { lfStandard, lfFlat, lfUltraFlat, lfOffice11 };
using enum TcxLookAndFeelKind;

struct TcxLookAndFeel {
    TcxLookAndFeelKind Kind = lfStandard;
    bool NativeStyle = false;
};

class TcxGrid;

class TcxGridLevel : public TComponent {
  public:
    explicit TcxGridLevel(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TcxGridLevel() override;
    std::string ClassName() const override { return "TcxGridLevel"; }
    TcxCustomGridTableView* GridView() const { return view_.Get(); }
    void SetGridView(TcxCustomGridTableView* view);
    TcxGrid* Control() const { return grid_.Get(); }
    std::string Caption;
    bool Visible = true;

  private:
    // AddLevel, RemoveLevel and the grid's destructor set grid_ directly; other code joins a level
    // to a grid through AddLevel, so that list and link agree.
    friend class TcxGrid;
    TComponentRef<TcxCustomGridTableView> view_;
    TComponentRef<TcxGrid> grid_;
};

class TcxGrid : public TWinControl {
  public:
    explicit TcxGrid(TComponent* owner = nullptr);
    ~TcxGrid() override;
    std::string ClassName() const override { return "TcxGrid"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    // An index out of range throws; a negative one becomes a huge unsigned value and throws too.
    TcxGridLevel* Levels(int i) const { return levels_.at(static_cast<size_t>(i)); }
    void AddLevel(TcxGridLevel* level);
    void RemoveLevel(TcxGridLevel* level);
    // The view of the first visible level.
    TcxCustomGridTableView* ActiveView() const;
    TcxCustomGridTableView* FocusedView() const { return ActiveView(); }
    TcxLookAndFeel LookAndFeel;
    // How many rows of its view its height shows.
    int VisibleRowCount() const;
    // The row height in pixels, shared by the drawing description and VisibleRowCount, so that
    // both reckon with the same rows.
    static constexpr int kRowPitch = 18;

    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    void UserChoose(int recordIndex) override;
    void UserClickRow(int row, int column, TShiftState shift, bool dbl) override;
    void UserScroll(int topRow) override;
    void UserEditRowCell(int row, int column, TDrawingCellEditor editor, const std::string& text,
                         int button) override;

  private:
    // Plain pointers, not owned: a level takes itself out in its destructor. The order matters, as
    // ActiveView takes the first visible level that has a view.
    std::vector<TcxGridLevel*> levels_;
};
