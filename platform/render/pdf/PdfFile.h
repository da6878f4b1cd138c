#pragma once
// A PDF file written front to back onto a stream: objects by number, in any order, each offset
// kept for the cross-reference table; streams compressed with Flate. Bytes gather in a buffer that
// goes to the stream in large pieces.
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

// A number as PDF writes it: at most four decimals, no trailing zeros, no exponent.
void AppendPdfNumber(std::string& out, double value);
// The same for a number counted in ten-thousandths, so that differences of positions add up exactly.
void AppendPdfFixed(std::string& out, long long tenThousandths);
inline long long PdfFixed(double value) {
    return std::llround(value * 10000);
}
void AppendPdfInteger(std::string& out, long long value);
// "n 0 R": a reference to object n.
inline std::string PdfReference(int object) {
    return std::to_string(object) + " 0 R";
}

// Flate compression, one state reused for every stream of a document.
class TDeflater {
  public:
    explicit TDeflater(int level);
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;
    void Compress(std::string_view in, std::string& out); // replaces out

  private:
    z_stream stream_{};
};

class TPdfFile {
  public:
    explicit TPdfFile(std::ostream& out); // writes the header
    int Reserve();                        // the number of an object written later

    // Body of object `number`: text appended to Body() between BeginObject and EndObject.
    void BeginObject(int number);
    std::string& Body() { return buffer_; }
    void EndObject();
    // A stream object: its dictionary's own entries (without Length and Filter) and its bytes,
    // already Flate-compressed.
    void WriteStream(int number, std::string_view entries, std::string_view compressed);

    // The cross-reference table and the trailer; raises Exception when the stream failed.
    void Finish(int catalog);

  private:
    void Flush();
    void FlushWhenFull() {
        if (buffer_.size() >= kFlushSize) Flush();
    }
    static constexpr size_t kFlushSize = 1 << 20;

    std::ostream& out_;
    std::string buffer_;
    size_t written_ = 0;          // bytes already handed to the stream
    std::vector<size_t> offsets_; // by object number - 1
};
