/*
 * Checks where the report engine places things, by preparing small reports and looking at the
 * items on the resulting pages. Most tests add rows, open the query, build the listing, change
 * what they are about and then call Prepare, in that order. The positions expected are sums of the
 * 10 mm margin, about 37.8 pixels, and the heights of the bands above. One report may be prepared
 * several times, with options or handlers changed in between.
 */
#include "ReportFixture.h"
#include "report/ReportDescription.h"
#include <algorithm>
#include <set>

namespace {
std::string RepeatText(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
} // namespace

TEST_F(ReportFixture, ManyRowsBreakIntoPagesWithHeaderAndFooterOnEach) {
    AddRows(200);
    query->Open();
    BuildListing();
    const TReportDocument document = report->Prepare();

    // A4 at 96 pixels per inch, 10 mm margins: 1047 - 40 - 18 - 30 pixels leave 68 lines a page.
    EXPECT_NEAR(document.PageWidth, 793.7, 0.1);
    EXPECT_NEAR(document.PageHeight, 1122.5, 0.1);
    // Between the margins and the three frame bands about 959 pixels remain, and 959 / 14 is 68
    // whole rows. So 200 rows fill pages of 68, 68 and 64.
    ASSERT_EQ(document.Pages.size(), 3u);
    std::vector<int> ids;
    for (size_t p = 0; p < document.Pages.size(); ++p) {
        const TReportPage& page = document.Pages[p];
        const auto titles = Texts(page, "Relação de Itens");
        ASSERT_EQ(titles.size(), 1u) << "page " << p + 1;
        EXPECT_NEAR(titles[0]->Top, MmToPixels(10) + 10, 0.01);
        const auto numbers = Texts(page, "Página ");
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->Text, "Página " + std::to_string(p + 1));
        // The footer sits on the bottom margin, not under the last row, so the same position holds
        // for the third page, which is not full.
        const double footerTop = document.PageHeight - MmToPixels(10) - 30;
        EXPECT_NEAR(numbers[0]->Top, footerTop + 8, 0.01);
        for (const TPlacedItem* text : Texts(page)) {
            // The ID texts are recognised by their left edge, one pixel inside the margin. The
            // column heading "Código" has the same edge and must be skipped, as std::stoi would
            // throw on it.
            if (text->Left != MmToPixels(10) + 1 || text->Text == "Código") continue;
            ids.push_back(std::stoi(text->Text));
            EXPECT_LE(text->Top + text->Height, footerTop) << text->Text; // never into the footer
            EXPECT_GE(text->Top, MmToPixels(10) + 58);                    // never into the headers
        }
    }
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i)
        expected[size_t(i)] = i + 1;
    EXPECT_EQ(ids, expected); // every row once, in order
    EXPECT_EQ(Texts(document.Pages[0], "Item ").size(), 68u);
}

TEST_F(ReportFixture, TheDataSetKeepsItsPositionAndTheTitleAlignsToTheBandsRightEdge) {
    AddRows(5);
    query->Open();
    // First and two Next calls leave the query on ID 3. Prepare goes through all five rows and has
    // to bring it back there.
    query->First();
    query->Next();
    query->Next();
    BuildListing();
    const TReportDocument document = report->Prepare();
    EXPECT_EQ(query->FieldByName("ID")->AsInteger(), 3);
    const TPlacedItem* t = Texts(document.Pages.at(0), "Relação").at(0);
    // 718 is the printable width of upright A4 in whole pixels, so the title's right edge lies on
    // the right margin.
    EXPECT_NEAR(t->Left + t->Width, MmToPixels(10) + 718, 0.01);
    EXPECT_GT(t->Width, 100);
}

TEST_F(ReportFixture, AnEmptyReportPrintsTheFrameOnlyWhenAskedTo) {
    query->Open();
    BuildListing();
    // With the option on, an empty query still gives one page with its page number, but no rows.
    report->PrintIfEmpty = true;
    const TReportDocument frame = report->Prepare();
    ASSERT_EQ(frame.Pages.size(), 1u);
    EXPECT_EQ(Texts(frame.Pages[0], "Página 1").size(), 1u);
    EXPECT_TRUE(Texts(frame.Pages[0], "Item").empty());
    report->PrintIfEmpty = false;
    EXPECT_TRUE(report->Prepare().Pages.empty());
    // PrintIfEmpty is still false here, so the missing data set leads to no pages at all.
    report->DataSet = nullptr; // no data set counts as empty
    EXPECT_TRUE(report->Prepare().Pages.empty());
}

