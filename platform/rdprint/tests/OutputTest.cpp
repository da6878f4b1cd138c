#include "SmallForm.h"
#include "rdprint/EscpWriter.h"
#include "rdprint/PageGeometry.h"
#include "rdprint/PagePng.h"
#include "render/PrintCommand.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int CountPageObjects(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

// A report on the small form, open and going to an item list in memory.
class ItemList : public ::testing::Test {
  protected:
    void SetUp() override {
        SmallForm(rd);
        rd.Destination.Output = TRDprintOutput::Items;
        rd.Destination.Stream = &out;
        rd.Abrir();
    }
    TRDprint rd;
    std::ostringstream out;
};
} // namespace

TEST_F(ItemList, OneLinePerItemByPageRowAndColumn) {
    rd.ImpD(4, 71, "1234,50", rdStyle::Cpi10);
    rd.ImpF(4, 11, "Remetente\tLtda", rdStyle::Cpi10, clNone);
    rd.Imp(2, 120, "São");
    rd.Novapagina();
    rd.Imp(1, 3, "a\\b");
    rd.Fechar();
    EXPECT_EQ(out.str(), "1\t2\t120\t0\tSão\n"
                         "1\t4\t11\t16\tRemetente\\tLtda\n"
                         "1\t4\t60\t16\t1234,50\n"
                         "2\t1\t3\t0\ta\\\\b\n");
}

TEST_F(ItemList, ControlCharactersAreWrittenAsEscapes) {
    // ESC, BEL, NUL, DEL, the C1 control CSI (U+009B), a malformed byte; then plain text with an accent.
    rd.Imp(1, 1,
           std::string("a\x1b[2J\x07"
                       "b\0c\x7f\xc2\x9b\xff",
                       13));
    rd.Imp(2, 1, "Ação");
    rd.Fechar();
    EXPECT_EQ(out.str(), "1\t1\t1\t0\ta\\x1b[2J\\x07b\\x00c\\x7f\\x9b\xef\xbf\xbd\n"
                         "1\t2\t1\t0\tAção\n");
}

TEST(Pdf, OnePdfPageForEachReportPageAtTheFormSize) {
    TRDprint rd;
    SmallForm(rd);
    const std::string path = ::testing::TempDir() + "rdprint-report.pdf";
    rd.Destination.Output = TRDprintOutput::Pdf;
    rd.Destination.Path = path;
    rd.Abrir();
    rd.ImpF(1, 1, "Conhecimento nº 000123", rdStyle::Cpi10 | rdStyle::Bold, clNone);
    rd.Novapagina();
    rd.ImpD(12, 140, "Fim", rdStyle::Cpi17, 0x0000FF);
    rd.Novapagina();
    rd.Fechar();
    ASSERT_TRUE(rd.Errors().empty()) << rd.Errors()[0];
    const std::string pdf = ReadFile(path);
    EXPECT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
    EXPECT_EQ(CountPageObjects(pdf), 3);
    // 140 columns at 17 cpi plus two half-inch strips, by 12 lines at 6 lpi: 664.94 x 144 points.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 664.94"), std::string::npos);
    EXPECT_NE(pdf.find(" 144 ]"), std::string::npos);
    std::remove(path.c_str());
}

namespace {
cairo_surface_t* DecodePng(const std::vector<unsigned char>& png) {
    struct Reader {
        const std::vector<unsigned char>* bytes;
        size_t at = 0;
    } reader{&png};
    return cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(r->bytes->begin() + long(r->at), length, data);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
}
} // namespace

TEST(PagePng, PageImageHasTheFormSizeAndInkOnlyWhereTextWasPlaced) {
    TRDprint rd;
    SmallForm(rd);
    rd.Abrir();
    rd.ImpF(3, 18, "MMMMMMMMMM", rdStyle::Cpi10, clNone);
    const TRDprintJob& job = rd.Job();
    const double dpi = 72;
    cairo_surface_t* image = DecodePng(RenderPagePng(job, 1, dpi));
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), int(std::ceil(PageWidthInches(job) * dpi)));
    EXPECT_EQ(cairo_image_surface_get_height(image), 144);

    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto darkPixels = [&](int x0, int x1, int y0, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = pixels + y * stride + x * 4; // BGRX
                if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
            }
        return dark;
    };
    // Row 3 is points 24 to 36; column 18 starts 1 inch right of the tractor strip, ten
    // characters at 10 cpi take one inch.
    EXPECT_GT(darkPixels(36 + 72, 36 + 144, 24, 36), 50);
    EXPECT_EQ(darkPixels(36, 36 + 72, 24, 36), 0); // left of the text
    EXPECT_EQ(darkPixels(36 + 150, 36 + 590, 0, 144), 0);
    EXPECT_EQ(darkPixels(36, 36 + 590, 40, 144), 0); // rows below
    cairo_surface_destroy(image);

    EXPECT_THROW(RenderPagePng(job, 2), EListError);
}

