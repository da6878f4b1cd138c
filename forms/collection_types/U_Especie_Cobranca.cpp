#include "U_Especie_Cobranca.h"
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Form.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "vcl/Create.h"
#include "vcl/DBGrid.h"
#include "vcl/SpeedButton.h"

TF_Especie_Cobranca* F_Especie_Cobranca = nullptr;
TF_Especie_Cobranca_Detalhe* F_Especie_Cobranca_Detalhe = nullptr;

namespace {
// As the form resource reader names a form: a second one under the same owner gets "_1", "_2"...
std::string UniqueFormName(const TComponent* owner, const std::string& name) {
    if (!owner || !owner->FindComponent(name)) return name;
    for (int i = 1;; ++i)
        if (const std::string candidate = name + "_" + std::to_string(i); !owner->FindComponent(candidate))
            return candidate;
}
} // namespace

TF_Especie_Cobranca::TF_Especie_Cobranca(TComponent* owner) : TF_EntryGrid2(owner) {
    THandlerTable handlers = Handlers();
    auto notify = [this](void (TF_Especie_Cobranca::*method)(TObject*)) {
        return TNotifyEvent([this, method](TObject* s) { (this->*method)(s); });
    };
    auto dataSet = [this](void (TF_Especie_Cobranca::*method)(TDataSet*)) {
        return TDataSetNotifyEvent([this, method](TDataSet* d) { (this->*method)(d); });
    };
    handlers.emplace("B_NovoClick", notify(&TF_Especie_Cobranca::B_NovoClick));
    handlers.emplace("DBGrid1DblClick", notify(&TF_Especie_Cobranca::DBGrid1DblClick));
    handlers.emplace("Q_Especie_CobrancaAfterOpen",
                     dataSet(&TF_Especie_Cobranca::Q_Especie_CobrancaAfterOpen));
    handlers.emplace("Q_Especie_CobrancaAfterInsert",
                     dataSet(&TF_Especie_Cobranca::Q_Especie_CobrancaAfterInsert));
    handlers.emplace("Q_Especie_CobrancaBeforePost",
                     dataSet(&TF_Especie_Cobranca::Q_Especie_CobrancaBeforePost));
    BuildForm(*this, EspecieCobrancaDescription, handlers);
    SetName(UniqueFormName(owner, "F_Especie_Cobranca"));
    DBGrid1 = DescribedComponent<TDBGrid>(*this, "DBGrid1");
    DS_Especie_Cobranca = DescribedComponent<TDataSource>(*this, "DS_Especie_Cobranca");
    Q_Especie_Cobranca = DescribedComponent<TQuery>(*this, "Q_Especie_Cobranca");
    Upd_Especie_Cobranca = DescribedComponent<TUpdateSQL>(*this, "Upd_Especie_Cobranca");
    AddEspecieCobrancaColumns(*DBGrid1);
}

void TF_Especie_Cobranca::FormCreate(TObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Q_Especie_Cobranca;
    MainTable->Close();
    MainTable->Open();
}

template <class Operation> void TF_Especie_Cobranca::WithDetail(Operation operation) {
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
