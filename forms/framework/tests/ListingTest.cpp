/*
 * Turns grids into printable listings and checks which columns are taken, where they are placed,
 * how they are aligned and what ends up on the pages. CriaRelatorio puts one label in the header
 * band and one data text in the detail band for a listed column, and Pairs reads both bands back
 * in step. Tests change the grid first and build the report after that, because the layout follows
 * the columns as they are at that call. The later tests go on to prepared pages, reached directly
 * through Prepare or through the browse form's print button and its preview.
 */
#include "TestForms.h"
#include "db/Field.h"
#include "forms/framework/U_Listagem.h"
#include "grid/cxGridColumn.h"
#include "grid/cxGridTableView.h"
#include "report/ReportPreview.h"
#include "report/ReportRender.h"

namespace {
// The reports are created with a null owner, so no other component frees them; this deleter ends
// them through Free when the pointer leaves its scope.
struct FreeComponent {
    void operator()(TComponent* c) const { c->Free(); }
};
template <class T> using Owned = std::unique_ptr<T, FreeComponent>;

// The report's column pairs as (caption, left, width, header alignment, data alignment, field).
struct Pair {
    std::string Caption;
    int Left, Width;
    TAlignment Header, Data;
    std::string Field;
    bool operator==(const Pair&) const = default;
};
// Lets a failed comparison print a pair in readable form: caption, left, width, the two alignments
// as numbers, and the field.
std::ostream& operator<<(std::ostream& out, const Pair& p) {
    return out << p.Caption << "@" << p.Left << "+" << p.Width << " " << int(p.Header) << int(p.Data) << " "
               << p.Field;
}
// Works for both listing classes, which name their bands alike. Label i and text i belong
// together; a count mismatch is reported, and the loop then stops at the shorter list so that it
// does not read past its end. EXPECT is used because the ASSERT macros cannot return from a
// function that yields a value.
template <class Report> std::vector<Pair> Pairs(const Report& report) {
    std::vector<Pair> pairs;
    const auto& labels = report.ColumnHeaderBand1->Printables();
    const auto& texts = report.DetailBand1->Printables();
    EXPECT_EQ(labels.size(), texts.size());
    for (size_t i = 0; i < std::min(labels.size(), texts.size()); ++i) {
        auto* label = dynamic_cast<TQRLabel*>(labels[i]);
        auto* text = dynamic_cast<TQRDBText*>(texts[i]);
        EXPECT_EQ(label->Left, text->Left);
        EXPECT_EQ(label->Width, text->Width);
        EXPECT_TRUE(label->Font.Bold);
        EXPECT_EQ(text->DataSet, report.DataSet);
        pairs.push_back({label->Caption(), label->Left, label->Width, label->Alignment, text->Alignment,
                         text->DataField});
    }
    return pairs;
}
template <class Report> std::vector<int> FooterLefts(const Report& r) {
    return {r.QRLabel5->Left, r.QRSysData1->Left, r.QRLabel6->Left, r.QRSysData2->Left};
}

class Listing : public FrameworkFixture {
  protected:
    // Replaces the form's own columns with four of width 80. With a gap of 10 they start at 1, 91,
    // 181 and 271, which are the positions the tests expect.
    void SetUp() override {
        FrameworkFixture::SetUp();
        browse = NewBrowse();
        grid = browse->Grid_Teste;
        grid->Columns().Clear();
        for (const char* field : {"ID", "NOME", "DATA", "VALOR"}) {
            TColumn* c = grid->Columns().Add();
            c->FieldName = field;
            c->SetWidth(80);
        }
    }
    TColumn* Col(int i) { return grid->Columns()[i]; }
    TF_TesteBrowse* browse = nullptr;
    TDBGrid* grid = nullptr;
};
} // namespace

TEST_F(Listing, ColumnsThatFitKeepThePortraitPageAndTheFooterInPlace) {
    Col(1)->Title.SetCaption("Nome do Item");
    Col(1)->Title.Alignment = taCenter;
    Owned<TF_Listagem> listing(new TF_Listagem(nullptr));
    listing->CriaRelatorio(grid);
    EXPECT_EQ(listing->DataSet, browse->Q_Teste);
    EXPECT_EQ(listing->Page.Orientation, poPortrait);
    EXPECT_EQ(FooterLefts(*listing), (std::vector<int>{435, 496, 624, 676}));
    // Each column 10 pixels right of the one before; TF_Listagem aligns as the grid does.
    EXPECT_EQ(Pairs(*listing),
              (std::vector<Pair>{{"ID", 1, 80, taLeftJustify, taRightJustify, "ID"},
                                 {"Nome do Item", 91, 80, taCenter, taLeftJustify, "NOME"},
                                 {"DATA", 181, 80, taLeftJustify, taLeftJustify, "DATA"},
                                 {"VALOR", 271, 80, taLeftJustify, taRightJustify, "VALOR"}}));
}

