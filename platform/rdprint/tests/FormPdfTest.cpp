// The component's own PDF, checked with the system's PDF tools: valid, one page per report page
// with the blank form on each, every text at its place and copyable, and the renderer's PDF when a
// text has a character the print font cannot show.
#include "PdfToolRun.h"
#include "SmallForm.h"
#include "rdprint/PageGeometry.h"
#include "rdprint/RDprint.h"
#include "rtl/Utf8.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace {
class FormPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        SmallForm(rd);
        path = ::testing::TempDir() + "rdprint-form-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        rd.Destination.Output = TRDprintOutput::Pdf;
        rd.Destination.Path = path;
        rd.Abrir();
    }
    void TearDown() override { std::remove(path.c_str()); }

    // Closes the report into the PDF file; its bytes.
    std::string Close() {
        rd.Fechar();
        EXPECT_TRUE(rd.Errors().empty()) << rd.Errors().front();
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Tool(std::vector<std::string> argv) {
        argv.push_back(path);
        if (argv.front() == "pdftotext") argv.push_back("-");
        const TToolResult result = RunPdfTool(argv);
        EXPECT_EQ(result.Status, 0) << argv.front();
        return result.Output;
    }
    // The fonts table of pdffonts: one line per font after the two heading lines.
    std::vector<std::string> FontLines() {
        std::vector<std::string> lines;
        std::istringstream in(Tool({"pdffonts"}));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return std::vector<std::string>(lines.begin() + std::min<size_t>(2, lines.size()), lines.end());
    }

    TRDprint rd;
    std::string path;
};

struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words pdftotext finds, with their boxes in points from the top left of their page.
std::vector<Word> Words(const std::string& bboxHtml) {
    std::vector<Word> words;
    int page = 0;
    const std::regex token(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(bboxHtml.begin(), bboxHtml.end(), token);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return words;
}

// One page in pixels, from pdftoppm's PPM output.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    const unsigned char* At(int x, int y) const {
        return reinterpret_cast<const unsigned char*>(rgb.data()) +
               3 * (size_t(y) * size_t(width) + size_t(x));
    }
    // Pixels of the rectangle (in pixels, end exclusive) that pass the test.
    template <class Test> int Count(int x0, int x1, int y0, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

Picture Render(const std::string& path, int page, int dpi) {
    const TToolResult ppm = RunPdfTool({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page),
                                        "-l", std::to_string(page), path});
    Picture picture;
    std::istringstream in(ppm.Output);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(picture.rgb.size(), 3 * size_t(picture.width) * size_t(picture.height));
    return picture;
}

bool Dark(const unsigned char* p) {
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
}
} // namespace

