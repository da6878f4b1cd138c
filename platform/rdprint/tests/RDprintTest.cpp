/*
 * Drives whole reports through opening, printing, page changes and closing, then checks the job
 * that results. The fixture sends the output to a string stream and collects error messages
 * through the component's hook, so a test can compare the stored items, the written lines and the
 * reported errors. The job stays readable after closing, until the next opening starts it over.
 */
#include "rdprint/RDprint.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {
class RDprintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rd.TamanhoQteLPP = Seis;
        rd.FonteTamanhoPadrao = S17cpp;
        rd.TamanhoQteLinhas = 48;
        rd.TamanhoQteColunas = 140;
        rd.Destination.Output = TRDprintOutput::Items;
        rd.Destination.Stream = &out;
        rd.OnError = [this](const std::string& message) { reported.push_back(message); };
    }
    // `page` counts from 0 while an item's Page counts from 1, and a page that does not exist
    // throws from at(). The span does not own the items, so take it again after printing more.
    std::span<const TRDprintItem> ItemsOf(size_t page) const {
        return rd.Job().ItemsOf(rd.Job().Pages.at(page));
    }
    TRDprint rd;
    std::ostringstream out;
    std::vector<std::string> reported;
};

// Keeps one page count per call, which shows both whether this preview was used and how large the
// job was.
struct RecordingPreview : IPrintPreview {
    void ShowModal(const TRDprintJob& job) override { pagesShown.push_back(int(job.Pages.size())); }
    std::vector<int> pagesShown;
};
} // namespace

TEST_F(RDprintTest, OpeningStartsPageOneAndEachNewPageTheNext) {
    rd.Abrir();
    rd.Imp(1, 1, "first");
    rd.Novapagina();
    rd.Novapagina();
    rd.Imp(2, 3, "third");
    rd.Fechar();
    ASSERT_EQ(rd.Job().Pages.size(), 3u);
    ASSERT_EQ(ItemsOf(0).size(), 1u);
    EXPECT_EQ(ItemsOf(0)[0].Page, 1);
    EXPECT_TRUE(ItemsOf(1).empty());
    ASSERT_EQ(ItemsOf(2).size(), 1u);
    EXPECT_EQ(ItemsOf(2)[0].Page, 3);
    EXPECT_EQ(rd.Job().Text(ItemsOf(2)[0]), "third");
    EXPECT_FALSE(rd.IsOpen());
    EXPECT_TRUE(reported.empty());

    rd.Abrir(); // a new report starts over
    EXPECT_EQ(rd.Job().Pages.size(), 1u);
    EXPECT_TRUE(ItemsOf(0).empty());
    EXPECT_TRUE(rd.Job().Items.empty());
}

