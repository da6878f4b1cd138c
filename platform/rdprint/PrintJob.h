#pragma once
// A collected report: the page set-up taken when it was opened and the text items of each page,
// kept in the order they were printed. Outputs read them in place through SortedOrder. The texts
// of a whole job live in one buffer, so a report of ten thousand pages is not half a million small
// strings.
#include "rdprint/RDprintStyle.h"
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

struct TRDprintItem {
    int Page = 1;                       // from 1
    int Row = 1;                        // from 1
    int Column = 1;                     // start column after alignment, from 1, on the default-pitch grid
    int Style = 0;                      // the style argument as given
    size_t TextStart = 0, TextSize = 0; // the text in the job's Texts: UTF-8, as given (never shortened)
    int Cpi = 10;                       // resolved pitch: 10, 12, 17 or 20 characters per inch
    int Emphasis = 0;                   // resolved rdStyle::Bold | Italic | Underline
    int Color = 0;                      // colour argument as given (clNone: default colour)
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
    std::string Texts; // every item's text, one after the other

    std::string_view Text(const TRDprintItem& item) const {
        return std::string_view(Texts).substr(item.TextStart, item.TextSize);
    }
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