TEST_F(FormPdf, ValidWithOnePagePerReportPageAndTheFormDrawnOnEach) {
    rd.ImpF(1, 1, "Conhecimento nº 000123", rdStyle::Cpi10 | rdStyle::Bold, clNone);
    rd.Novapagina();
    rd.ImpD(12, 140, "Fim", rdStyle::Cpi17, clBlue);
    rd.Novapagina();
    const std::string pdf = Close();

    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    const TToolResult check = RunPdfTool({"qpdf", "--check", path});
    EXPECT_EQ(check.Status, 0) << check.Output;
    EXPECT_NE(check.Output.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.Output;
    const std::string info = Tool({"pdfinfo"});
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +664.94[0-9]* x 144 pts"))) << info;

    // The form is one object, drawn on every page, the empty one too.
    size_t forms = 0;
    for (size_t at = pdf.find("/Subtype /Form"); at != std::string::npos;
         at = pdf.find("/Subtype /Form", at + 1))
        ++forms;
    EXPECT_EQ(forms, 1u);
    for (int page = 1; page <= 3; ++page) {
        const Picture picture = Render(path, page, 72);
        ASSERT_EQ(picture.width, 665);
        // The bar of the first inch over the text area, left of the first text; the strip's holes.
        EXPECT_EQ(picture.Count(300, 600, 2, 34, [](auto p) { return p[1] > p[0] + 8 && p[1] > p[2] + 8; }),
                  300 * 32)
            << page;
        EXPECT_GT(picture.Count(0, 36, 0, 144, [](auto p) { return p[0] < 235 && p[0] == p[1]; }), 40)
            << page;
        EXPECT_GT(picture.Count(629, 665, 0, 144, [](auto p) { return p[0] < 235 && p[0] == p[1]; }), 40)
            << page;
    }
}

TEST_F(FormPdf, EachTextStandsAtItsRowColumnAndPitchAndCopiesWithItsAccents) {
    struct Item {
        int page, row, column;
        const char* text;
        int style;
        bool right;
    };
    const Item items[] = {
        {1, 1, 1, "Conhecimento nº 000123", rdStyle::Cpi10 | rdStyle::Bold, false},
        {1, 3, 18, "São Paulo", rdStyle::Cpi10, false},
        {1, 3, 60, "Açúcar ÀÉÎÕÜ", rdStyle::Cpi17 | rdStyle::Italic, false},
        {1, 5, 140, "1.234,56", rdStyle::Cpi10, true},
        {1, 7, 11, "Observação", rdStyle::Cpi12 | rdStyle::Underline, false},
        {1, 9, 30, "┌──┐ Ωμέγα", rdStyle::Cpi20 | rdStyle::Bold | rdStyle::Italic, false},
        {2, 12, 100, "Fim", rdStyle::Default, false},
    };
    for (const Item& item : items) {
        if (item.page > int(rd.Job().Pages.size())) rd.Novapagina();
        if (item.right)
            rd.ImpD(item.row, item.column, item.text, item.style, clNone);
        else
            rd.ImpF(item.row, item.column, item.text, item.style, clNone);
    }
    const TRDprintJob job = rd.Job();
    Close();

    const std::vector<Word> words = Words(Tool({"pdftotext", "-bbox"}));
    size_t next = 0;
    for (const TRDprintItem& item : job.Items) {
        const std::u32string text = Utf8Decode(job.Text(item));
        const double pitch = kPointsPerInch / item.Cpi;
        const double left = ColumnLeftInches(job, item.Column) * kPointsPerInch;
        const double rowMiddle = RowTopInches(job, item.Row) * kPointsPerInch + LineHeightPoints(job) / 2;
        for (size_t start = 0; start < text.size(); ++start) {
            if (text[start] == U' ' || (start > 0 && text[start - 1] != U' ')) continue;
            const size_t end = std::min(text.find(U' ', start), text.size());
            ASSERT_LT(next, words.size());
            const Word& w = words[next++];
            EXPECT_EQ(w.text, Utf8Encode(text.substr(start, end - start)));
            EXPECT_EQ(w.page, item.Page) << w.text;
            EXPECT_NEAR(w.xMin, left + double(start) * pitch, 0.01) << w.text;
            EXPECT_NEAR(w.xMax, left + double(end) * pitch, 0.01) << w.text;
            EXPECT_NEAR((w.yMin + w.yMax) / 2, rowMiddle, 0.05) << w.text;
        }
    }
    EXPECT_EQ(next, words.size());

    // The plain text keeps rows apart and the items of a row in their order.
    const std::string layout = Tool({"pdftotext", "-layout"});
    EXPECT_TRUE(std::regex_search(
        layout, std::regex("^Conhecimento nº 000123\n+ +São Paulo +Açúcar ÀÉÎÕÜ\n+ +1.234,56\n+"
                           " +Observação\n+ +┌──┐ Ωμέγα\n")))
        << layout;
}

TEST_F(FormPdf, EveryCharacterOfLatin1CopiesBack) {
    // Glyph numbers that are string delimiters or a CR in a PDF string travel escaped.
    std::string ascii, latin1;
    for (char32_t c = 0x21; c < 0x7F; ++c)
        ascii += Utf8Encode(c);
    for (char32_t c = 0xA1; c <= 0xFF; ++c)
        if (c != 0xAD) latin1 += Utf8Encode(c);
    rd.Imp(2, 1, ascii);
    rd.Imp(4, 1, latin1);
    Close();
    const std::string text = Tool({"pdftotext", "-raw"});
    EXPECT_NE(text.find(ascii + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(latin1 + "\n"), std::string::npos) << text;
}

TEST_F(FormPdf, ColourUnderlineAndTheRightEdgeOfTheForm) {
    rd.ImpF(3, 18, "MMMMMMMMMM", rdStyle::Cpi10, clRed);
    rd.ImpF(5, 18, "   ", rdStyle::Cpi10 | rdStyle::Underline, clNone); // only the line shows
    rd.ImpF(7, 130, "MMMMMMMMMMMMMMMMMMMM", rdStyle::Cpi10, clNone);    // runs past column 140
    Close();
    const Picture picture = Render(path, 1, 72);
    // Column 18 starts one inch right of the half-inch strip; rows are 12 points.
    auto red = [](auto p) { return p[0] > 180 && p[1] < 80 && p[2] < 80; };
    EXPECT_GT(picture.Count(108, 180, 24, 36, red), 50);
    EXPECT_EQ(picture.Count(108, 180, 24, 36, Dark), 0);
    // Three blanks at 10 cpi: a line 21.6 points long just under the baseline, nothing above it.
    EXPECT_EQ(picture.Count(111, 127, 48, 60, Dark), 16 * picture.Count(118, 119, 48, 60, Dark));
    EXPECT_GE(picture.Count(118, 119, 48, 60, Dark), 1);
    EXPECT_EQ(picture.Count(96, 107, 48, 60, Dark) + picture.Count(132, 600, 48, 60, Dark), 0);
    EXPECT_EQ(picture.Count(108, 140, 48, 55, Dark), 0);
    // The text reaches the form's right edge (36 + 140/17 inch = 628.9 points) and stops there.
    EXPECT_GT(picture.Count(600, 628, 72, 84, Dark), 20);
    EXPECT_EQ(picture.Count(630, 665, 72, 84, Dark), 0);
}

TEST_F(FormPdf, ACharacterThePrintFontCannotShowHasTheRendererDrawTheDocument) {
    rd.Imp(1, 1, "Frete pago");
    rd.Imp(2, 1, "┌──┐ Ωμέγα"); // the print font shows these itself
    Close();
    for (const std::string& line : FontLines())
        EXPECT_TRUE(std::regex_search(
            line, std::regex("^[A-Z]{6}\\+DejaVuSansMono +CID TrueType +Identity-H +yes yes +yes")))
            << line;

    const char* needsRenderer[] = {"中", "Ac\u0327a\u0303o",
                                   "\u05D0\u05D1"}; // lacking, combining, right to left
    for (const char* text : needsRenderer) {
        rd.Abrir();
        rd.Imp(1, 1, "Frete pago");
        rd.Imp(2, 1, text);
        Close();
        EXPECT_EQ(RunPdfTool({"qpdf", "--check", path}).Status, 0);
        // The renderer embeds subsets of its fonts, named with a tag.
        for (const std::string& line : FontLines())
            EXPECT_TRUE(std::regex_search(line, std::regex("^[A-Z]{6}\\+"))) << text << ": " << line;
        EXPECT_NE(Tool({"pdftotext", "-raw"}).find("Frete pago"), std::string::npos) << text;
    }
}