// The resolved start decides, not the column passed in: eight characters right-aligned at 145
// start at 137 and stay, two at 150 start at 148 and are dropped. Dropping is silent, unlike a row
// or column of 0, which is an error.
TEST_F(RDprintTest, TextStartingRightOfTheLastColumnIsNotPrinted) {
    rd.Abrir();
    rd.Imp(1, 141, "dropped");
    rd.Imp(1, 140, "kept, runs past the edge");
    rd.ImpD(2, 145, "abcdefgh", rdStyle::Default); // starts at 137
    rd.ImpD(2, 150, "ab", rdStyle::Default);       // starts at 148
    rd.Fechar();
    const auto items = ItemsOf(0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(rd.Job().Text(items[0]), "kept, runs past the edge");
    EXPECT_EQ(items[1].Column, 137);
    EXPECT_TRUE(reported.empty());
}

TEST_F(RDprintTest, DefaultStyleTakesThePitchAndEmphasisSetWhenOpened) {
    rd.FonteEstiloPadrao = rdStyle::Bold;
    rd.Abrir();
    rd.FonteTamanhoPadrao = S10cpp; // too late for this report
    rd.Imp(1, 1, "a");
    rd.ImpF(1, 5, "b", rdStyle::Cpi10, clNone);
    rd.ImpF(1, 9, "c", rdStyle::Cpi17, clNone);
    const auto items = ItemsOf(0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Cpi, 17);
    EXPECT_EQ(items[0].Emphasis, rdStyle::Bold);
    EXPECT_EQ(items[1].Cpi, 10);
    EXPECT_EQ(items[1].Emphasis, 0);
    EXPECT_EQ(items[2].Cpi, 17);
    // Style keeps the value as passed, next to the pitch and emphasis resolved from it.
    EXPECT_EQ(items[2].Style, rdStyle::Cpi17);
}

TEST_F(RDprintTest, OwnErrorsAreReportedWithoutStoppingTheCaller) {
    rd.Abrir();
    rd.Imp(1, 1, "kept");
    EXPECT_NO_THROW(rd.Abrir());
    EXPECT_NO_THROW(rd.Imp(0, 1, "row 0"));
    EXPECT_NO_THROW(rd.Imp(49, 1, "row beyond the page"));
    EXPECT_NO_THROW(rd.ImpD(2, 0, "column 0", rdStyle::Default));
    rd.Imp(48, 1, "last row");
    EXPECT_NO_THROW(rd.Fechar());
    EXPECT_NO_THROW(rd.Fechar());
    EXPECT_NO_THROW(rd.Imp(1, 1, "closed"));
    EXPECT_NO_THROW(rd.Novapagina());

    EXPECT_EQ(reported, rd.Errors());
    // In order: the second Abrir, row 0, row 49, column 0, the second Fechar, then Imp and
    // Novapagina on the closed report.
    ASSERT_EQ(reported.size(), 7u);
    EXPECT_EQ(reported[0], "The report is already open");
    EXPECT_EQ(reported[1], "Invalid print position: row 0, column 1");
    EXPECT_EQ(reported[3], "Invalid print position: row 2, column 0");
    EXPECT_EQ(reported[5], "The report is not open");
    ASSERT_EQ(rd.Job().Pages.size(), 1u); // the second Abrir neither restarted nor added a page
    ASSERT_EQ(ItemsOf(0).size(), 2u);
    // Rejected calls leave no trace in the output; row 48 is still valid because the form has 48
    // lines.
    EXPECT_EQ(out.str(), "1\t1\t1\t0\tkept\n1\t48\t1\t0\tlast row\n");
}

// Enough pages that the job's items and texts pass 2 MiB and move to mapped blocks as they grow:
// every page still reads back its own items and texts.
TEST_F(RDprintTest, ALargeJobKeepsEachPagesItemsAndTexts) {
    // 3000 pages of 40 rows make 120,000 items, so 18 bytes an item are enough to pass 2 MiB. The
    // dots added per row give the texts different lengths, so a wrong offset shows up in the
    // comparison.
    constexpr int kPages = 3000, kRows = 40;
    rd.Abrir();
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1) rd.Novapagina();
        for (int row = 1; row <= kRows; ++row)
            rd.ImpF(row, 1 + page % 7,
                    "page " + std::to_string(page) + " row " + std::to_string(row) +
                        std::string(size_t(row), '.'),
                    rdStyle::Cpi12 | rdStyle::Bold, clNone);
    }
    rd.Novapagina(); // an empty last page
    rd.Fechar();
    const TRDprintJob& job = rd.Job();
    // Without these two checks a smaller item or shorter texts could leave the test passing
    // without reaching the large blocks.
    ASSERT_GT(job.Items.size() * sizeof(TRDprintItem), huge_pages::kLargeBlock);
    ASSERT_GT(job.Texts.size(), huge_pages::kLargeBlock);
    ASSERT_EQ(job.Pages.size(), size_t(kPages) + 1);
    EXPECT_TRUE(ItemsOf(kPages).empty());
    // Samples pages 1, 998, 1995 and 2992, from the start of the job to near its end.
    for (int page = 1; page <= kPages; page += 997) {
        const auto items = ItemsOf(size_t(page - 1));
        ASSERT_EQ(items.size(), size_t(kRows));
        for (int row = 1; row <= kRows; ++row) {
            const TRDprintItem& item = items[size_t(row - 1)];
            EXPECT_EQ(item.Page, page);
            EXPECT_EQ(item.Row, row);
            EXPECT_EQ(item.Column, 1 + page % 7);
            EXPECT_EQ(item.Cpi, 12);
            EXPECT_EQ(item.Emphasis, rdStyle::Bold);
            EXPECT_EQ(job.Text(item), "page " + std::to_string(page) + " row " + std::to_string(row) +
                                          std::string(size_t(row), '.'));
        }
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(RDprintTest, OutputFailureIsReportedAndTheReportStillCloses) {
    // With no stream set the output goes to Path, whose folder does not exist, so writing fails
    // when the report closes.
    rd.Destination.Stream = nullptr;
    rd.Destination.Path = ::testing::TempDir() + "no-such-dir/report.txt";
    rd.Abrir();
    rd.Imp(1, 1, "x");
    EXPECT_NO_THROW(rd.Fechar());
    EXPECT_FALSE(rd.IsOpen());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("report.txt"), std::string::npos);
}

TEST_F(RDprintTest, PreviewGoesToTheHookAndWithoutOneIsAReportedError) {
    rd.Destination.Output = TRDprintOutput::Preview;
    rd.Abrir();
    rd.Fechar();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "No print preview is available; the report was not shown");

    RecordingPreview registered, own;
    SetPrintPreview(&registered);
    rd.Abrir();
    rd.Novapagina();
    rd.Fechar();
    rd.Preview = &own; // the component's own preview wins over the registered one
    rd.Abrir();
    rd.Fechar();
    // The registered pointer outlives this test, while `registered` is a local; leaving it set
    // would let a later report call a destroyed object.
    SetPrintPreview(nullptr);
    EXPECT_EQ(registered.pagesShown, std::vector<int>{2});
    EXPECT_EQ(own.pagesShown, std::vector<int>{1});
    // Errors() no longer holds the message of the first report, though `reported`, which the test
    // never clears, still does.
    EXPECT_TRUE(rd.Errors().empty());
}
