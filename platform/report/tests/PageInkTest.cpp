// Report pages held to the ink of a reference rendering at 100 dpi, as PDF and as page pictures.
#include "InkBoxes.h"
#include "report/ImageDecode.h"
#include "report/ReportRender.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// The PDF's ink boxes and the page picture both use this resolution, so each can be held to
// references taken at the same scale.
constexpr int kDpi = 100;

// Builds a one-line item in page pixels with a fixed height of 18. Kind is left at its default,
// and callers that need wrapping set WordWrap and a larger Height themselves.
TPlacedItem Text(double left, double top, double width, std::string text, TReportFont font = {},
                 TAlignment alignment = taLeftJustify) {
    TPlacedItem item;
    item.Left = left;
    item.Top = top;
    item.Width = width;
    item.Height = 18;
    item.Text = std::move(text);
    item.Font = font;
    item.Alignment = alignment;
    return item;
}

TPlacedItem Shape(TPlacedKind kind, double left, double top, double width, double height, uint32_t color) {
    TPlacedItem item;
    item.Kind = kind;
    item.Left = left;
    item.Top = top;
    item.Width = width;
    item.Height = height;
    item.Color = color;
    return item;
}

// A listing's kinds of page: titles, columns aligned three ways, a text cut at its box, wrapped
// text, accents, a character the report font lacks, rules, a filled band and a picture.
TReportDocument Listing() {
    TReportDocument document;
    document.PageWidth = MmToPixels(210);
    document.PageHeight = MmToPixels(297);
    TReportPage page;
    page.Items.push_back(Shape(pkFill, 38, 36, 718, 30, 0xC0C0C0));
    page.Items.push_back(Text(40, 40, 700, "Relação de Espécies de Cobrança", {14, true, false}));
    page.Items.push_back(Shape(pkLine, 38, 70, 718, 0, 0x000000));
    for (int row = 0; row < 12; ++row) {
        // Twelve rows 17 apart start at 80 to 267, so the last box ends at 285, clear of the
        // wrapped text at 300.
        const double top = 80 + row * 17;
        page.Items.push_back(Text(40, top, 60, std::to_string(1000 + row * 37), {}, taRightJustify));
        page.Items.push_back(Text(110, top, 300, "Espécie " + std::to_string(row) + " — ação, pão, coração"));
        page.Items.push_back(Text(420, top, 120, row % 2 ? "Sim" : "Não", {8, false, true}, taCenter));
        // The text is wider than its 90 pixel box and does not wrap, which makes this the cut
        // column. Rows 0, 3, 6 and 9 switch on the font's second field.
        page.Items.push_back(
            Text(560, top, 90, "Texto longo demais para a caixa dele", {10, row % 3 == 0, false}));
    }
    TPlacedItem wrapped = Text(40, 300, 300,
                               "Um texto que quebra em várias linhas sobre a largura da caixa, "
                               "com palavras acentuadas: açúcar, maçã, informação.");
    wrapped.WordWrap = true;
    wrapped.Height = 80;
    page.Items.push_back(wrapped);
    // The space after \x07 is needed: a hex escape takes every hex digit that follows, so
    // "\x07fim" would swallow the f.
    page.Items.push_back(Text(40, 400, 300, "Sinal que falta à fonte: 中 e controle \x07 fim"));
    TPlacedItem picture = Shape(pkImage, 600, 300, 64, 48, 0);
    // Eight by six BMP pixels, dark blue: a picture that stands out as ink.
    std::string bmp(54 + 8 * 6 * 3, '\0');
    // Writes a value in little-endian byte order, as BMP headers need.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + size_t(i)] = char(v >> (8 * i) & 0xFF);
    };
    bmp[0] = 'B', bmp[1] = 'M';
    // Pixel data offset 54 (14 bytes of file header and 40 of info header), info header size, then
    // width and height. Rows of 8 * 3 = 24 bytes are already a multiple of 4, so they need no
    // padding.
    put32(10, 54), put32(14, 40), put32(18, 8), put32(22, 6);
    bmp[26] = 1, bmp[28] = 24;
    // Pixels are stored blue, green, red; stepping by 3 sets the blue byte alone.
    for (size_t p = 54; p < bmp.size(); p += 3)
        bmp[p] = char(0x80);
    picture.Image = DecodeReportImage(bmp);
    page.Items.push_back(picture);
    page.Items.push_back(Shape(pkLine, 38, 1080, 718, 0, 0x000000));
    // The box ends at 600 + 156 = 756, level with the right end of the rules at 38 + 718.
    page.Items.push_back(Text(600, 1085, 156, "Página 1 de 1", {8, false, false}, taRightJustify));
    document.Pages.push_back(page);
    return document;
}
} // namespace

TEST(ReportPageInk, AListingKeepsItsInkInThePdfAndThePicture) {
    const TReportDocument document = Listing();
    // Checked first, so that a failed decode is reported as such and not as missing ink.
    for (const TPlacedItem& item : document.Pages[0].Items)
        ASSERT_TRUE(item.Kind != pkImage || item.Image) << "the picture did not decode";
    const std::string path = ::testing::TempDir() + "report-page-ink.pdf";
    {
        // The enclosing block closes the stream, and so flushes the file, before the PDF is read
        // back by path.
        std::ofstream out(path, std::ios::binary);
        WriteReportPdf(document, out);
    }
    EXPECT_EQ(MatchInkReference("report-pdf.ink", InkBoxesOfPdf(path, kDpi)), "");
    // Braces make a one-page list of the single picture, the form in which the PDF's pages are
    // compared.
    EXPECT_EQ(MatchInkReference("report-png.ink", {InkBoxesOfPng(RenderReportPagePng(document, 1, kDpi))}),
              "");
    std::remove(path.c_str());
}
