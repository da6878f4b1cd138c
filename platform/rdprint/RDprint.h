#pragma once
// The dot-matrix print component. Between Abrir and Fechar it collects text at row and column,
// each item with its own pitch; Fechar sends the pages to Destination.
//
// Its own errors (opening an open report, printing while closed, an invalid position, an output
// that fails or has no preview to show in) never stop the caller: each is added to Errors() and
// passed to OnError when set.
#include "rdprint/Color.h"
#include "rdprint/JobOutput.h"
#include "rdprint/PrintJob.h"
#include "rdprint/PrintPreview.h"
#include "rdprint/RDprintStyle.h"
#include "rtl/Component.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum TTamanhoLPP : int { Seis = 6, Oito = 8 };                                   // lines per inch
enum TFonteTamanho : int { S10cpp = 10, S12cpp = 12, S17cpp = 17, S20cpp = 20 }; // characters per inch

class TRDprint : public TComponent {
  public:
    explicit TRDprint(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TRDprint"; }

    // Page set-up, taken when the report is opened.
    TTamanhoLPP TamanhoQteLPP = Seis;
    TFonteTamanho FonteTamanhoPadrao = S10cpp; // pitch of style 0 and unit of the column grid
    int FonteEstiloPadrao = rdStyle::Default;  // emphasis of style 0 (rdStyle::Bold | Italic | Underline)
    int TamanhoQteLinhas = 66;                 // lines per page
    int TamanhoQteColunas = 80;                // text starting right of this column is not printed

    TRDprintDestination Destination;
    IPrintPreview* Preview = nullptr; // for a Preview destination; null: the registered one
    std::function<void(const std::string& message)> OnError;

    void Abrir(); // starts page 1
    void Imp(int linha, int coluna, std::string_view texto);
    void ImpF(int linha, int coluna, std::string_view texto, int estilo, int cor = clNone);
    // Right-aligned: the text ends at the column (see Placement.h for the width rule).
    void ImpD(int linha, int coluna, std::string_view texto, int estilo, int cor = clNone);
    void Novapagina();
    void Fechar(); // ends the report and sends it; a preview returns when the user closes it

    bool IsOpen() const { return open_; }
    const TRDprintJob& Job() const { return job_; } // the open report, or the last one closed
    const std::vector<std::string>& Errors() const { return errors_; } // since the last Abrir

  private:
    bool CheckOpen();
    void Place(int row, int column, int startColumn, std::string_view text, int style, int color);
    void Output();
    void ReportError(const std::string& message);

    bool open_ = false;
    TRDprintJob job_;
    int defaultEmphasis_ = rdStyle::Default;
    std::vector<std::string> errors_;
};
