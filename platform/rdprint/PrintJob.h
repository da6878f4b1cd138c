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

// A page's items by row, then column; items at the same place keep their print order.
inline std::vector<TRDprintItem> SortedItems(const TRDprintPage& page) {
    std::vector<TRDprintItem> items = page.Items;
    std::stable_sort(items.begin(), items.end(), [](const TRDprintItem& a, const TRDprintItem& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
    return items;
}
