#pragma once
// The rows selected in a multi-select grid, as bookmarks of its dataset in dataset order.
#include "RowSelection.h"
#include "db/DbTypes.h"

class TDBGrid;
class TDataSet;

class TBookmarkList {
  public:
    explicit TBookmarkList(TDBGrid* grid) : grid_(grid) {}
    int Count() const { return rows_.Count(); }
    TBookmark Items(int i) const { return rows_.At(i); }
    TBookmark operator[](int i) const { return Items(i); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    int IndexOf(TBookmark b) const { return rows_.IndexOf(b); }
    bool Contains(TBookmark b) const { return rows_.Contains(b); }
    void Clear() { rows_.Clear(); }
    // Drops the bookmarks whose records are gone; true when any was dropped.
    bool Refresh();
    // Deletes the selected records from the dataset.
    void Delete();
    // The rows as a grid's mouse and keys choose them (positions, either order, inclusive).
    void SelectRange(int from, int to);
    void SelectAll();
    void Invert();

  private:
    TDataSet* DataSet() const;
    TDBGrid* grid_;
    TRowSelection rows_;
};
