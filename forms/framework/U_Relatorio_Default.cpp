/*
 * Builds the two report frames and fills their logo at print time; both event handlers go through
 * CarregaLogotipo, which uses the image's Tag as its mark.
 */
#include "U_Relatorio_Default.h"
#include "session/U_KARVO.h"

void CarregaLogotipo(TQRImage* image) {
    if (!image || !image->Enabled || image->Tag != 0) return;
    // Marked before the attempt, so a missing or failing logo is not requested again at the next
    // print.
    image->Tag = 1;
    try {
        if (std::unique_ptr<TBitmap> logo = GetCompanyLogo()) image->Picture().Assign(logo.get());
    } catch (const std::exception&) {
        // A report without its logo is still a report.
    }
}

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* owner) : TQuickRep(owner) {
    TF_Relatorio_DefaultComponents::BuildComponents(*this);
}

void TF_Relatorio_Default::QuickRepBeforePrint(TQuickRep*, bool&) {
    CarregaLogotipo(QRImage1);
}

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner) : TF_Relatorio_Default(owner) {
    TF_Relatorio_Default5Components::BuildComponents(*this);
}

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRCustomBand*, bool&) {
    CarregaLogotipo(QRImage1);
}
