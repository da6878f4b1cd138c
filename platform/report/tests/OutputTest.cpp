/*
 * Takes one 150-row listing through PDF output, page pictures, the preview form and an external
 * print command. SetUp builds the data and the report anew for each test, and the checks keep
 * coming back to one fact: this listing fills three pages. Preview tests register a WhenModal
 * handler before they call Preview, because the handler runs while the modal form is up and has to
 * click it shut. The print command and its time limit outlive a single test, so both are put back
 * afterwards.
 */
#include "ReportFixture.h"
#include "render/PrintCommand.h"
#include "report/ReportPreview.h"
#include "report/ReportRender.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Screen.h"
#include "vcl/SimulatedUser.h"
#include "vcl/SpeedButton.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
// Counts page objects in the raw PDF text. The search text is also the start of "/Type /Pages",
// the tree node above the pages, so that longer form is left out: three pages under one node give
// four hits and a count of 3.
int PdfPageCount(const std::string& pdf) {
    int count = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++count;
    return count;
}

// A file that cannot be opened reads as empty text, so a print command that wrote nothing shows up
// as a page count of 0, not as an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReportOutput : public ReportFixture {
  protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // Enough rows for a third page: A4 is about 1123 pixels high, and less 40, 18 and 30 for
        // header, column header and footer that leaves at most 73 detail lines of 14, or 146 on
        // two pages.
        AddRows(150);
        query->Open();
        BuildListing();
        // Has to follow BuildListing, which replaces the report object and any settings made on
        // it.
        report->ReportTitle = "Visualização";
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("report_output_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The command is held outside the fixture. Left set, it could reach the test that expects
        // Print to throw while no printer is configured.
        SetReportPrintCommand({});
        std::filesystem::remove_all(folder);
        ReportFixture::TearDown();
    }
    std::filesystem::path folder;
};
} // namespace

TEST_F(ReportOutput, ThePdfHasOnePagePerLaidOutPage) {
    std::ostringstream pdf;
    report->SaveToPdf(pdf);
    EXPECT_TRUE(pdf.str().starts_with("%PDF-"));
    EXPECT_EQ(PdfPageCount(pdf.str()), 3);
    // A4 in points.
    EXPECT_NE(pdf.str().find("/MediaBox [ 0 0 595.2"), std::string::npos);
}

TEST_F(ReportOutput, PagePicturesHaveThePagesSize) {
    const TReportDocument document = report->Prepare();
    TGraphic picture;
    // Page numbers start at 1 here: 2 is the middle page, and 4 below is one past the last.
    picture.LoadFromBytes(RenderReportPagePng(document, 2));
    EXPECT_EQ(picture.Format(), gfPng);
    // 210 by 297 mm at 96 dpi is 793.7 by 1122.5 pixels, rounded.
    EXPECT_EQ(picture.Width(), 794);
    EXPECT_EQ(picture.Height(), 1123);
    EXPECT_THROW(RenderReportPagePng(document, 4), EListError);
}

TEST_F(ReportOutput, ThePreviewIsAModalFormWithThePagesOfTheSameLayout) {
    // Stays -1 if the handler does not run, so a preview that never opened fails the page check.
    int pages = -1;
    std::string caption, pdf;
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [&](TQRPreviewForm& form) {
        pages = static_cast<int>(form.Pages.size());
        caption = form.Caption();
        pdf = form.PdfBytes();
        EXPECT_EQ(form.Pages.at(0)->Picture().Width(), 794);
        TSimulatedUser(form).Click("B_Fechar");
    });
    report->Preview();
    EXPECT_EQ(screen.ModalShows(), (std::vector<std::string>{"F_QRPreview"}));
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(caption, "Visualização");
    EXPECT_EQ(PdfPageCount(pdf), 3);
}

TEST_F(ReportOutput, NothingToPreviewShowsNothing) {
    report->PrintIfEmpty = false;
    report->DataSet = nullptr;
    report->Preview();
    EXPECT_TRUE(screen.ModalShows().empty());
}

TEST_F(ReportOutput, PrintingSendsThePdfToTheConfiguredCommand) {
    EXPECT_THROW(report->Print(), Exception); // no printer configured
    const auto target = folder / "impresso.pdf";
    // Without an "if=" argument dd copies its standard input, so the target file holds just the
    // bytes the print command was fed.
    SetReportPrintCommand({"dd", "of=" + target.string(), "status=none"});
    report->Print();
    const std::string printed = ReadFile(target);
    EXPECT_TRUE(printed.starts_with("%PDF-"));
    EXPECT_EQ(PdfPageCount(printed), 3);

    // The preview's print button goes the same way.
    std::filesystem::remove(target);
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [](TQRPreviewForm& form) {
        TSimulatedUser(form).Click("B_Imprimir").Click("B_Fechar");
    });
    report->Preview();
    // The first print's file was removed above, so three pages here can come only from the
    // preview's button.
    EXPECT_EQ(PdfPageCount(ReadFile(target)), 3);

    // This command starts but exits with a failure status, which Print must report just like a
    // missing printer.
    SetReportPrintCommand({"false"});
    EXPECT_THROW(report->Print(), Exception);
}

