// Pages held to the ink of a reference rendering at 100 dpi: the PDF of the component's own writer,
// the PDF the renderer draws when the print font cannot show a text, and the page pictures.
#include "InkBoxes.h"
#include "SmallForm.h"
#include "rdprint/PagePng.h"
#include "rdprint/RDprint.h"
#include <cstdio>
#include <gtest/gtest.h>

namespace {
constexpr int kDpi = 100;

// Two pages of a freight bill's kinds of text: every pitch and emphasis, accents, colour, a
// right-aligned amount, a text cut at the form's right edge. `extra` goes on the second page.
TRDprintJob FreightLikeJob(const std::string& pdfPath, const char* extra) {
    TRDprint rd;
    SmallForm(rd);
    rd.Destination.Output = TRDprintOutput::Pdf;
    rd.Destination.Path = pdfPath;
    rd.Abrir();
    rd.ImpF(1, 1, "Conhecimento nº 000123", rdStyle::Cpi10 | rdStyle::Bold, clNone);
    rd.ImpF(1, 60, "EMISSÃO 18/12/2026", rdStyle::Cpi12, clNone);
    rd.Imp(3, 3, "Remetente: Açúcar & Cia. Ltda. — São Paulo/SP");
    rd.ImpF(4, 3, "Destinatário", rdStyle::Cpi17 | rdStyle::Italic, clNone);
    rd.ImpF(5, 3, "Observação", rdStyle::Cpi12 | rdStyle::Underline, clNone);
    rd.ImpF(6, 3, "┌──┐ Ωμέγα {[()]} @#$%", rdStyle::Cpi20 | rdStyle::Bold | rdStyle::Italic, clNone);
    rd.ImpD(8, 100, "1.234,56", rdStyle::Cpi10, clNone);
    rd.ImpF(8, 110, "Frete pago", rdStyle::Cpi10, 0x0000C0);
    rd.ImpF(10, 120, "MMMMMMMMMMMMMMMMMMMMMMMMM", rdStyle::Cpi10, clNone);
    rd.Novapagina();
    rd.Imp(2, 10, "Página 2");
    rd.Imp(4, 10, extra);
    rd.Fechar();
    EXPECT_TRUE(rd.Errors().empty()) << rd.Errors()[0];
    return rd.Job();
}

TInkPages PngInk(const TRDprintJob& job) {
    TInkPages pages;
    for (int page = 1; page <= int(job.Pages.size()); ++page) {
        const std::vector<unsigned char> png = RenderPagePng(job, page, kDpi);
        pages.push_back(
            InkBoxesOfPng(std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
    }
    return pages;
}
} // namespace

TEST(PageInk, FreightPagesKeepTheirInkInThePdfAndThePictures) {
    // The first set is written by the component's writer; a combining accent has the renderer
    // draw the second.
    const std::pair<const char*, const char*> cases[] = {{"freight", "Açúcar ÀÉÎÕÜ ç"},
                                                         {"freight-renderer", "Ac\u0327a\u0303o"}};
    for (const auto& [name, extra] : cases) {
        const std::string path = ::testing::TempDir() + "page-ink-" + name + ".pdf";
        const TRDprintJob job = FreightLikeJob(path, extra);
        EXPECT_EQ(MatchInkReference(std::string(name) + "-pdf.ink", InkBoxesOfPdf(path, kDpi)), "");
        EXPECT_EQ(MatchInkReference(std::string(name) + "-png.ink", PngInk(job)), "");
        std::remove(path.c_str());
    }
}
