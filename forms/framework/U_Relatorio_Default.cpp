#include "U_Relatorio_Default.h"
#include "session/U_KARVO.h"

const TReportDescription Relatorio_DefaultDescription = {
    {.Kind = "TQRBand", .Name = "QRBand2", .BandType = rbPageHeader, .Height = 56},
    {.Kind = "TQRImage",
     .Name = "QRImage1",
     .Parent = "QRBand2",
     .Left = 2,
     .Top = 2,
     .Width = 146,
     .Height = 47},
    {.Kind = "TQRLabel",
     .Name = "QRLabel1",
     .Parent = "QRBand2",
     .Top = 16,
     .Caption = "Título do Relatório",
     .Points = 14,
     .Alignment = taRightJustify,
     .AlignToBand = true},
    {.Kind = "TQRShape",
     .Name = "QRShape1",
     .Parent = "QRBand2",
     .Left = 0,
     .Top = 51,
     .Width = 718,
     .Height = 6},
    {.Kind = "TQRBand", .Name = "QRBand4", .BandType = rbPageFooter, .Height = 34},
    {.Kind = "TQRShape",
     .Name = "QRShape2",
     .Parent = "QRBand4",
     .Left = 0,
     .Top = 0,
     .Width = 718,
     .Height = 4},
    {.Kind = "TQRLabel",
     .Name = "QRLabel4",
     .Parent = "QRBand4",
     .Left = 0,
     .Top = 11,
     .Caption = "KARVO - Sistemas Corporativos",
     .Points = 10},
    {.Kind = "TQRLabel",
     .Name = "QRLabel5",
     .Parent = "QRBand4",
     .Left = 425,
     .Top = 12,
     .Caption = "Emissão:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "QRSysData1",
     .Parent = "QRBand4",
     .Left = 484,
     .Top = 12,
     .Width = 120,
     .Height = 17,
     .Points = 9,
     .AutoSize = false,
     .Data = qrsDateTime},
    {.Kind = "TQRLabel",
     .Name = "QRLabel6",
     .Parent = "QRBand4",
     .Left = 632,
     .Top = 12,
     .Caption = "Página:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "QRSysData2",
     .Parent = "QRBand4",
     .Top = 12,
     .Width = 30,
     .Height = 17,
     .Points = 9,
     .Alignment = taRightJustify,
     .AlignToBand = true,
     .AutoSize = false,
     .Data = qrsPageNumber},
};

const TReportDescription Relatorio_Default5Description = {
    {.Kind = "TQRBand", .Name = "QRBand2", .BandType = rbPageHeader, .Height = 56},
    {.Kind = "TQRLabel",
     .Name = "QRLabel1",
     .Parent = "QRBand2",
     .Left = 561,
     .Top = 26,
     .Width = 157, // right-justified and sized to the text: the right edge stays at the band's
     .Caption = "Título do Relatório",
     .Points = 14,
     .Alignment = taRightJustify},
    {.Kind = "TQRImage",
     .Name = "QRImage1",
     .Parent = "QRBand2",
     .Left = 4,
     .Top = 2,
     .Width = 145,
     .Height = 47},
    {.Kind = "TQRShape",
     .Name = "QRShape2",
     .Parent = "QRBand2",
     .Left = 0,
     .Top = 51,
     .Width = 718,
     .Height = 6},
    {.Kind = "TQRBand", .Name = "QRBand4", .BandType = rbPageFooter, .Height = 33},
    {.Kind = "TQRShape",
     .Name = "ShapeRodape",
     .Parent = "QRBand4",
     .Left = 0,
     .Top = 0,
     .Width = 718,
     .Height = 4},
    {.Kind = "TQRLabel",
     .Name = "QRLabel4",
     .Parent = "QRBand4",
     .Top = 8,
     .Caption = " KARVO - Sistemas Corporativos",
     .Points = 10,
     .Alignment = taLeftJustify,
     .AlignToBand = true},
    {.Kind = "TQRLabel",
     .Name = "QRLabel5",
     .Parent = "QRBand4",
     .Left = 388,
     .Top = 9,
     .Caption = "Emissão:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "QRSysData1",
     .Parent = "QRBand4",
     .Left = 446,
     .Top = 9,
     .Width = 120,
     .Height = 17,
     .Points = 9,
     .AutoSize = false,
     .Data = qrsDateTime},
    {.Kind = "TQRLabel",
     .Name = "QRLabel6",
     .Parent = "QRBand4",
     .Left = 624,
     .Top = 9,
     .Caption = "Página:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "QRSysData2",
     .Parent = "QRBand4",
     .Top = 9,
     .Width = 46,
     .Height = 17,
     .Points = 9,
     .Alignment = taRightJustify,
     .AlignToBand = true,
     .AutoSize = false,
     .Data = qrsPageNumber},
};