TEST_F(ReportOutput, TextsWithCharactersTheFontLacksOrControlCharactersStillDraw) {
    Exec("UPDATE ITEM SET NOME = 'Ação' || char(9) || '漢字 ✓' WHERE ID = 1");
    // Reopened so that the report reads the name just changed, not the rows fetched in SetUp.
    query->Close();
    query->Open();
    const TReportDocument document = report->Prepare();
    EXPECT_EQ(Texts(document.Pages.at(0), "Ação").at(0)->Text, "Ação\t漢字 ✓"); // drawn, not changed
    std::ostringstream pdf;
    WriteReportPdf(document, pdf);
    EXPECT_EQ(PdfPageCount(pdf.str()), 3);
    EXPECT_FALSE(RenderReportPagePng(document, 1).empty());
}

TEST_F(ReportOutput, ThePreviewOpensAsTheReportSaysAndZoomsToThePageOrTo100Percent) {
    report->PreviewInitialState = wsMaximized;
    report->PrevInitialZoom = qrZoomToFit;
    report->PreviewDefaultSaveType = stTXT;
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [&](TQRPreviewForm& form) {
        EXPECT_EQ(form.WindowState, wsMaximized);
        EXPECT_EQ(form.Width, Screen->Width);
        EXPECT_EQ(form.Height, Screen->Height);
        // The whole first page shows under the buttons.
        const TImage& first = *form.Pages.at(0);
        EXPECT_LT(form.Zoom(), 1.0);
        EXPECT_LE(first.Top + first.Height, form.ClientHeight());
        EXPECT_NEAR(first.Height, form.ClientHeight() - first.Top, 10);
        // The picture is as high as the control showing it, so the page is rendered for the zoom
        // rather than stretched.
        EXPECT_EQ(first.Picture().Height(), first.Height);
        TSimulatedUser(form).Click("B_Zoom100");
        EXPECT_EQ(form.Zoom(), 1.0);
        EXPECT_EQ(form.Pages.at(2)->Picture().Width(), 794);
        // Pages are stacked with 8 pixels between them, each 1123 high at 100%.
        EXPECT_EQ(form.Pages.at(2)->Top, form.Pages.at(1)->Top + 1123 + 8);
        EXPECT_EQ(form.LabelZoom->Caption(), "Zoom: 100%");
        TSimulatedUser(form).Click("B_ZoomPagina");
        EXPECT_EQ(form.Pages.at(0)->Height, first.Height);

        // The report's save type first, then the others.
        const auto formats = form.SaveFormats();
        ASSERT_EQ(formats.size(), 2u);
        EXPECT_EQ(formats[0].FileName, "relatorio.txt");
        EXPECT_EQ(formats[1].FileName, "relatorio.pdf");
        const std::string text = form.SaveBytes(stTXT);
        // Form feeds stand between pages, not after the last one.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2); // three pages
        EXPECT_NE(text.find("1\tItem 1\r\n"), std::string::npos);
        EXPECT_TRUE(form.SaveBytes(stPDF).starts_with("%PDF-"));
        TSimulatedUser(form).Click("B_Fechar");
    });
    report->Preview();
    EXPECT_EQ(screen.ModalShows().size(), 1u);

    // A report that sets nothing opens as before: normal size, 100 %, PDF first.
    BuildListing();
    // BuildListing has made a new report, so the settings from the top of this test are gone.
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [&](TQRPreviewForm& form) {
        EXPECT_EQ(form.WindowState, wsNormal);
        EXPECT_EQ(form.Zoom(), 1.0);
        EXPECT_EQ(form.SaveFormats().at(0).Type, stPDF);
        TSimulatedUser(form).Click("B_Fechar");
    });
    report->Preview();
}

TEST_F(ReportOutput, APrintCommandThatDoesNotEndIsEndedAndItsFailureShown) {
    SetReportPrintCommand({"sleep", "1000"});
    // Short enough to keep the test quick, while the command itself would sleep for 1000 seconds.
    SetPrintCommandTimeLimit(std::chrono::milliseconds(200));
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [](TQRPreviewForm& form) {
        TSimulatedUser(form).Click("B_Imprimir").Click("B_Fechar");
    });
    report->Preview();
    // TearDown resets the command but not this limit. It comes before the ASSERT, which would
    // leave the test early on failure.
    SetPrintCommandTimeLimit(kDefaultPrintCommandTimeLimit);
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_EQ(screen.Messages()[0].Text,
              "The print command \"sleep\" did not end within 200 ms and was ended.");
}
