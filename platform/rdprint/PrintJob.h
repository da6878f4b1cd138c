#pragma once
// A collected report: the page set-up taken when it was opened and the text items of its pages,
// kept in the order they were printed. Outputs read them in place through SortedOrder. The items
// of a whole job live in one list, each page a stretch of it, and their texts in one buffer, so a
// report of ten thousand pages is neither ten thousand small lists nor half a million small strings.
#include "rdprint/HugePageAllocator.h"
#include "rdprint/RDprintStyle.h"
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TRDprintItem {
    int Page = 1;                         // from 1
    int Row = 1;                          // from 1
    int Column = 1;                       // start column after alignment, from 1, on the default-pitch grid
    int Style = 0;                        // the style argument as given
    uint32_t TextStart = 0, TextSize = 0; // the text in the job's Texts: UTF-8, as given (never shortened)
    int Color = 0;                        // colour argument as given (clNone: default colour)
    uint16_t Cpi = 10;                    // resolved pitch: 10, 12, 17 or 20 characters per inch
    uint8_t Emphasis = 0;                 // resolved rdStyle::Bold | Italic | Underline
};

struct TRDprintPage {
    size_t FirstItem = 0, ItemCount = 0; // its stretch of the job's Items
};

struct TRDprintJob {
    // The texts of one job together stay below this (TextStart and TextSize are 32 bits).
    static constexpr size_t kMaxTexts = UINT32_MAX;

    int LinesPerInch = 6;
    int LinesPerPage = 66;
    int Columns = 80;
    int DefaultCpi = 10; // the default pitch, also the unit of the column grid
    std::vector<TRDprintPage> Pages;
    std::vector<TRDprintItem, HugePageAllocator<TRDprintItem>> Items;               // page after page
    std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>> Texts; // every item's text

    std::span<const TRDprintItem> ItemsOf(const TRDprintPage& page) const {
        return std::span<const TRDprintItem>(Items).subspan(page.FirstItem, page.ItemCount);
    }
    std::string_view Text(const TRDprintItem& item) const {
        return std::string_view(Texts).substr(item.TextStart, item.TextSize);
    }
};

// The positions of a page's items by row, then column; items at the same place keep their print
// order. The items themselves are not copied.
inline void SortedOrder(std::span<const TRDprintItem> items, std::vector<size_t>& order) {
    order.resize(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const TRDprintItem& a = items[x];
        const TRDprintItem& b = items[y];
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
}
