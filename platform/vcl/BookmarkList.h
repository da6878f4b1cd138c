#pragma once
// The rows selected in a multi-select grid, as bookmarks of its dataset in dataset order.
#include "db/DbTypes.h"
#include <cstddef>
#include <vector>

class TDBGrid;
class TDataSet;

class TBookmarkList {
  public:
    explicit TBookmarkList(TDBGrid* grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TBookmark Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    TBookmark operator[](int i) const { return Items(i); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    int IndexOf(TBookmark b) const;
    void Clear() { items_.clear(); }
    // Drops the bookmarks whose records are gone; true when any was dropped.
    bool Refresh();
    // Deletes the selected records from the dataset.
    void Delete();

  private:
    TDataSet* DataSet() const;
    TDBGrid* grid_;
    std::vector<TBookmark> items_;
};
