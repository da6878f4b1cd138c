/*
 * Shows the recorded inconsistencies in a grid form and prints them through a report that the form
 * creates. A registration made at program start hands the session code
 * ShowRecordedInconsistencies, which builds the form, reads the rows again and shows it if there
 * are some. Form and report share Q_Inconsistencia, and FormCreate prepares the two heading
 * strings that the report picks up.
 */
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

namespace {
// The session's current company; a session without one counts as all companies.
double Company() {
    const Variant company = GetCurrentCompany();
    return company.IsNull() || company.IsEmpty() ? 0 : company.AsFloat();
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
    // Has to come first: the footer needs the grid view, and the report's constructor reads
    // Q_Inconsistencia.
    TF_ProcessarContabilizacaoInconsistenciaComponents::BuildComponents(*this);
    cxGrid1DBTableView1->DataController().Summary().AddFooterItem(cxGrid1DBTableView1CODIGO_EMPRESA, skCount,
                                                                  "Total:,0");

    Relatorio = new TRelatorioInconsistencia(this);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    BeginDestroy();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia->Open();
    sEmpresaContabil = AnsiUpperCase(GetCompanyName(Company()));
    // The period reads the server's clock twice, as the accounting routine records it.
    const std::string de = FormatDateTime("dd/mm/yyyy", GetServerDateTime());
    // The two dates differ only when the server's day changes between the readings.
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
    // Copied when printing starts, since the report is made in the form's constructor, while
    // FormCreate fills these strings.
    pplbEmpresa->SetCaption(form_->sEmpresaContabil);
    pplbPeriodo->SetCaption(form_->sPeriodoContabil);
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
    // Frees the form on every way out, including an exception from the query or the dialog.
    std::unique_ptr<TComponent, void (*)(TComponent*)> release(report, [](TComponent* c) { c->Free(); });
    // FormCreate opens the query too; closing it first makes Open fetch the current rows.
    report->Q_Inconsistencia->Close();
    report->Q_Inconsistencia->Open();
    if (!report->Q_Inconsistencia->IsEmpty()) report->ShowModal();
}

// The comma expression registers the function and yields true; the constant exists only to run
// that call during static initialisation.
[[maybe_unused]] const bool reportRegistered =
    (RegisterAccountingInconsistencyReport(&ShowRecordedInconsistencies), true);
} // namespace
