#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/cxGrid.h"
#include "grid/cxGridColumn.h"
#include "grid/cxGridTableView.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "session/U_KARVO.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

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

    Relatorio = new TRelatorioInconsistencia(this);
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

TRelatorioInconsistencia::TRelatorioInconsistencia(TF_ProcessarContabilizacaoInconsistencia* form)
    : TQuickRep(form), form_(form) {
    BuildComponents(*this);
    DataSet = form->Q_Inconsistencia;
    for (TQRCustomBand* band : Bands())
        for (TQRPrintable* printable : band->Printables())
            if (auto* text = dynamic_cast<TQRDBText*>(printable)) text->DataSet = DataSet;
}

void TRelatorioInconsistencia::RelatorioBeforePrint(TQuickRep*, bool&) {
    pplbEmpresa->SetCaption(form_->sEmpresaContabil);
    pplbPeriodo->SetCaption(form_->sPeriodoContabil);
}