void CarregaLogotipo(TQRImage* image) {
    if (!image || !image->Enabled || image->Tag != 0) return;
    image->Tag = 1;
    try {
        if (std::unique_ptr<TBitmap> logo = GetCompanyLogo()) image->Picture().Assign(logo.get());
    } catch (const std::exception&) {
        // A report without its logo is still a report.
    }
}

void TRelatorioMoldura::BuildFrame(const TReportDescription& description) {
    // A4 portrait, 10 mm on every side.
    Page = TQRPage{};
    Page.TopMargin = Page.BottomMargin = Page.LeftMargin = Page.RightMargin = 10;
    Options = {FirstPageHeader, LastPageFooter};
    // The preview opens maximised on the whole page and saves as PDF unless told otherwise.
    PreviewInitialState = wsMaximized;
    PrevInitialZoom = qrZoomToFit;
    PreviewDefaultSaveType = stPDF;
    BuildReport(*this, description);
    QRBand2 = ReportComponent<TQRBand>(*this, "QRBand2");
    QRBand4 = ReportComponent<TQRBand>(*this, "QRBand4");
    QRImage1 = ReportComponent<TQRImage>(*this, "QRImage1");
    QRLabel1 = ReportComponent<TQRLabel>(*this, "QRLabel1");
    QRLabel4 = ReportComponent<TQRLabel>(*this, "QRLabel4");
    QRLabel5 = ReportComponent<TQRLabel>(*this, "QRLabel5");
    QRLabel6 = ReportComponent<TQRLabel>(*this, "QRLabel6");
    QRSysData1 = ReportComponent<TQRSysData>(*this, "QRSysData1");
    QRSysData2 = ReportComponent<TQRSysData>(*this, "QRSysData2");
    BeforePrint = [this](TQuickRep* s, bool& print) { QuickRepBeforePrint(s, print); };
}

void TRelatorioMoldura::QuickRepBeforePrint(TQuickRep*, bool&) {
    CarregaLogotipo(QRImage1);
}

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* owner) : TRelatorioMoldura(owner) {
    SetName("F_Relatorio_Default");
    PrintIfEmpty = false;
    BuildFrame(Relatorio_DefaultDescription);
    QRShape1 = ReportComponent<TQRShape>(*this, "QRShape1");
    QRShape2 = ReportComponent<TQRShape>(*this, "QRShape2");
}

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner) : TRelatorioMoldura(owner) {
    SetName("F_Relatorio_Default5");
    PrintIfEmpty = true;
    ReportTitle = "Visualização";
    BuildFrame(Relatorio_Default5Description);
    QRShape2 = ReportComponent<TQRShape>(*this, "QRShape2");
    ShapeRodape = ReportComponent<TQRShape>(*this, "ShapeRodape");
    QRBand2->BeforePrint = [this](TQRCustomBand* s, bool& print) { QRBand2BeforePrint(s, print); };
}

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRCustomBand*, bool&) {
    CarregaLogotipo(QRImage1);
}
