#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/cxGrid.h"
#include "grid/cxGridColumn.h"
#include "grid/cxGridTableView.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "session/U_Erro.h"
#include "session/U_KARVO.h"
#include "vcl/Application.h"
#include "vcl/Create.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"
#include <memory>

// Column positions of the printed list, in pixels of the 746-pixel printable width.
const TReportDescription RelatorioInconsistenciaDescription = {
    {.Kind = "TQRBand", .Name = "ppHeaderBand1", .BandType = rbPageHeader, .Height = 90},
    {.Kind = "TQRLabel",
     .Name = "ppTitulo",
     .Parent = "ppHeaderBand1",
     .Top = 4,
     .Caption = "Relação Inconsistências Contabilização",
     .Points = 14,
     .Bold = true,
     .Alignment = taRightJustify,
     .AlignToBand = true},
    {.Kind = "TQRLabel",
     .Name = "ppLabelEmpresa",
     .Parent = "ppHeaderBand1",
     .Left = 0,
     .Top = 34,
     .Caption = "Empresa:",
     .Points = 9,
     .Italic = true},
    {.Kind = "TQRLabel",
     .Name = "pplbEmpresa",
     .Parent = "ppHeaderBand1",
     .Left = 60,
     .Top = 34,
     .Caption = "-",
     .Points = 9,
     .Italic = true},
    {.Kind = "TQRLabel",
     .Name = "ppLabelPeriodo",
     .Parent = "ppHeaderBand1",
     .Left = 0,
     .Top = 51,
     .Caption = "Período:",
     .Points = 9,
     .Italic = true},
    {.Kind = "TQRLabel",
     .Name = "pplbPeriodo",
     .Parent = "ppHeaderBand1",
     .Left = 60,
     .Top = 51,
     .Caption = "-",
     .Points = 9,
     .Italic = true},
    {.Kind = "TQRShape",
     .Name = "ppLine1",
     .Parent = "ppHeaderBand1",
     .Left = 0,
     .Top = 68,
     .Width = 746,
     .Height = 2},
    {.Kind = "TQRLabel",
     .Name = "ppHeadEmpresa",
     .Parent = "ppHeaderBand1",
     .Left = 0,
     .Top = 72,
     .Width = 50,
     .Caption = "Empresa",
     .Points = 8,
     .Alignment = taRightJustify},
    {.Kind = "TQRLabel",
     .Name = "ppHeadData",
     .Parent = "ppHeaderBand1",
     .Left = 58,
     .Top = 72,
     .Caption = "Data",
     .Points = 8},
    {.Kind = "TQRLabel",
     .Name = "ppHeadChave",
     .Parent = "ppHeaderBand1",
     .Left = 140,
     .Top = 72,
     .Width = 50,
     .Caption = "Chave",
     .Points = 8,
     .Alignment = taRightJustify},
    {.Kind = "TQRLabel",
     .Name = "ppHeadEspecie",
     .Parent = "ppHeaderBand1",
     .Left = 198,
     .Top = 72,
     .Caption = "Espécie",
     .Points = 8},
    {.Kind = "TQRLabel",
     .Name = "ppHeadDocumento",
     .Parent = "ppHeaderBand1",
     .Left = 330,
     .Top = 72,
     .Caption = "Documento",
     .Points = 8},
    {.Kind = "TQRLabel",
     .Name = "ppHeadDescricao",
     .Parent = "ppHeaderBand1",
     .Left = 446,
     .Top = 72,
     .Caption = "Descrição",
     .Points = 8},
    {.Kind = "TQRShape",
     .Name = "ppLine2",
     .Parent = "ppHeaderBand1",
     .Left = 0,
     .Top = 86,
     .Width = 746,
     .Height = 2},

    {.Kind = "TQRBand", .Name = "ppDetailBand1", .BandType = rbDetail, .Height = 16},
    {.Kind = "TQRDBText",
     .Name = "ppDBCodigoEmpresa",
     .Parent = "ppDetailBand1",
     .Left = 0,
     .Top = 2,
     .Width = 50,
     .Height = 14,
     .Points = 8,
     .Alignment = taRightJustify,
     .DataField = "CODIGO_EMPRESA"},
    {.Kind = "TQRDBText",
     .Name = "ppDBData",
     .Parent = "ppDetailBand1",
     .Left = 58,
     .Top = 2,
     .Width = 76,
     .Height = 14,
     .Points = 8,
     .DataField = "DATA"},
    {.Kind = "TQRDBText",
     .Name = "ppDBChave",
     .Parent = "ppDetailBand1",
     .Left = 140,
     .Top = 2,
     .Width = 50,
     .Height = 14,
     .Points = 8,
     .Alignment = taRightJustify,
     .DataField = "CHAVE"},
    {.Kind = "TQRDBText",
     .Name = "ppDBEspecie",
     .Parent = "ppDetailBand1",
     .Left = 198,
     .Top = 2,
     .Width = 126,
     .Height = 14,
     .Points = 8,
     .DataField = "ESPECIE"},
    {.Kind = "TQRDBText",
     .Name = "ppDBDocumento",
     .Parent = "ppDetailBand1",
     .Left = 330,
     .Top = 2,
     .Width = 110,
     .Height = 14,
     .Points = 8,
     .DataField = "DOCUMENTO"},
    {.Kind = "TQRDBText",
     .Name = "ppDBDescricaoErro",
     .Parent = "ppDetailBand1",
     .Left = 446,
     .Top = 2,
     .Width = 300,
     .Height = 14,
     .Points = 8,
     .AutoStretch = true,
     .DataField = "DESCRICAO_ERRO"},

    {.Kind = "TQRBand", .Name = "ppFooterBand1", .BandType = rbPageFooter, .Height = 30},
    {.Kind = "TQRShape",
     .Name = "ppLine3",
     .Parent = "ppFooterBand1",
     .Left = 0,
     .Top = 2,
     .Width = 746,
     .Height = 2},
    {.Kind = "TQRLabel",
     .Name = "ppRodape",
     .Parent = "ppFooterBand1",
     .Left = 0,
     .Top = 8,
     .Caption = "Karvo - Sistemas Corporativos - RB",
     .Points = 9},
    {.Kind = "TQRLabel",
     .Name = "ppLabelEmissao",
     .Parent = "ppFooterBand1",
     .Left = 400,
     .Top = 8,
     .Caption = "Emissão:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "ppSystemDateTime",
     .Parent = "ppFooterBand1",
     .Left = 458,
     .Top = 8,
     .Width = 130,
     .Height = 16,
     .Points = 9,
     .Data = qrsDateTime},
    {.Kind = "TQRLabel",
     .Name = "ppLabelPagina",
     .Parent = "ppFooterBand1",
     .Left = 660,
     .Top = 8,
     .Caption = "Pag.:",
     .Points = 9},
    {.Kind = "TQRSysData",
     .Name = "ppSystemPage",
     .Parent = "ppFooterBand1",
     .Top = 8,
     .Width = 40,
     .Height = 16,
     .Points = 9,
     .Alignment = taRightJustify,
     .AlignToBand = true,
     .Data = qrsPageNumber},
};

