#pragma once
// The rows chosen in a multi-select grid, kept as bookmarks in dataset order, so that a choice
// stays right for rows never drawn: a range chosen with Shift, all rows, the rest. Membership is a
// hash look-up, so drawing a window asks nothing in proportion to the selection.
#include "db/DbTypes.h"
#include <cstddef>
#include <unordered_set>
#include <vector>

class TDataSet;

class TRowSelection {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TBookmark At(int i) const { return items_.at(static_cast<size_t>(i)); }
    const std::vector<TBookmark>& Items() const { return items_; }
    bool Contains(TBookmark b) const { return ids_.count(b.Id) > 0; }
    int IndexOf(TBookmark b) const;

    void Set(const TDataSet* ds, TBookmark b, bool selected);
    // Adds the rows at positions from..to (inclusive, either order).
    void AddRange(const TDataSet* ds, int from, int to);
    void SelectAll(const TDataSet* ds);
    // Every row not chosen becomes chosen and the other way round.
    void Invert(const TDataSet* ds);
    void Clear();
    // Drops the bookmarks whose records are gone; true when any was dropped.
    bool DropInvalid(const TDataSet* ds);

  private:
    void Assign(std::vector<TBookmark> items);
    std::vector<TBookmark> items_;
    std::unordered_set<int64_t> ids_;
};
