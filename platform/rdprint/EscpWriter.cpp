#include "rdprint/EscpWriter.h"
#include "rdprint/CodePage850.h"
#include <algorithm>
#include <limits>
#include <vector>

namespace {
constexpr char ESC = 0x1B;

// ESC ! bits: 1 elite (12 cpi), 4 condensed (10 -> 17, 12 -> 20 cpi), 8 emphasized, 64 italic,
// 128 underline.
unsigned char MasterSelect(int cpi, int emphasis) {
    unsigned char n = 0;
    if (cpi == 12 || cpi == 20) n |= 0x01;
    if (cpi == 17 || cpi == 20) n |= 0x04;
    if (emphasis & rdStyle::Bold) n |= 0x08;
    if (emphasis & rdStyle::Italic) n |= 0x40;
    if (emphasis & rdStyle::Underline) n |= 0x80;
    return n;
}

void AppendSetup(std::string& out, const TRDprintJob& job) {
    out += {ESC, '@'};
    out += {ESC, '(', 't', 3, 0, 1, 3, 0};
    out += {ESC, 't', 1};
    out += {ESC, job.LinesPerInch == 8 ? '0' : '2'};
    if (job.LinesPerPage <= 127) {
        out += {ESC, 'C', static_cast<char>(std::max(1, job.LinesPerPage))};
    } else {
        // Longer forms are set in whole inches.
        const int inches = (job.LinesPerPage + job.LinesPerInch - 1) / job.LinesPerInch;
        out += {ESC, 'C', 0, static_cast<char>(std::min(22, inches))};
    }
}

void AppendItem(std::string& out, const TRDprintJob& job, const TRDprintItem& item) {
    const int position = ((item.Column - 1) * 120 + job.DefaultCpi) / (2 * job.DefaultCpi);
    out += {ESC, '$', static_cast<char>(position & 0xFF), static_cast<char>(position >> 8)};
    out += {ESC, '!', static_cast<char>(MasterSelect(item.Cpi, item.Emphasis))};
    const int fits = (job.Columns - item.Column + 1) * item.Cpi / job.DefaultCpi;
    AppendCp850(out, job.Text(item), static_cast<size_t>(std::max(fits, 0)));
}

// At most the bytes the job can take, so the buffer is reserved once.
size_t UpperBound(const TRDprintJob& job) {
    size_t bytes = 32; // the set-up
    bytes += job.Pages.size() * (1 + 2 * static_cast<size_t>(std::max(job.LinesPerPage, 0)));
    for (const TRDprintItem& item : job.Items)
        bytes += 7 + item.TextSize;
    return bytes;
}

// The job's bytes into `out`, handed to `emit` at the end of each page that leaves at least `piece`
// bytes in it, and at the end.
template <class Emit> void Produce(const TRDprintJob& job, std::string& out, size_t piece, Emit emit) {
    AppendSetup(out, job);
    std::vector<size_t> order;
    for (const TRDprintPage& page : job.Pages) {
        int row = 1;
        const std::span<const TRDprintItem> items = job.ItemsOf(page);
        SortedOrder(items, order);
        for (const size_t i : order) {
            const TRDprintItem& item = items[i];
            for (; row < item.Row; ++row)
                out += "\r\n";
            AppendItem(out, job, item);
        }
        out += '\f';
        if (out.size() >= piece) emit(out);
    }
    emit(out);
}
} // namespace

std::string EscpBytes(const TRDprintJob& job) {
    std::string out;
    out.reserve(UpperBound(job));
    Produce(job, out, std::numeric_limits<size_t>::max(), [](std::string&) {});
    return out;
}

void WriteEscp(const TRDprintJob& job, std::ostream& out) {
    constexpr size_t kPiece = 64 * 1024;
    std::string buffer;
    buffer.reserve(2 * kPiece);
    Produce(job, buffer, kPiece, [&](std::string& bytes) {
        out.write(bytes.data(), std::streamsize(bytes.size()));
        bytes.clear();
    });
}