namespace {
// The session's current company; a session without one counts as all companies.
double Company() {
    const Variant company = GetCurrentCompany();
    return company.IsNull() || company.IsEmpty() ? 0 : company.AsFloat();
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
    TF_ProcessarContabilizacaoInconsistenciaComponents::BuildComponents(*this);
    CreateGrid();

    // A4 as the printer driver measures it; 6.35 mm margins, 19.05 mm at the bottom.
    Relatorio = new TQuickRep(this);
    Relatorio->SetName("Relatorio");
    Relatorio->Page = {.Orientation = poPortrait,
                       .PaperWidth = 210.079,
                       .PaperLength = 296.863,
                       .TopMargin = 6.35,
                       .BottomMargin = 19.05,
                       .LeftMargin = 6.35,
                       .RightMargin = 6.35};
    Relatorio->ReportTitle = "Relação Inconsistências Contabilização";
    Relatorio->PrintIfEmpty = false;
    BuildReport(*Relatorio, RelatorioInconsistenciaDescription);
    Relatorio->DataSet = Q_Inconsistencia;
    for (TQRCustomBand* band : Relatorio->Bands())
        for (TQRPrintable* printable : band->Printables())
            if (auto* text = dynamic_cast<TQRDBText*>(printable)) text->DataSet = Q_Inconsistencia;
    pplbEmpresa = ReportComponent<TQRLabel>(*Relatorio, "pplbEmpresa");
    pplbPeriodo = ReportComponent<TQRLabel>(*Relatorio, "pplbPeriodo");
    Relatorio->BeforePrint = [this](TQuickRep* s, bool& print) { RelatorioBeforePrint(s, print); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    BeginDestroy();
}

void TF_ProcessarContabilizacaoInconsistencia::CreateGrid() {
    cxGrid1 = new TcxGrid(this);
    cxGrid1->SetName("cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->Align = alClient;
    cxGrid1->LookAndFeel.Kind = lfOffice11;
    cxGrid1DBTableView1 = new TcxGridDBTableView(this);
    cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
    cxGrid1Level1 = new TcxGridLevel(this);
    cxGrid1Level1->SetName("cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1->AddLevel(cxGrid1Level1);
    cxGrid1DBTableView1->DataController().SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->OptionsView.Footer = true;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    cxGrid1DBTableView1->OptionsData.Editing = false;
    auto column = [this](const char* field, const char* caption, int width) {
        TcxGridColumn* c = cxGrid1DBTableView1->CreateColumn();
        c->SetName(std::string("cxGrid1DBTableView1") + field);
        c->DataBinding.FieldName = field;
        c->Caption = caption;
        c->Width = width;
        c->HeaderAlignmentHorz = taCenter;
        return c;
    };
    cxGrid1DBTableView1CODIGO_EMPRESA = column("CODIGO_EMPRESA", "Empresa", 76);
    cxGrid1DBTableView1DATA = column("DATA", "Data", 74);
    cxGrid1DBTableView1CHAVE = column("CHAVE", "Chave", 69);
    cxGrid1DBTableView1ESPECIE = column("ESPECIE", "Espécie", 126);
    cxGrid1DBTableView1DOCUMENTO = column("DOCUMENTO", "Documento", 146);
    // The description takes the rest of the grid's width.
    cxGrid1DBTableView1DESCRICAO = column("DESCRICAO", "Descrição", 885 - (76 + 74 + 69 + 126 + 146) - 4);
    cxGrid1DBTableView1->DataController().Summary().AddFooterItem(cxGrid1DBTableView1CODIGO_EMPRESA, skCount,
                                                                  "Total:,0");
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia->Open();
    sEmpresaContabil = AnsiUpperCase(GetCompanyName(Company()));
    // The period reads the server's clock twice, as the accounting routine records it.
    const std::string de = FormatDateTime("dd/mm/yyyy", GetServerDateTime());
    const std::string ate = FormatDateTime("dd/mm/yyyy", GetServerDateTime());
    sPeriodoContabil = de + " a " + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) {
    Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TQuickRep*, bool&) {
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}

namespace {
// The error dialog's way to this report: made as the dialog's application makes forms, shown only
// when the check recorded something.
void ShowRecordedInconsistencies(TComponent* dialog) {
    TF_ProcessarContabilizacaoInconsistencia* report = nullptr;
    if (TApplication* app = ApplicationOf(dialog))
        app->CreateForm(report);
    else
        report = NewComponent<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    std::unique_ptr<TComponent, void (*)(TComponent*)> release(report, [](TComponent* c) { c->Free(); });
    report->Q_Inconsistencia->Close();
    report->Q_Inconsistencia->Open();
    if (!report->Q_Inconsistencia->IsEmpty()) report->ShowModal();
}

[[maybe_unused]] const bool reportRegistered =
    (RegisterAccountingInconsistencyReport(&ShowRecordedInconsistencies), true);
} // namespace
