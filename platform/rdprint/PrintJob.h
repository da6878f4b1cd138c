#pragma once
// A collected report: the page set-up taken when it was opened and the text items of each page,
// kept in the order they were printed. Outputs read it through SortedItems.
#include "rdprint/RDprintStyle.h"
#include <algorithm>
#include <string>
#include <vector>

struct TRDprintItem {
    int Page = 1;     // from 1
    int Row = 1;      // from 1
    int Column = 1;   // start column after alignment, from 1, on the default-pitch grid
    int Style = 0;    // the style argument as given
    std::string Text; // UTF-8, as given (never shortened)
    int Cpi = 10;     // resolved pitch: 10, 12, 17 or 20 characters per inch
    int Emphasis = 0; // resolved rdStyle::Bold | Italic | Underline
    int Color = 0;    // colour argument as given (clNone: default colour)
};

struct TRDprintPage {
    std::vector<TRDprintItem> Items;
};

struct TRDprintJob {
    int LinesPerInch = 6;
    int LinesPerPage = 66;
    int Columns = 80;
    int DefaultCpi = 10; // the default pitch, also the unit of the column grid
    std::vector<TRDprintPage> Pages;
};

// The positions of a page's items by row, then column; items at the same place keep their print
// order. The items themselves are not copied.
inline void SortedOrder(const TRDprintPage& page, std::vector<size_t>& order) {
    order.resize(page.Items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const TRDprintItem& a = page.Items[x];
        const TRDprintItem& b = page.Items[y];
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
}

// A page's items in that order (for outputs that are not timed per item).
inline std::vector<TRDprintItem> SortedItems(const TRDprintPage& page) {
    std::vector<size_t> order;
    SortedOrder(page, order);
    std::vector<TRDprintItem> items;
    items.reserve(order.size());
    for (const size_t i : order)
        items.push_back(page.Items[i]);
    return items;
}