TEST_F(ReportFixture, BeforePrintEventsDecideWhatPrints) {
    AddRows(6);
    query->Open();
    BuildListing();
    int reportEvents = 0;
    // The handler runs before anything is placed, which is why the new caption already shows on
    // the page. It leaves the flag alone, and the report prints.
    report->BeforePrint = [&](TQuickRep*, bool&) {
        ++reportEvents;
        title->SetCaption("Relação de Itens - filtrada");
    };
    detail->BeforePrint = [&](TQRCustomBand*, bool& print) {
        // The remainder turns into the flag: ID 3 gives 1 and prints, ID 4 gives 0 and is left
        // out.
        print = query->FieldByName("ID")->AsInteger() % 2;
    };
    const TReportDocument document = report->Prepare();
    EXPECT_EQ(reportEvents, 1);
    EXPECT_EQ(Texts(document.Pages.at(0), "Relação de Itens - filtrada").size(), 1u);
    std::vector<std::string> names;
    for (const TPlacedItem* t : Texts(document.Pages[0], "Item "))
        names.push_back(t->Text);
    EXPECT_EQ(names, (std::vector<std::string>{"Item 1", "Item 3", "Item 5"}));
    // The rows that did print follow one another without gaps.
    const auto lines = Texts(document.Pages[0], "Item ");
    // Item 1 and Item 3 are 14 pixels apart, one row height and not 28, so the suppressed row
    // between them takes no space.
    EXPECT_DOUBLE_EQ(lines[1]->Top - lines[0]->Top, 14);

    // Refusing the whole report gives a document without pages, even though the query has rows.
    report->BeforePrint = [](TQuickRep*, bool& print) { print = false; };
    EXPECT_TRUE(report->Prepare().Pages.empty());
}

TEST_F(ReportFixture, DisabledBandsAndItemsAreLeftOut) {
    AddRows(2);
    query->Open();
    BuildListing();
    // A disabled band gives up its space: the first row moves up by the 18 pixels of the column
    // header, from 58 to 40 below the margin.
    columns->Enabled = false;
    id->Enabled = false;
    const TReportDocument document = report->Prepare();
    const TReportPage& page = document.Pages.at(0);
    EXPECT_TRUE(Texts(page, "Código").empty());
    EXPECT_TRUE(Texts(page, "1").empty());
    // Without the column header the first row sits right under the page header.
    EXPECT_NEAR(Texts(page, "Item 1").at(0)->Top, MmToPixels(10) + 40, 0.01);
    EXPECT_TRUE(std::none_of(page.Items.begin(), page.Items.end(),
                             [](const TPlacedItem& i) { return i.Kind == pkFill; }));
}

TEST_F(ReportFixture, LongTextStretchesItsRowOverSeveralLines) {
    AddRows(3);
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "inconsistência " + std::to_string(i) + " ";
    Exec("UPDATE ITEM SET TEXTO = '" + longText + "' WHERE ID = 2");
    query->Open();
    BuildListing();
    auto* memo = Add<TQRDBText>(detail, 200, 0);
    memo->DataSet = query.get();
    memo->DataField = "TEXTO";
    memo->Width = 300;
    memo->Height = 14;
    memo->Font.Points = 8;
    memo->AutoStretch = true;
    const TReportDocument document = report->Prepare();
    const auto rows = Texts(document.Pages.at(0), "Item ");
    ASSERT_EQ(rows.size(), 3u);
    // The distance between the tops of two neighbouring rows is the height of the upper one, so
    // this is the height of the row with ID 2.
    const double second = rows[2]->Top - rows[1]->Top;
    EXPECT_DOUBLE_EQ(rows[1]->Top - rows[0]->Top, 14); // a short row keeps the band's height
    EXPECT_GT(second, 14 * 5);                         // the long one holds several lines
    const auto texts = Texts(document.Pages[0], "inconsistência 0");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, longText); // whole, not cut
    EXPECT_TRUE(texts[0]->WordWrap);
    // The stretched text and its row have the same height, so the next row starts right below the
    // text.
    EXPECT_DOUBLE_EQ(texts[0]->Height, second);
}

TEST_F(ReportFixture, ARowTallerThanThePageStillPrintsOnItsOwnPage) {
    AddRows(2);
    // Even at two words to a line, 600 words make 300 lines, far more than a page holds.
    Exec("UPDATE ITEM SET TEXTO = '" + RepeatText("palavra ", 600) + "' WHERE ID = 1");
    query->Open();
    BuildListing();
    auto* memo = Add<TQRDBText>(detail, 200, 0);
    memo->DataSet = query.get();
    memo->DataField = "TEXTO";
    memo->Width = 100;
    memo->AutoStretch = true;
    const TReportDocument document = report->Prepare();
    // The tall row must neither be split over further pages nor leave an empty page before it; the
    // second row then starts a new page.
    ASSERT_EQ(document.Pages.size(), 2u);
    EXPECT_EQ(Texts(document.Pages[0], "Item 1").size(), 1u);
    EXPECT_EQ(Texts(document.Pages[1], "Item 2").size(), 1u);
}

