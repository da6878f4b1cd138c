/*
 * Writes the items page by page through an index order, so the job's items are never moved, and
 * one index vector serves all pages.
 */
#include "rdprint/ItemListWriter.h"
#include "rdprint/Utf8.h"

void WriteItemList(const TRDprintJob& job, std::ostream& out) {
    std::vector<size_t> order;
    for (const TRDprintPage& page : job.Pages) {
        const std::span<const TRDprintItem> items = job.ItemsOf(page);
        SortedOrder(items, order);
        for (const size_t i : order) {
            const TRDprintItem& item = items[i];
            out << item.Page << '\t' << item.Row << '\t' << item.Column << '\t' << item.Style << '\t'
                << EscapeControlCharacters(job.Text(item)) << '\n';
        }
    }
}
