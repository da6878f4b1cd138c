/*
 * Writes PDF numbers, compresses streams and keeps the byte offsets that a PDF's cross-reference
 * table needs. A caller reserves object numbers, writes each object once in any order, and calls
 * Finish last. The position in the file is always the bytes handed over plus the bytes buffered,
 * so text must go through the buffer or be added to written_.
 */
#include "render/pdf/PdfFile.h"
#include "rtl/Exceptions.h"
#include <charconv>

void AppendPdfInteger(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendPdfNumber(std::string& out, double value) {
    AppendPdfFixed(out, PdfFixed(value));
}

// Splits the value into whole part and four decimals: -12500 becomes a minus sign, 1 and 2500,
// written as -1.25.
void AppendPdfFixed(std::string& out, long long scaled) {
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    AppendPdfInteger(out, scaled / 10000);
    int fraction = int(scaled % 10000);
    // Without this return the trimming below would leave a bare point, as in "3.".
    if (fraction == 0) return;
    char digits[5] = {'.', 0, 0, 0, 0};
    int length = 5;
    for (int i = 4; i >= 1; --i, fraction /= 10)
        digits[i] = char('0' + fraction % 10);
    while (digits[length - 1] == '0')
        --length;
    out.append(digits, size_t(length));
}

TDeflater::TDeflater(int level) {
    if (deflateInit(&stream_, level) != Z_OK) throw Exception("Cannot start the PDF compression");
}

TDeflater::~TDeflater() {
    deflateEnd(&stream_);
}

void TDeflater::Compress(std::string_view in, std::string& out) {
    deflateReset(&stream_);
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can complete
    // the stream.
    out.resize(deflateBound(&stream_, uLong(in.size())));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream_.avail_in = uInt(in.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out.data());
    stream_.avail_out = uInt(out.size());
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) throw Exception("Cannot compress a PDF stream");
    out.resize(stream_.total_out);
}

TPdfFile::TPdfFile(std::ostream& out) : out_(out) {
    buffer_.reserve(kFlushSize + (kFlushSize >> 2));
    // The second line's bytes above 127 tell transfer programs that the file is binary.
    buffer_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

int TPdfFile::Reserve() {
    // Zero marks an object not yet written; no real offset is zero, because the header comes
    // first.
    offsets_.push_back(0);
    return int(offsets_.size());
}

void TPdfFile::BeginObject(int number) {
    offsets_.at(size_t(number) - 1) = written_ + buffer_.size();
    AppendPdfInteger(buffer_, number);
    buffer_ += " 0 obj\n";
}

void TPdfFile::EndObject() {
    buffer_ += "\nendobj\n";
    FlushWhenFull();
}

void TPdfFile::WriteStream(int number, std::string_view entries, std::string_view compressed) {
    BeginObject(number);
    buffer_ += "<< /Length ";
    AppendPdfInteger(buffer_, static_cast<long long>(compressed.size()));
    buffer_ += " /Filter /FlateDecode ";
    buffer_ += entries;
    buffer_ += " >>\nstream\n";
    // A large stream skips the buffer, which must be flushed first to keep the bytes in order.
    if (compressed.size() >= kFlushSize) {
        Flush();
        out_.write(compressed.data(), std::streamsize(compressed.size()));
        written_ += compressed.size();
    } else {
        buffer_ += compressed;
    }
    buffer_ += "\nendstream";
    EndObject();
}

void TPdfFile::Finish(int catalog) {
    // Taken before the table is added, because startxref must point at the word xref.
    const size_t xref = written_ + buffer_.size();
    buffer_ += "xref\n0 ";
    AppendPdfInteger(buffer_, static_cast<long long>(offsets_.size() + 1));
    buffer_ += "\n0000000000 65535 f \n";
    for (const size_t offset : offsets_) {
        if (offset == 0) throw Exception("A PDF object was reserved and never written");
        // Ten digits, generation 0, in use: twenty bytes an entry.
        char entry[21] = "0000000000 00000 n \n";
        size_t value = offset;
        // Fills digits from the right over the zeros: 1234 gives 0000001234.
        for (int i = 9; i >= 0 && value > 0; --i, value /= 10)
            entry[i] = char('0' + value % 10);
        buffer_.append(entry, 20);
        FlushWhenFull();
    }
    buffer_ += "trailer\n<< /Size ";
    AppendPdfInteger(buffer_, static_cast<long long>(offsets_.size() + 1));
    buffer_ += " /Root " + PdfReference(catalog) + " >>\nstartxref\n";
    AppendPdfInteger(buffer_, static_cast<long long>(xref));
    buffer_ += "\n%%EOF\n";
    Flush();
    out_.flush();
    if (!out_) throw Exception("Cannot write the PDF");
}

void TPdfFile::Flush() {
    out_.write(buffer_.data(), std::streamsize(buffer_.size()));
    written_ += buffer_.size();
    buffer_.clear();
}