TEST_F(Listing, AColumnTooWideForPortraitTurnsThePageAndMovesTheFooter) {
    // The third column starts at 181 and would end at 881. That is too wide for portrait but fits
    // the landscape width of 1046, and the fourth follows at 881 + 10 = 891.
    Col(2)->SetWidth(700);
    Owned<TF_Listagem> listing(new TF_Listagem(nullptr));
    listing->CriaRelatorio(grid);
    EXPECT_EQ(listing->Page.Orientation, poLandscape);
    EXPECT_EQ(FooterLefts(*listing), (std::vector<int>{435 + 328, 496 + 328, 624 + 328, 676 + 328}));
    const auto pairs = Pairs(*listing);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[2].Left, 181);
    EXPECT_EQ(pairs[2].Width, 700);
    EXPECT_EQ(pairs[3].Left, 891); // fits the landscape width of 1046
}

TEST_F(Listing, AColumnTooWideEvenForLandscapeIsLeftOutAndTheNextOneTakesItsPlace) {
    // A width of 1100 exceeds even the landscape width of 1046. The column is dropped without
    // using up space, so DATA moves to 91, where NOME would have been, and the page stays turned.
    Col(1)->SetWidth(1100);
    Owned<TF_Listagem5> listing(new TF_Listagem5(nullptr));
    listing->CriaRelatorio(grid);
    EXPECT_EQ(listing->Page.Orientation, poLandscape);
    EXPECT_EQ(FooterLefts(*listing), (std::vector<int>{393 + 328, 451 + 328, 624 + 328, 328}));
    std::vector<std::string> fields;
    std::vector<int> lefts;
    for (const Pair& p : Pairs(*listing)) {
        fields.push_back(p.Field);
        lefts.push_back(p.Left);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"ID", "DATA", "VALOR"}));
    EXPECT_EQ(lefts, (std::vector<int>{1, 91, 181}));
}

TEST_F(Listing, HiddenGridColumnsAreLeftOutByTheListingAndKeptByListing5) {
    Col(1)->Visible = false;
    Owned<TF_Listagem> listing(new TF_Listagem(nullptr));
    listing->CriaRelatorio(grid);
    EXPECT_EQ(Pairs(*listing).size(), 3u);
    // Built from the same grid as the listing above, so the differences in columns and header
    // alignment come from the report class alone.
    Owned<TF_Listagem5> listing5(new TF_Listagem5(nullptr));
    listing5->CriaRelatorio(grid);
    // TF_Listagem5 keeps it and right-aligns numbers only.
    EXPECT_EQ(Pairs(*listing5),
              (std::vector<Pair>{{"ID", 1, 80, taRightJustify, taRightJustify, "ID"},
                                 {"NOME", 91, 80, taLeftJustify, taLeftJustify, "NOME"},
                                 {"DATA", 181, 80, taLeftJustify, taLeftJustify, "DATA"},
                                 {"VALOR", 271, 80, taRightJustify, taRightJustify, "VALOR"}}));
}

TEST_F(Listing, GridViewsRightAlignTextNumbersAndDatesAndBandedViewsSkipHiddenColumns) {
    // Binds four columns of width 60 and hides the last. They start at 1, 71, 141 and 211, hence
    // the 71 expected for NOME below.
    auto build = [&](TcxGridTableView* view) {
        view->DataController().SetDataSource(browse->DS_Teste);
        for (const char* field : {"ID", "NOME", "DATA", "GRUPO"}) {
            TcxGridColumn* c = view->CreateColumn();
            c->DataBinding.FieldName = field;
            c->Caption = std::string("Col ") + field;
            c->Width = 60;
        }
        view->Columns(3)->Visible = false;
    };
    // The view gets the browse form as its owner, which frees it, so it needs no Owned pointer.
    auto* table = new TcxGridDBTableView(browse);
    build(table);
    Owned<TF_Listagem5> listing(new TF_Listagem5(nullptr));
    listing->CriaRelatorio(table);
    std::vector<TAlignment> alignments;
    for (const Pair& p : Pairs(*listing)) {
        EXPECT_EQ(p.Header, p.Data);
        alignments.push_back(p.Data);
    }
    EXPECT_EQ(alignments, (std::vector<TAlignment>(4, taRightJustify))); // the hidden GRUPO too

    auto* banded = new TcxGridDBBandedTableView(browse);
    build(banded);
    Owned<TF_Listagem5> listingBanded(new TF_Listagem5(nullptr));
    listingBanded->CriaRelatorio(banded);
    EXPECT_EQ(Pairs(*listingBanded).size(), 3u);
    EXPECT_EQ(Pairs(*listingBanded)[1], (Pair{"Col NOME", 71, 60, taRightJustify, taRightJustify, "NOME"}));
}

TEST_F(Listing, AGridWithoutADataSetGivesAFrameWithoutColumns) {
    grid->SetDataSource(nullptr);
    Owned<TF_Listagem5> listing(new TF_Listagem5(nullptr));
    listing->CriaRelatorio(grid);
    EXPECT_TRUE(listing->DetailBand1->Printables().empty());
    const TReportDocument document = listing->Prepare(); // prints also when empty
    ASSERT_EQ(document.Pages.size(), 1u);
    Owned<TF_Listagem> plain(new TF_Listagem(nullptr));
    plain->CriaRelatorio(grid);
    EXPECT_TRUE(plain->Prepare().Pages.empty()); // the plain base does not print when empty
}

