// The report as PDF without a drawing library: every page shows the blank form (one form XObject
// drawn on each) and its items as text in the embedded print font, each character at its column's
// pitch, condensed or expanded by horizontal scaling.
#include "rdprint/Color.h"
#include "rdprint/PageGeometry.h"
#include "rdprint/pdf/FormPdfEntryPoints.h"
#include "render/pdf/FontLookup.h"
#include "render/pdf/PdfFile.h"
#include "render/pdf/PdfFont.h"
#include <array>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {
// Bold and italic choose the face; underlining is drawn.
constexpr int kFaces = 4;
int FaceOf(int emphasis) {
    return ((emphasis & rdStyle::Bold) ? 1 : 0) | ((emphasis & rdStyle::Italic) ? 2 : 0);
}

std::unique_ptr<TPdfFont> LoadFont(int face) {
    const std::string path = PrintFontFile(face & 1, face & 2);
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) return nullptr;
    std::optional<TTrueTypeFont> font = TTrueTypeFont::Read(std::move(bytes));
    return font ? std::make_unique<TPdfFont>(std::move(*font)) : nullptr;
}

void AppendNumbers(std::string& out, std::initializer_list<double> values) {
    for (const double v : values) {
        AppendPdfNumber(out, v);
        out += ' ';
    }
}

// A circle as four Bézier quarters, from its rightmost point counter-clockwise.
void AppendCircle(std::string& out, double x, double y, double r) {
    const double k = r * 0.5522847498;
    AppendNumbers(out, {x + r, y});
    out += "m ";
    AppendNumbers(out, {x + r, y + k, x + k, y + r, x, y + r});
    out += "c ";
    AppendNumbers(out, {x - k, y + r, x - r, y + k, x - r, y});
    out += "c ";
    AppendNumbers(out, {x - r, y - k, x - k, y - r, x, y - r});
    out += "c ";
    AppendNumbers(out, {x + k, y - r, x + r, y - k, x + r, y});
    out += "c h\n";
}

void AppendColor(std::string& out, int color) {
    const int drawn = DrawnColor(color);
    AppendNumbers(out,
                  {(drawn & 0xFF) / 255.0, ((drawn >> 8) & 0xFF) / 255.0, ((drawn >> 16) & 0xFF) / 255.0});
    out += "rg\n";
}

class FormPdf {
  public:
    explicit FormPdf(const TRDprintJob& job)
        : job_(job), width_(PageWidthInches(job) * kPointsPerInch),
          height_(PageHeightInches(job) * kPointsPerInch), size_(FontSizePoints(job)) {}

    // Loads the faces the items use; false when one is missing or lacks a character of its items.
    bool Prepare() {
        for (const TRDprintItem& item : job_.Items) {
            std::unique_ptr<TPdfFont>& font = fonts_[size_t(FaceOf(item.Emphasis))];
            if (!font && !(font = LoadFont(FaceOf(item.Emphasis)))) return false;
            if (!font->Covers(job_.Text(item))) return false;
        }
        return true;
    }

    void Write(std::ostream& out) {
        TPdfFile file(out);
        TDeflater pageDeflater(Z_BEST_SPEED), resourceDeflater(Z_DEFAULT_COMPRESSION);
        const int catalog = file.Reserve(), pageTree = file.Reserve(), resources = file.Reserve();
        const int form = file.Reserve();
        std::string content, compressed;
        AppendForm(content);
        resourceDeflater.Compress(content, compressed);
        const std::string mediaBox = MediaBox();
        file.WriteStream(form, "/Type /XObject /Subtype /Form /BBox " + mediaBox + " /Resources << >>",
                         compressed);

        // Each page's content stream stands alone, and deflating them is most of the writer's time: a
        // second thread draws and compresses the second half of the pages while this one does the
        // first half and writes.
        const size_t count = job_.Pages.size();
        const size_t half = std::thread::hardware_concurrency() > 1 ? count / 2 : count;
        std::vector<std::string> secondHalf(count - half);
        std::exception_ptr helperFailure;
        std::jthread helper;
        if (half < count)
            helper = std::jthread([&] {
                try {
                    CompressPages(half, count, secondHalf.data());
                } catch (...) {
                    helperFailure = std::current_exception();
                }
            });
        std::vector<size_t> order;
        std::vector<int> pages;
        pages.reserve(count);
        for (size_t p = 0; p < count; ++p) {
            const int contentObject = file.Reserve(), pageObject = file.Reserve();
            if (p < half) {
                content.clear();
                AppendPage(job_.Pages[p], content, order);
                pageDeflater.Compress(content, compressed);
            } else if (p == half) {
                helper.join();
                if (helperFailure) std::rethrow_exception(helperFailure);
            }
            file.WriteStream(contentObject, "", p < half ? compressed : secondHalf[p - half]);
            file.BeginObject(pageObject);
            file.Body() += "<< /Type /Page /Parent " + PdfReference(pageTree) + " /MediaBox " + mediaBox +
                           " /Resources " + PdfReference(resources) + " /Contents " +
                           PdfReference(contentObject) + " >>";
            file.EndObject();
            pages.push_back(pageObject);
        }

        std::array<int, kFaces> fontObjects{};
        for (size_t face = 0; face < fonts_.size(); ++face)
            if (fonts_[face]) fontObjects[face] = fonts_[face]->Write(file, resourceDeflater);

        file.BeginObject(resources);
        std::string& body = file.Body();
        body += "<< /ProcSet [ /PDF /Text ] /XObject << /Form " + PdfReference(form) + " >> /Font <<";
        for (size_t face = 0; face < fonts_.size(); ++face)
            if (fonts_[face]) body += " /F" + std::to_string(face) + ' ' + PdfReference(fontObjects[face]);
        body += " >> >>";
        file.EndObject();

        file.BeginObject(pageTree);
        body += "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [";
        for (const int page : pages)
            body += ' ' + PdfReference(page);
        body += " ] >>";
        file.EndObject();

        file.BeginObject(catalog);
        body += "<< /Type /Catalog /Pages " + PdfReference(pageTree) + " >>";
        file.EndObject();
        file.Finish(catalog);
    }