TEST(PagePng, OverlappingItemsOfTwoColoursAreDrawnInPrintOrder) {
    // Texts of one pitch and colour are drawn together; over another colour the order still shows:
    // the item printed last at a place is on top. Blue (0xFF0000, the colour is BGR) over black,
    // then black over red further right, and between them a text with combining accents, which
    // goes through the layout.
    TRDprint rd;
    SmallForm(rd);
    rd.Abrir();
    rd.ImpF(3, 18, "MMMMMMMMMM", rdStyle::Cpi10, clNone);
    rd.ImpF(3, 18, "MMMMMMMMMM", rdStyle::Cpi10, 0xFF0000);
    rd.ImpF(3, 60, "MMMMMMMMMM", rdStyle::Cpi10, 0x0000FF);
    rd.ImpF(3, 60, "MMMMMMMMMM", rdStyle::Cpi10, clNone);
    rd.ImpF(3, 42, "Ac\u0327a\u0303o", rdStyle::Cpi10, clNone);
    cairo_surface_t* image = DecodePng(RenderPagePng(rd.Job(), 1, 72));
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Strongly coloured pixels of the area: blue, red, black.
    auto count = [&](int x0, int x1, int channel) {
        int n = 0;
        for (int y = 24; y < 36; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = pixels + y * stride + x * 4; // BGRX
                const bool dark = p[0] < 80 && p[1] < 80 && p[2] < 80;
                if (channel < 0 ? dark
                                : p[channel] > 180 && p[(channel + 1) % 3] < 80 && p[(channel + 2) % 3] < 80)
                    ++n;
            }
        return n;
    };
    // Column 18 starts 1 inch right of the strip, column 60 about 3.5 inches.
    EXPECT_GT(count(36 + 72, 36 + 144, 0), 50); // blue on top
    EXPECT_EQ(count(36 + 72, 36 + 144, -1), 0);
    EXPECT_GT(count(36 + 254, 36 + 324, -1), 50); // black on top
    EXPECT_EQ(count(36 + 254, 36 + 324, 2), 0);
    EXPECT_GT(count(36 + 174, 36 + 210, -1), 10); // the text with combining accents is drawn
    cairo_surface_destroy(image);
}

TEST(PrintCommand, BytesReachTheCommandStartedWithoutAShell) {
    // A file name a shell would split into two commands.
    const std::string path = ::testing::TempDir() + "rdprint;echo out.bin";
    TRDprint rd;
    SmallForm(rd);
    rd.Destination.Output = TRDprintOutput::Printer;
    rd.Destination.Command = {"dd", "of=" + path, "status=none"};
    rd.Abrir();
    rd.ImpF(2, 5, "Açúcar", rdStyle::Cpi10, clNone);
    rd.Fechar();
    ASSERT_TRUE(rd.Errors().empty()) << rd.Errors()[0];
    EXPECT_EQ(ReadFile(path), EscpBytes(rd.Job()));
    EXPECT_NE(ReadFile(path).find("A\x87\xA3"
                                  "car"),
              std::string::npos);
    std::remove(path.c_str());
}

TEST(PrintCommand, CommandFailuresAreErrors) {
    EXPECT_THROW(RunPrintCommand({"false"}, "data"), Exception);
    EXPECT_THROW(RunPrintCommand({"no-such-print-command-here"}, "data"), Exception);
    EXPECT_THROW(RunPrintCommand({}, "data"), Exception);
    // A command that stops reading early does not take the process down with SIGPIPE.
    EXPECT_THROW(RunPrintCommand({"head", "-c", "0"}, std::string(1 << 20, 'x')), Exception);

    TRDprint rd;
    SmallForm(rd);
    rd.Destination.Output = TRDprintOutput::Printer;
    rd.Destination.Command = {"sh", "-c", "exit 3"};
    rd.Abrir();
    rd.Fechar();
    ASSERT_EQ(rd.Errors().size(), 1u);
    EXPECT_EQ(rd.Errors()[0], "The print command \"sh\" ended with status 3");
}
