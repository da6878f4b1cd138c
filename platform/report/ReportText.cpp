/*
 * Rebuilds text lines from placed items by grouping each page's non-empty texts by rounded top and
 * sorting each group by its left edge.
 */
#include "report/ReportText.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

std::string ReportText(const TReportDocument& document) {
    std::string text;
    for (size_t page = 0; page < document.Pages.size(); ++page) {
        if (page > 0) text += '\f';
        // Texts of one band row share their top to the pixel.
        std::map<long, std::vector<const TPlacedItem*>> lines;
        for (const TPlacedItem& item : document.Pages[page].Items)
            if (item.Kind == pkText && !item.Text.empty()) lines[std::lround(item.Top)].push_back(&item);
        // The map's key order gives the lines from top to bottom. Tops of 99.6 and 100.4 both
        // round to 100 and share a line; 100.6 starts the next.
        for (auto& [top, items] : lines) {
            std::stable_sort(items.begin(), items.end(),
                             [](const TPlacedItem* a, const TPlacedItem* b) { return a->Left < b->Left; });
            for (size_t i = 0; i < items.size(); ++i)
                text += (i ? "\t" : "") + items[i]->Text;
            text += "\r\n";
        }
    }
    return text;
}
