#include "U_Relatorio_Default.h"
#include "session/U_KARVO.h"

namespace {

// Where a listing base puts the parts of its frame; the parts themselves are the same.
struct TFrameLayout {
    bool titleBeforeLogo;
    TQRComponentDescription logo, title; // their positions
    const char* headerRule;
    int footerHeight;
    const char* footerRule;
    TQRComponentDescription company; // its position, text and alignment
    int infoTop, issueLeft, issueDateLeft, pageLeft, pageNumberWidth;
};

// The frame of the listings: the company's logo, the title and a rule in the page header; a rule,
// the company line, the date of issue and the page number in the footer.
TReportDescription Frame(const TFrameLayout& l) {
    TQRComponentDescription logo = l.logo, title = l.title, company = l.company;
    logo.Kind = "TQRImage", logo.Name = "QRImage1", logo.Parent = "QRBand2";
    title.Kind = "TQRLabel", title.Name = "QRLabel1", title.Parent = "QRBand2";
    title.Caption = "Título do Relatório", title.Points = 14, title.Alignment = taRightJustify;
    company.Kind = "TQRLabel", company.Name = "QRLabel4", company.Parent = "QRBand4", company.Points = 10;
    TReportDescription d = {{.Kind = "TQRBand", .Name = "QRBand2", .BandType = rbPageHeader, .Height = 56}};
    if (l.titleBeforeLogo)
        d.insert(d.end(), {title, logo});
    else
        d.insert(d.end(), {logo, title});
    const std::string info = "QRBand4";
    d.insert(d.end(), {{.Kind = "TQRShape",
                        .Name = l.headerRule,
                        .Parent = "QRBand2",
                        .Left = 0,
                        .Top = 51,
                        .Width = 718,
                        .Height = 6},
                       {.Kind = "TQRBand", .Name = info, .BandType = rbPageFooter, .Height = l.footerHeight},
                       {.Kind = "TQRShape",
                        .Name = l.footerRule,
                        .Parent = info,
                        .Left = 0,
                        .Top = 0,
                        .Width = 718,
                        .Height = 4},
                       company,
                       {.Kind = "TQRLabel",
                        .Name = "QRLabel5",
                        .Parent = info,
                        .Left = l.issueLeft,
                        .Top = l.infoTop,
                        .Caption = "Emissão:",
                        .Points = 9},
                       {.Kind = "TQRSysData",
                        .Name = "QRSysData1",
                        .Parent = info,
                        .Left = l.issueDateLeft,
                        .Top = l.infoTop,
                        .Width = 120,
                        .Height = 17,
                        .Points = 9,
                        .AutoSize = false,
                        .Data = qrsDateTime},
                       {.Kind = "TQRLabel",
                        .Name = "QRLabel6",
                        .Parent = info,
                        .Left = l.pageLeft,
                        .Top = l.infoTop,
                        .Caption = "Página:",
                        .Points = 9},
                       {.Kind = "TQRSysData",
                        .Name = "QRSysData2",
                        .Parent = info,
                        .Top = l.infoTop,
                        .Width = l.pageNumberWidth,
                        .Height = 17,
                        .Points = 9,
                        .Alignment = taRightJustify,
                        .AlignToBand = true,
                        .AutoSize = false,
                        .Data = qrsPageNumber}});
    return d;
}

} // namespace

const TReportDescription Relatorio_DefaultDescription = Frame({
    .titleBeforeLogo = false,
    .logo = {.Left = 2, .Top = 2, .Width = 146, .Height = 47},
    .title = {.Top = 16, .AlignToBand = true},
    .headerRule = "QRShape1",
    .footerHeight = 34,
    .footerRule = "QRShape2",
    .company = {.Left = 0, .Top = 11, .Caption = "KARVO - Sistemas Corporativos"},
    .infoTop = 12,
    .issueLeft = 425,
    .issueDateLeft = 484,
    .pageLeft = 632,
    .pageNumberWidth = 30,
});

const TReportDescription Relatorio_Default5Description = Frame({
    .titleBeforeLogo = true,
    .logo = {.Left = 4, .Top = 2, .Width = 145, .Height = 47},
    // Right-justified and sized to the text: the right edge stays at the band's.
    .title = {.Left = 561, .Top = 26, .Width = 157},
    .headerRule = "QRShape2",
    .footerHeight = 33,
    .footerRule = "ShapeRodape",
    .company = {.Top = 8,
                .Caption = " KARVO - Sistemas Corporativos",
                .Alignment = taLeftJustify,
                .AlignToBand = true},
    .infoTop = 9,
    .issueLeft = 388,
    .issueDateLeft = 446,
    .pageLeft = 624,
    .pageNumberWidth = 46,
});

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