  private:
    std::string MediaBox() const {
        std::string box = "[ 0 0 ";
        AppendNumbers(box, {width_, height_});
        return box + "]";
    }

    // The blank form on white paper, in PDF's coordinates (from the bottom left).
    void AppendForm(std::string& out) const {
        out += "1 1 1 rg 0 0 ";
        AppendNumbers(out, {width_, height_});
        out += "re f\n";
        AppendNumbers(out, {kFormBarRgb[0], kFormBarRgb[1], kFormBarRgb[2]});
        out += "rg\n";
        const double left = kTractorStripInches * kPointsPerInch;
        ForEachFormBar(job_, [&](double top, double barHeight) {
            AppendNumbers(
                out, {left, height_ - top - barHeight, FormWidthInches(job_) * kPointsPerInch, barHeight});
            out += "re\n";
        });
        out += "f\n";
        AppendPdfNumber(out, kTractorHoleGrey);
        out += " G ";
        AppendPdfNumber(out, kTractorHoleLineWidth);
        out += " w\n";
        ForEachTractorHole(
            job_, [&](double x, double y) { AppendCircle(out, x, height_ - y, kTractorHoleRadiusPoints); });
        out += "S\n";
    }

    // The compressed content streams of pages [first, end), into streams[0] on.
    void CompressPages(size_t first, size_t end, std::string* streams) const {
        TDeflater deflater(Z_BEST_SPEED);
        std::string content;
        std::vector<size_t> order;
        for (size_t p = first; p < end; ++p) {
            content.clear();
            AppendPage(job_.Pages[p], content, order);
            deflater.Compress(content, streams[p - first]);
        }
    }

    // `order` is room for the page's order of items.
    void AppendPage(const TRDprintPage& page, std::string& out, std::vector<size_t>& order) const {
        // The form, then the text, cut at the form's right edge as the paper ends there.
        out += "/Form Do\nq ";
        AppendNumbers(
            out, {kTractorStripInches * kPointsPerInch, 0, FormWidthInches(job_) * kPointsPerInch, height_});
        out += "re W n\nBT\n";
        int face = -1, cpi = 0, color = -1;
        long long lineX = 0, lineY = 0; // where the last line of text started, in ten-thousandths
        const std::span<const TRDprintItem> items = job_.ItemsOf(page);
        SortedOrder(items, order);
        for (const size_t i : order) {
            const TRDprintItem& item = items[i];
            const std::string_view text = job_.Text(item);
            if (text.empty()) continue;
            const TPdfFont& font = *fonts_[size_t(FaceOf(item.Emphasis))];
            const TTrueTypeFont& metrics = font.Face();
            const double unit = size_ / metrics.UnitsPerEm; // points per font unit
            if (FaceOf(item.Emphasis) != face) {
                face = FaceOf(item.Emphasis);
                out += "/F" + std::to_string(face) + ' ';
                AppendPdfNumber(out, size_);
                out += " Tf\n";
                cpi = 0;
            }
            if (item.Cpi != cpi) {
                // Each character one pitch wide: the glyphs' width stretched or squeezed to it.
                cpi = item.Cpi;
                AppendPdfNumber(out, 100 * (kPointsPerInch / cpi) / (font.Width() * size_ / 1000));
                out += " Tz\n";
            }
            if (DrawnColor(item.Color) != color) {
                color = DrawnColor(item.Color);
                AppendColor(out, color);
            }
            // The line's box (ascender to descender) centred in the row, the text on its baseline.
            const double lineBox = (metrics.Ascender - metrics.Descender) * unit;
            const double baseline = height_ - RowTopInches(job_, item.Row) * kPointsPerInch -
                                    (LineHeightPoints(job_) - lineBox) / 2 - metrics.Ascender * unit;
            const double left = ColumnLeftInches(job_, item.Column) * kPointsPerInch;
            // Each item starts a line of text, given from the start of the one before.
            const long long x = PdfFixed(left), y = PdfFixed(baseline);
            AppendPdfFixed(out, x - lineX);
            out += ' ';
            AppendPdfFixed(out, y - lineY);
            out += " Td ";
            lineX = x;
            lineY = y;
            const size_t characters = font.AppendString(out, text);
            out += " Tj\n";
            if (item.Emphasis & rdStyle::Underline) {
                out += "ET\n";
                AppendNumbers(
                    out, {left, baseline + (metrics.UnderlinePosition - metrics.UnderlineThickness) * unit,
                          double(characters) * kPointsPerInch / cpi, metrics.UnderlineThickness * unit});
                out += "re f\nBT\n";
                lineX = lineY = 0;
            }
        }
        out += "ET\nQ\n";
    }

    const TRDprintJob& job_;
    const double width_, height_, size_;
    std::array<std::unique_ptr<TPdfFont>, kFaces> fonts_;
};
} // namespace

// The report as PDF (PdfWriter.h), when the print font shows all of it.
extern "C" TWriteFormPdfFunction KarvoRdprintWriteFormPdf;
bool KarvoRdprintWriteFormPdf(const TRDprintJob& job, std::ostream& out) {
    FormPdf pdf(job);
    if (!pdf.Prepare()) return false;
    pdf.Write(out);
    return true;
}