TEST_F(ReportFixture, LandscapeTurnsThePage) {
    BuildListing();
    EXPECT_EQ(report->PrintableWidth(), 718);
    report->Page.Orientation = poLandscape;
    // Turned, the page is 1122.5 wide, less 75.6 for both margins, which leaves 1046.9, cut to
    // 1046. The detail band follows at once, without a new BuildListing or a Prepare.
    EXPECT_EQ(report->PrintableWidth(), 1046);
    EXPECT_NEAR(report->PageWidth(), 1122.5, 0.1);
    EXPECT_NEAR(report->PageHeight(), 793.7, 0.1);
    EXPECT_EQ(detail->Width(), 1046);
}

TEST_F(ReportFixture, APrintableFreedLeavesItsBand) {
    BuildListing();
    name->Free();
    // Freeing a printable takes it out of its band's list, so the band keeps no dangling pointer.
    EXPECT_EQ(detail->Printables(), (std::vector<TQRPrintable*>{id}));
    detail->Free();
    // The other way round, a printable outlives its freed band and merely loses its parent. The
    // report then lists three bands.
    EXPECT_EQ(id->Parent(), nullptr);
    EXPECT_EQ(report->Bands().size(), 3u);
}

TEST_F(ReportFixture, DescriptionsBuildAndChangeComponentsAndRefuseWhatTheyCannotPlace) {
    report = std::make_unique<TQuickRep>();
    BuildReport(
        *report,
        {{.Kind = "TQRBand", .Name = "Cabecalho", .BandType = rbPageHeader, .Height = 30},
         {.Kind = "TQRLabel", .Name = "Titulo", .Parent = "Cabecalho", .Left = 5, .Caption = "Título"}});
    // Without a Kind the description changes the existing component of that name and does not
    // create one.
    BuildReport(*report, {{.Name = "Titulo", .Top = 7, .Caption = "Outro título", .Bold = true}});
    auto* label = ReportComponent<TQRLabel>(*report, "Titulo");
    EXPECT_EQ(label->Parent(), ReportComponent<TQRBand>(*report, "Cabecalho"));
    EXPECT_EQ(label->Left, 5); // what the second description leaves out stays
    EXPECT_EQ(label->Top, 7);
    EXPECT_EQ(label->Caption(), "Outro título");
    EXPECT_TRUE(label->Font.Bold);
    // The three cases are a kind that cannot be built, a parent the report does not have, and a
    // change to a component that does not exist. Each gets its own call, because the first
    // exception would end a common one.
    for (const TQRComponentDescription& wrong :
         {TQRComponentDescription{.Kind = "TQRChart", .Name = "X"},
          TQRComponentDescription{.Kind = "TQRLabel", .Name = "Y", .Parent = "Rodape"},
          TQRComponentDescription{.Name = "Inexistente", .Top = 1}})
        EXPECT_THROW(BuildReport(*report, {wrong}), EReportDescription) << wrong.Name;
}

TEST_F(ReportFixture, FirstPageHeaderAndLastPageFooterDecideTheFrameOfTheFirstAndLastPages) {
    AddRows(200);
    query->Open();
    BuildListing();
    // Which pages carry the title and the page number, by the report's options.
    auto framed = [&](const TQuickReportOptions options) {
        report->Options = options;
        const TReportDocument document = report->Prepare();
        std::vector<std::pair<size_t, size_t>> frame;
        // Each pair holds the number of titles and of page numbers found on one page, so {0, 1} is
        // a page without header but with footer.
        for (const TReportPage& page : document.Pages)
            frame.emplace_back(Texts(page, "Relação de Itens").size(), Texts(page, "Página ").size());
        EXPECT_EQ(Texts(document.Pages[0], "Código").size(), 1u); // the column header is not a page header
        return frame;
    };
    using Frame = std::vector<std::pair<size_t, size_t>>;
    // Each option affects one end only: leaving out FirstPageHeader removes the title from page 1,
    // leaving out LastPageFooter removes the number from page 3. The middle page keeps both in all
    // four cases.
    EXPECT_EQ(framed({FirstPageHeader, LastPageFooter}), (Frame{{1, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(framed({LastPageFooter}), (Frame{{0, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(framed({FirstPageHeader}), (Frame{{1, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(framed({}), (Frame{{0, 1}, {1, 1}, {1, 0}}));
}
