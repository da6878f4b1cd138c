#pragma once
// The two report bases that carry the page frame of every listing: the company logo, the title,
// the issue date and time and the page number, on A4 portrait with 10 mm margins.
// TF_Relatorio_Default prints nothing when its data set is empty; TF_Relatorio_Default5 prints the
// frame all the same. Both load the logo before printing, once per report.
#include "report/QuickRpt.h"
#include "report/ReportDescription.h"

// What both bases carry: the header with the logo and the title, the footer with the issue date and
// the page number.
class TRelatorioMoldura : public TQuickRep {
  public:
    using TQuickRep::TQuickRep;
    TQRBand *QRBand2, *QRBand4;
    TQRImage* QRImage1;
    TQRLabel *QRLabel1, *QRLabel4, *QRLabel5, *QRLabel6;
    TQRSysData *QRSysData1, *QRSysData2;

    void QuickRepBeforePrint(TQuickRep* sender, bool& PrintReport);

  protected:
    // Builds the description on the A4 page frame and finds the components both bases name.
    void BuildFrame(const TReportDescription& description);
};

class TF_Relatorio_Default : public TRelatorioMoldura {
  public:
    explicit TF_Relatorio_Default(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Relatorio_Default"; }
    TQRShape *QRShape1, *QRShape2;
};

class TF_Relatorio_Default5 : public TRelatorioMoldura {
  public:
    explicit TF_Relatorio_Default5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Relatorio_Default5"; }
    TQRShape *QRShape2, *ShapeRodape;

    void QRBand2BeforePrint(TQRCustomBand* sender, bool& PrintBand);
};

// The company logo into `image`, when it is enabled and has not been loaded for this report yet.
// Whatever goes wrong leaves the image as it is: the report prints without a logo.
void CarregaLogotipo(TQRImage* image);

extern const TReportDescription Relatorio_DefaultDescription;
extern const TReportDescription Relatorio_Default5Description;