TEST_F(Listing, ThePrintActionPreviewsTheListingPageAfterPageWithHeaderAndFooter) {
    Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, VALOR, GRUPO) SELECT 100 + CODIGO_CONTA_CONTABIL, "
         "'Conta ' || CLASSIFICACAO, 1, 1 FROM KARVO_FIS.CONTA_CONTABIL");
    // Each pass copies all rows of group 1 into group 1 and so doubles them. The two offsets keep
    // the keys apart: a row with ID 5 gives 1005 in the first pass, then 3005 and 4005 in the
    // second.
    for (const char* offset : {"1000", "3000"})
        Exec(std::string("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, VALOR, GRUPO) SELECT ") + offset +
             " + ID, 'Cópia ' || NOME, 2, 1 FROM KARVO.TESTE_ITEM WHERE GRUPO = 1");
    // The open dataset does not hold the rows just inserted, so it is opened again before they are
    // counted.
    browse->Q_Teste->Close();
    browse->Q_Teste->Open();
    const int rows = browse->Q_Teste->RecordCount();
    browse->Grid = grid;
    Exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    TReportDocument shown;
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [&](TQRPreviewForm& preview) {
        shown = preview.Document();
        TSimulatedUser(preview).Click("B_Fechar");
    });
    // Leaves the cursor on record 2, away from both the start and the end, so that a report which
    // runs through the dataset without restoring the row is noticed.
    browse->Q_Teste->First();
    browse->Q_Teste->Next();
    TSimulatedUser(*browse).Click("B_Print");
    EXPECT_EQ(browse->Q_Teste->RecNo(), 2); // the grid's row is kept

    // 1123 - 76 - 49 - 18 - 34 = 946, and 946 / 14 gives 67 whole lines, with 8 pixels left over.
    const size_t perPage = (1123 - 2 * 38 - 49 - 18 - 34) / 14; // lines between header and footer
    ASSERT_GT(rows, int(perPage)) << "the fixture should fill more than one page";
    // Rounds up: 67 rows need (67 + 66) / 67 = 1 page, 68 rows need 134 / 67 = 2.
    ASSERT_EQ(shown.Pages.size(), size_t(rows + perPage - 1) / perPage);
    int lines = 0;
    for (size_t p = 0; p < shown.Pages.size(); ++p) {
        std::vector<std::string> texts;
        std::string pageNumber;
        for (const TPlacedItem& item : shown.Pages[p].Items) {
            if (item.Kind != pkText) continue;
            texts.push_back(item.Text);
            // The page number is a bare figure that could equal some cell's text, so it is
            // recognised by its position: the left margin of 10 mm plus 676, the left edge of
            // QRSysData2.
            if (item.Left == MmToPixels(10) + 676) pageNumber = item.Text;
        }
        auto has = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
        EXPECT_EQ(has("Listagem Itens"), 1);
        EXPECT_EQ(has("KARVO - Sistemas Corporativos"), 1);
        EXPECT_EQ(has("Emissão:"), 1);
        EXPECT_EQ(pageNumber, std::to_string(p + 1));
        EXPECT_EQ(has("NOME"), 1); // the column header on every page
        // A detail line is recognised by its NOME value, and one row has one such text. The sum
        // over the pages must equal the row count, so a row lost or repeated at a page break shows
        // up.
        lines += int(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("Conta ") || t.starts_with("Cópia ") || t == "CARLOS" || t == "ANA" ||
                   t == "BRUNO";
        }));
        // The logo of company 1 heads every page.
        EXPECT_EQ(std::count_if(shown.Pages[p].Items.begin(), shown.Pages[p].Items.end(),
                                [](const TPlacedItem& i) { return i.Kind == pkImage; }),
                  1);
    }
    EXPECT_EQ(lines, rows);
}

TEST_F(Listing, ALogoThatCannotBeReadLeavesTheReportPrintable) {
    Exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    // One value is plain text, the other begins like a PNG but holds just 24 bytes. The explicit
    // length is needed because the literal contains zero bytes, at which the string would
    // otherwise end.
    for (const std::string& logo :
         {std::string("não é uma imagem"),
          std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x28\0\0\0\x14\x08\x02", 24)}) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1");
        q.ParamByName("L").SetAsBlob(logo);
        q.ExecSQL();
        Owned<TF_Listagem> listing(new TF_Listagem(nullptr));
        listing->CriaRelatorio(grid);
        const TReportDocument document = listing->Prepare();
        ASSERT_EQ(document.Pages.size(), 1u);
        EXPECT_EQ(listing->QRImage1->Tag, 1); // tried once for this report
        EXPECT_FALSE(std::any_of(document.Pages[0].Items.begin(), document.Pages[0].Items.end(),
                                 [](const TPlacedItem& i) { return i.Kind == pkImage; }));
        EXPECT_FALSE(ReportPdf(document).empty());
    }
}
