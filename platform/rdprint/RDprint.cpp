/*
 * Collects a report into job_ and, on closing, sends it to the destination or a preview. The three
 * print calls all end in Place, which appends the text to the shared buffer and an item to the
 * last page. Since only the last page grows, each page's items stay one unbroken stretch of the
 * job's list.
 */
#include "rdprint/RDprint.h"
#include "rdprint/Placement.h"
#include "rdprint/Utf8.h"
#include "rtl/Exceptions.h"
#include <exception>

void TRDprint::Abrir() {
    if (open_) {
        ReportError("The report is already open");
        return;
    }
    errors_.clear();
    job_ = TRDprintJob{};
    job_.LinesPerInch = TamanhoQteLPP;
    job_.LinesPerPage = TamanhoQteLinhas;
    job_.Columns = TamanhoQteColunas;
    job_.DefaultCpi = FonteTamanhoPadrao;
    defaultEmphasis_ = FonteEstiloPadrao;
    job_.Pages.emplace_back();
    open_ = true;
}

void TRDprint::Imp(int linha, int coluna, std::string_view texto) {
    ImpF(linha, coluna, texto, rdStyle::Default, clNone);
}

void TRDprint::ImpF(int linha, int coluna, std::string_view texto, int estilo, int cor) {
    Place(linha, coluna, coluna, texto, estilo, cor);
}

void TRDprint::ImpD(int linha, int coluna, std::string_view texto, int estilo, int cor) {
    // The caller's column goes along with the computed start, so Place checks and reports the
    // column that was asked for.
    Place(linha, coluna, RightAlignedStart(coluna, Utf8Length(texto), estilo, job_.DefaultCpi), texto, estilo,
          cor);
}

void TRDprint::Novapagina() {
    if (!CheckOpen()) return;
    // The new page starts where the items end now: after three items on page 1, page 2 gets
    // FirstItem 3 and count 0.
    job_.Pages.push_back({job_.Items.size(), 0});
}

void TRDprint::Fechar() {
    if (!CheckOpen()) return;
    // Cleared before the output, so the report counts as closed even when the output fails, and
    // print calls made during a modal preview are refused.
    open_ = false;
    try {
        Output();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

bool TRDprint::CheckOpen() {
    if (!open_) ReportError("The report is not open");
    return open_;
}

void TRDprint::Place(int row, int column, int startColumn, std::string_view text, int style, int color) {
    if (!CheckOpen()) return;
    if (row < 1 || row > job_.LinesPerPage || column < 1) {
        ReportError("Invalid print position: row " + std::to_string(row) + ", column " +
                    std::to_string(column));
        return;
    }
    // Dropped without an error: with 80 columns a start at 80 is kept and one at 81 is not.
    if (startColumn > job_.Columns) return;
    // Subtracting from the limit cannot wrap, as the buffer never passes it, and keeps the 32-bit
    // casts below exact.
    if (text.size() > TRDprintJob::kMaxTexts - job_.Texts.size()) {
        ReportError("The report is too large: its texts pass 4 GiB");
        return;
    }
    TRDprintItem item;
    item.Page = static_cast<int>(job_.Pages.size());
    item.Row = row;
    item.Column = startColumn;
    item.Style = style;
    // Must be read before the append: with 5 bytes in the buffer, "abc" gets start 5 and size 3.
    item.TextStart = static_cast<uint32_t>(job_.Texts.size());
    item.TextSize = static_cast<uint32_t>(text.size());
    job_.Texts.append(text);
    item.Cpi = static_cast<uint16_t>(ResolveCpi(style, job_.DefaultCpi));
    item.Emphasis = static_cast<uint8_t>(ResolveEmphasis(style, defaultEmphasis_));
    item.Color = color;
    job_.Items.push_back(item);
    ++job_.Pages.back().ItemCount;
}

void TRDprint::Output() {
    if (Destination.Output != TRDprintOutput::Preview) {
        SendJob(job_, Destination);
        return;
    }
    IPrintPreview* preview = Preview ? Preview : GetPrintPreview();
    // Without a screen there is nothing to preview on; the report stays available in Job().
    if (!preview) throw Exception("No print preview is available; the report was not shown");
    preview->ShowModal(job_);
}

void TRDprint::ReportError(const std::string& message) {
    // Stored first, so a handler that reads Errors() finds this message there.
    errors_.push_back(message);
    if (OnError) OnError(message);
}
