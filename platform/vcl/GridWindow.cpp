/*
 * Keeps a grid's top row in step with a dataset by comparing a snapshot of it with the previous
 * one. Follow moves the window to the current record only when they differ; ScrollTo stores a
 * fresh snapshot so that the next Follow leaves the user's scroll alone.
 */
#include "GridWindow.h"
#include <algorithm>

void TGridWindow::Clamp(int count, int rows) {
    top_ = std::clamp(top_, 0, std::max(0, count - rows));
}

TGridWindow::Seen TGridWindow::Look(const TDataSet* ds) {
    return {ds->DisplayPosition(), ds->ScrollCount(), ds->DataVersion(), ds->OpenSerial()};
}

void TGridWindow::Follow(const TDataSet* ds, int rows) {
    if (!ds || !ds->Active()) {
        top_ = 0;
        seen_ = {};
        return;
    }
    if (const Seen now = Look(ds); !(now == seen_)) {
        if (now.current >= 0 && now.current < top_) top_ = now.current;
        // The current record becomes the last visible row: with 10 rows, top 0 and current 12, top
        // becomes 3.
        if (now.current >= top_ + rows) top_ = now.current - rows + 1;
        seen_ = now;
    }
    Clamp(ds->DisplayCount(), rows);
}

void TGridWindow::ScrollTo(const TDataSet* ds, int top, int rows) {
    top_ = top;
    if (!ds || !ds->Active()) return Clamp(0, rows);
    // What the user sees now is looked at: the window stays until the current record or the data moves.
    seen_ = Look(ds);
    Clamp(ds->DisplayCount(), rows);
}

int TGridWindow::PageTarget(const TDataSet* ds, int pages, int rows) {
    const int current = std::max(0, ds->DisplayPosition());
    const int step = std::max(1, rows);
    return std::clamp(current + pages * step, 0, std::max(0, ds->RecordCount() - 1));
}

void ForEachRecordInWindow(const TDataSet* ds, int top, int count, const std::function<void(int)>& row) {
    if (!ds || !ds->Active()) return;
    struct Back {
        const TDataSet* ds;
        ~Back() { ds->ShowForDisplay(-1); }
    } back{ds};
    // The sum is made in 64 bits so that a large top plus count cannot overflow.
    const int end = static_cast<int>(std::min<int64_t>(ds->DisplayCount(), int64_t{top} + count));
    for (int p = std::max(0, top); p < end; ++p) {
        ds->ShowForDisplay(p);
        row(p);
    }
}

void GoToDisplayedRecord(TDataSet* ds, int p) {
    if (ds->State() != dsInsert) {
        ds->SetRecNo(p + 1);
        return;
    }
    const int inserted = ds->DisplayPosition();
    if (p == inserted) return;
    // Positions below the inserted record count one too many: inserted at 3, p 5 means record 4.
    // The bookmark is taken before CheckBrowseMode, which ends the insert and can shift positions.
    const TBookmark target = ds->BookmarkAt(p > inserted ? p - 1 : p);
    ds->CheckBrowseMode();
    if (ds->BookmarkValid(target)) ds->GotoBookmark(target);
}

int RowsThatFit(int height, int rowHeight) {
    return std::max(1, height / std::max(1, rowHeight));
}
