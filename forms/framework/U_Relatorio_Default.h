#pragma once
// The two report bases that carry the page frame of every listing: the company logo, the title,
// the issue date and time and the page number, on A4 portrait with 10 mm margins.
// TF_Relatorio_Default prints nothing when its data set is empty; TF_Relatorio_Default5, the same
// frame laid out again, prints the frame all the same. Both load the logo before printing, once per
// report.
#include "U_Relatorio_Default.form.h"
#include "U_Relatorio_Default5.form.h"
#include "report/QuickRpt.h"

class TF_Relatorio_Default : public TQuickRep, public TF_Relatorio_DefaultComponents {
  public:
    explicit TF_Relatorio_Default(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Relatorio_Default"; }

    void QuickRepBeforePrint(TQuickRep* sender, bool& PrintReport);
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default, public TF_Relatorio_Default5Components {
  public:
    explicit TF_Relatorio_Default5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Relatorio_Default5"; }

    void QRBand2BeforePrint(TQRCustomBand* sender, bool& PrintBand);
};

// The company logo into `image`, when it is enabled and has not been loaded for this report yet.
// Whatever goes wrong leaves the image as it is: the report prints without a logo.
void CarregaLogotipo(TQRImage* image);
