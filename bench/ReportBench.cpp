// A listing of 10,000 rows and six columns laid out by the report engine and written as PDF, against
// cairo and pango drawing the same lines straight into a PDF. Prints the time per 1,000 rows, the
// pages per second and the ratio of the medians.
#include "MedianReporter.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"
#include "report/QuickRpt.h"
#include "report/ReportRender.h"
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cstdio>
#include <memory>
#include <pango/pangocairo.h>
#include <sstream>

namespace {
// Also ends the recursion that fills the table, and divides the median down to a time per 1,000
// rows.
constexpr int kRows = 10000;
const char* kSelect = "SELECT ID, NOME, CIDADE, VALOR, QTDE, EMISSAO FROM BENCH ORDER BY ID";
// Left edge and width of each column, in the order of kSelect; the loops over six columns index
// these arrays and the query's fields alike. Each column ends 10 units before the next: 61 + 240 =
// 301, and the next starts at 311.
const int kLefts[] = {1, 61, 311, 461, 561, 631};
const int kWidths[] = {50, 240, 140, 90, 60, 80};
std::unique_ptr<TDatabase> database;
// Set by the report benchmark and read by main after the runs; stays 0 if that benchmark is
// filtered out.
int pagesWritten = 0;

void CreateData() {
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName("BENCH");
    database->DriverName = "SQLITE";
    database->Open();
    TQuery q;
    q.DatabaseName = "BENCH";
    q.SQL.SetText(
        "CREATE TABLE BENCH (ID NUMBER(9), NOME VARCHAR2(60), CIDADE VARCHAR2(40), VALOR NUMBER(15,2), "
        "QTDE NUMBER(6), EMISSAO DATE)");
    q.ExecSQL();
    // Row 4, for example, gets the value 5.00, the quantity 4 and the date 2024-01-05; the dates
    // start over at row 365.
    q.SQL.SetText(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows) +
        ") INSERT INTO BENCH SELECT i, 'Transportadora Ação ' || i, 'São José dos Pinhais', i * 1.25, "
        "i % 1000, date('2024-01-01', '+' || (i % 365) || ' days') || ' 00:00:00' FROM n");
    q.ExecSQL();
}

// The listing as the browse screens print it: header, silver column header, detail, footer.
std::unique_ptr<TQuickRep> Listing(TQuery& query) {
    auto report = std::make_unique<TQuickRep>();
    // The report and its texts keep the query's address, so the query must outlive them. It must
    // also be open already, since the captions and field names below come from its fields.
    report->DataSet = &query;
    auto* header = new TQRBand(report.get(), rbPageHeader);
    header->Height = 49;
    auto* title = new TQRLabel(report.get());
    title->SetParent(header);
    title->SetCaption("Listagem de Conhecimentos");
    title->AlignToBand = true;
    title->Alignment = taRightJustify;
    title->Font.Points = 14;
    auto* columns = new TQRBand(report.get(), rbColumnHeader);
    columns->Height = 18;
    columns->Color = kQRSilver;
    auto* detail = new TQRBand(report.get(), rbDetail);
    // The same 14 units a row as the line step in BM_RawCairoPango.
    detail->Height = 14;
    for (int c = 0; c < 6; ++c) {
        auto* label = new TQRLabel(report.get());
        label->SetParent(columns);
        label->AutoSize = false;
        label->Left = kLefts[c];
        label->Width = kWidths[c];
        label->SetCaption(query.Fields()[c]->FieldName);
        label->Font = {9, true, false};
        auto* text = new TQRDBText(report.get());
        text->SetParent(detail);
        text->Left = kLefts[c];
        text->Width = kWidths[c];
        text->Height = 13;
        text->DataSet = &query;
        text->DataField = query.Fields()[c]->FieldName;
        text->Font.Points = 9;
        // The numeric columns ID, VALOR and QTDE are set to the right.
        text->Alignment = c == 0 || c == 3 || c == 4 ? taRightJustify : taLeftJustify;
    }
    auto* footer = new TQRBand(report.get(), rbPageFooter);
    footer->Height = 34;
    auto* page = new TQRSysData(report.get());
    page->SetParent(footer);
    page->Data = qrsPageNumber;
    page->Left = 676;
    page->Width = 42;
    return report;
}

// Both sides read the rows through the same open query.
void OpenRows(TQuery& query) {
    query.DatabaseName = "BENCH";
    query.SQL.SetText(kSelect);
    query.Open();
}

void BM_ReportEngineToPdf(benchmark::State& state) {
    TQuery query;
    OpenRows(query);
    // Built once, outside the timed loop; each run times only the preparing and the PDF writing.
    auto report = Listing(query);
    for (auto _ : state) {
        std::ostringstream pdf;
        const TReportDocument document = report->Prepare();
        WriteReportPdf(document, pdf);
        pagesWritten = static_cast<int>(document.Pages.size());
        benchmark::DoNotOptimize(pdf.str().size());
    }
}

// Counts the bytes and drops them. Any status but success would put the surface into an error
// state.
cairo_status_t Discard(void* closure, const unsigned char*, unsigned int length) {
    *static_cast<size_t*>(closure) += length;
    return CAIRO_STATUS_SUCCESS;
}

// The same rows drawn with one pango layout, 67 lines a page, no bands, no clipping.
void BM_RawCairoPango(benchmark::State& state) {
    TQuery query;
    OpenRows(query);
    for (auto _ : state) {
        size_t bytes = 0;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Discard, &bytes, 595.28, 841.89);
        cairo_t* cr = cairo_create(surface);
        // From here a unit is 1/96 inch, as 96 × 0.75 = 72 points. The font size of 12 below thus
        // comes out at 9 points, the size of the report's detail texts.
        cairo_scale(cr, 0.75, 0.75);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
        pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        int line = 0;
        for (query.First(); !query.Eof(); query.Next()) {
            // Checked before a row is drawn, so no empty page follows a full last one: 10,000 rows
            // make 149 pages of 67 lines and a last one of 17.
            if (line == 67) {
                cairo_show_page(cr);
                line = 0;
            }
            for (int c = 0; c < 6; ++c) {
                const std::string text = query.Fields()[c]->DisplayText();
                pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
                cairo_move_to(cr, 38 + kLefts[c], 105 + 14 * line);
                pango_cairo_show_layout(cr, layout);
            }
            ++line;
        }
        pango_font_description_free(font);
        g_object_unref(layout);
        cairo_destroy(cr);
        // Writes out the last page and the rest of the PDF through Discard, so it must come before
        // the byte count is used.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_ReportEngineToPdf)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawCairoPango)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CreateData();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.medians["BM_ReportEngineToPdf"],
                 raw = reporter.medians["BM_RawCairoPango"];
    if (engine > 0) {
        // The median is in milliseconds for the whole listing: 500 ms and 150 pages would give 50
        // ms per 1,000 rows and 300 pages per second.
        std::printf("listing of %d rows: %.1f ms per 1,000 rows, %d pages, %.1f pages per second\n", kRows,
                    engine / (kRows / 1000.0), pagesWritten, pagesWritten / (engine / 1000.0));
        if (raw > 0) std::printf("ratio report engine/raw cairo+pango: %.2f\n", engine / raw);
    }
    // Closed here rather than during the destruction of globals, whose order across source files
    // is not fixed.
    database.reset();
    return 0;
}
