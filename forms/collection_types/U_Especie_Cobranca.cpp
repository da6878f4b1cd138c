/*
 * Drives a browse grid over one query and hands New, Alter and Delete to a short-lived detail form
 * that works on that same query. FormCreate has to run first, because it sets MainTable and
 * reopens the query; opening then applies the display format of the amount columns.
 */
#include "U_Especie_Cobranca.h"
#include "U_Especie_Cobranca_Detalhe.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "vcl/Create.h"
#include "vcl/DBGrid.h"
#include "vcl/SpeedButton.h"

TF_Especie_Cobranca* F_Especie_Cobranca = nullptr;
TF_Especie_Cobranca_Detalhe* F_Especie_Cobranca_Detalhe = nullptr;

TF_Especie_Cobranca::TF_Especie_Cobranca(TComponent* owner) : TF_EntryGrid2(owner) {
    TF_Especie_CobrancaComponents::BuildComponents(*this);
}

void TF_Especie_Cobranca::FormCreate(TObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Q_Especie_Cobranca;
    // Closing first makes Open run the query again even if it was already open.
    MainTable->Close();
    MainTable->Open();
}

template <class Operation> void TF_Especie_Cobranca::WithDetail(Operation operation) {
    // Declared before the form is created, so it also runs when creation or the operation throws.
    // The global pointer is cleared before Free, so nothing that runs during destruction finds the
    // dying form through it.
    struct Release {
        ~Release() {
            TF_Especie_Cobranca_Detalhe* detail = F_Especie_Cobranca_Detalhe;
            F_Especie_Cobranca_Detalhe = nullptr;
            if (detail) detail->Free();
        }
    } release;
    F_Especie_Cobranca_Detalhe = NewComponent<TF_Especie_Cobranca_Detalhe>(this);
    operation(*F_Especie_Cobranca_Detalhe);
}

void TF_Especie_Cobranca::B_NovoClick(TObject*) {
    WithDetail([this](TF_Especie_Cobranca_Detalhe& d) { d.NovoRegistro(Q_Especie_Cobranca); });
}

void TF_Especie_Cobranca::B_AlteraClick(TObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    WithDetail([this](TF_Especie_Cobranca_Detalhe& d) { d.AlteraRegistro(Q_Especie_Cobranca); });
}

void TF_Especie_Cobranca::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    WithDetail([this](TF_Especie_Cobranca_Detalhe& d) { d.ExcluiRegistro(Q_Especie_Cobranca); });
}

void TF_Especie_Cobranca::DBGrid1DblClick(TObject*) {
    B_Altera->Click();
}

void TF_Especie_Cobranca::B_PrintClick(TObject* sender) {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

void TF_Especie_Cobranca::Q_Especie_CobrancaAfterOpen(TDataSet* DataSet) {
    for (const char* name : {"PERCENTUAL_MORA_DIARIA", "VALOR_MINIMO", "TAXA_ADICIONAL", "MULTA",
                             "PREC_ACRESC_PRE_AUTORIZADO", "VALOR_MINIMO_PARCELA"})
        DataSet->FieldByName(name)->DisplayFormat = "0.00";
}
