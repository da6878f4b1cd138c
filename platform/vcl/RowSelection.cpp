/*
 * Holds the chosen rows twice: a list of bookmarks in dataset order and a hash set of their ids
 * for quick membership tests, so a change must reach both. Set alters one row in place, while
 * ranges and inversion build a new list and hand it to Assign. The dataset is passed in with each
 * call and never kept.
 */
#include "RowSelection.h"
#include "db/DataSet.h"
#include <algorithm>
#include <utility>

int TRowSelection::IndexOf(TBookmark b) const {
    if (!Contains(b)) return -1;
    return static_cast<int>(std::find(items_.begin(), items_.end(), b) - items_.begin());
}

void TRowSelection::Set(const TDataSet* ds, TBookmark b, bool selected) {
    // Leaving when the state already matches keeps a bookmark from being listed twice.
    if (!b.Valid() || selected == Contains(b)) return;
    if (!selected) {
        std::erase(items_, b);
        ids_.erase(b.Id);
        return;
    }
    // In dataset order: the first bookmark after this one is found by halving.
    auto pos = std::upper_bound(items_.begin(), items_.end(), b, [&](TBookmark a, TBookmark other) {
        return ds->CompareBookmarks(a, other) < 0;
    });
    items_.insert(pos, b);
    ids_.insert(b.Id);
}

// Takes the list as it comes: the caller must supply it in dataset order and without duplicates.
void TRowSelection::Assign(std::vector<TBookmark> items) {
    items_ = std::move(items);
    ids_.clear();
    ids_.reserve(items_.size());
    for (TBookmark b : items_)
        ids_.insert(b.Id);
}

void TRowSelection::AddRange(const TDataSet* ds, int from, int to) {
    if (!ds || !ds->Active() || ds->RecordCount() == 0) return;
    if (from > to) std::swap(from, to);
    // With 10 records, -3..12 becomes 0..9, while 15..20 becomes 15..9 and is dropped by the test
    // below.
    from = std::max(from, 0);
    to = std::min(to, ds->RecordCount() - 1);
    if (from > to) return;
    // The kept ones outside the range and the range, put in dataset order by position (a sort may
    // have moved the kept ones since they were chosen).
    std::vector<std::pair<int, TBookmark>> merged;
    merged.reserve(items_.size() + static_cast<size_t>(to - from + 1));
    // Bookmarks without a position fall out here, and those inside the range are skipped because
    // the next loop adds them.
    for (TBookmark b : items_)
        if (const int p = ds->PositionOfBookmark(b); p >= 0 && (p < from || p > to))
            merged.emplace_back(p, b);
    for (int p = from; p <= to; ++p)
        merged.emplace_back(p, ds->BookmarkAt(p));
    std::sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TBookmark> items;
    items.reserve(merged.size());
    for (const auto& [p, b] : merged)
        items.push_back(b);
    Assign(std::move(items));
}

void TRowSelection::SelectAll(const TDataSet* ds) {
    Clear();
    if (ds && ds->Active()) AddRange(ds, 0, ds->RecordCount() - 1);
}

// Walking by position yields the new list already in order. The old ids are still needed during
// the walk, so Assign comes last; without an active dataset the selection ends empty.
void TRowSelection::Invert(const TDataSet* ds) {
    std::vector<TBookmark> rest;
    if (ds && ds->Active())
        for (int p = 0; p < ds->RecordCount(); ++p)
            if (const TBookmark b = ds->BookmarkAt(p); !Contains(b)) rest.push_back(b);
    Assign(std::move(rest));
}

void TRowSelection::Clear() {
    items_.clear();
    ids_.clear();
}

bool TRowSelection::DropInvalid(const TDataSet* ds) {
    const size_t before = items_.size();
    // The id goes together with its bookmark to keep both containers in step. A null dataset drops
    // everything.
    std::erase_if(items_, [&](TBookmark b) {
        if (ds && ds->BookmarkValid(b)) return false;
        ids_.erase(b.Id);
        return true;
    });
    return items_.size() != before;
}
