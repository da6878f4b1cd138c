#include "rdprint/ItemListWriter.h"
#include <string_view>

namespace {
void WriteEscaped(std::ostream& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\\':
            out << "\\\\";
            break;
        case '\t':
            out << "\\t";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\n':
            out << "\\n";
            break;
        default:
            out << c;
        }
    }
}
} // namespace

void WriteItemList(const TRDprintJob& job, std::ostream& out) {
    for (const TRDprintPage& page : job.Pages) {
        for (const TRDprintItem& item : SortedItems(page)) {
            out << item.Page << '\t' << item.Row << '\t' << item.Column << '\t' << item.Style << '\t';
            WriteEscaped(out, item.Text);
            out << '\n';
        }
    }
}
