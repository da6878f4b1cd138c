#pragma once
// The rows a grid draws: a window of consecutive records from its top row, as many as fit its
// height, over a dataset of any size, as a grid over a data link's buffer. Drawing reads only the
// records in the window (TDataSet::ShowForDisplay); the record count sizes the scroll bar. The
// window follows the current record when it moves or the records change (a key, a click, a sort, a
// filter); the user's scrolling moves the window alone. Forms' thread only.
#include "db/DataSet.h"
#include <cstdint>
#include <functional>

class TGridWindow {
  public:
    int Top() const { return top_; }
    // Brings the current record into the window when it moved or the data changed since the last
    // look, and keeps the window within the records. `rows` is how many fit.
    void Follow(const TDataSet* ds, int rows);
    // The user's scroll bar or wheel: the new top row, kept within the records.
    void ScrollTo(const TDataSet* ds, int top, int rows);
    // A key that pages: the row `pages` windows below (above, when negative) the current one.
    static int PageTarget(const TDataSet* ds, int pages, int rows);

  private:
    void Clamp(int count, int rows);
    int top_ = 0;
    // What the dataset was when last looked at: its current position, moves, data and opening.
    struct Seen {
        int current = -1;
        uint64_t scrolls = 0, data = 0, opening = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const TDataSet* ds);
    Seen seen_;
};

// Points the dataset's fields at each record of positions [top, top + count) in turn and calls `row`
// with its position; the fields read the current record again afterwards, whatever happens.
void ForEachRecordInWindow(const TDataSet* ds, int top, int count,
                           const std::function<void(int position)>& row);

// Makes the record drawn at `displayPosition` current. While a record is inserted, the drawn
// positions count it: the inserted record is posted (or dropped, when unchanged) first.
void GoToDisplayedRecord(TDataSet* ds, int displayPosition);

// How many rows of `rowHeight` fit in `height` pixels (at least one).
int RowsThatFit(int height, int rowHeight);
