#include "rdprint/ItemListWriter.h"
#include "rdprint/Utf8.h"

void WriteItemList(const TRDprintJob& job, std::ostream& out) {
    for (const TRDprintPage& page : job.Pages) {
        for (const TRDprintItem& item : SortedItems(page)) {
            out << item.Page << '\t' << item.Row << '\t' << item.Column << '\t' << item.Style << '\t'
                << EscapeControlCharacters(item.Text) << '\n';
        }
    }
}
