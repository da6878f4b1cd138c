#include "HostFreightForm.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/cxTextEdit.h"
#include "host/database/FreightQueries.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/BookmarkList.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"

namespace {
template <class T> T* Make(TComponent* owner, TWinControl* parent, const char* name) {
    T* c = new T(owner);
    c->SetName(name);
    if constexpr (std::is_base_of_v<TControl, T>)
        if (parent) c->SetParent(parent);
    return c;
}

TCheckBox* StatusBox(TF_Fretes_CTRC* f, const char* name, const char* caption, int left) {
    auto* box = Make<TCheckBox>(f, f, name);
    box->SetCaption(caption);
    box->SetBounds(left, 8, 90, 17);
    box->SetChecked(true);
    return box;
}
} // namespace

TF_Fretes_CTRC* CreateFreightForm(TComponent* owner, const std::string& databaseName, int company) {
    auto* f = new TF_Fretes_CTRC(owner);
    f->SetName("F_Fretes_CTRC");
    f->SetCaption("Conhecimentos de Transporte Rodoviário de Cargas");
    f->SetClientWidth(900);
    f->SetClientHeight(520);

    auto* companies = Make<TQuery>(f, nullptr, "Q_Empresas");
    companies->DatabaseName = databaseName;
    companies->SQL.SetText(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    companies->Open();
    auto* dsCompanies = Make<TDataSource>(f, nullptr, "DS_Empresas");
    dsCompanies->SetDataSet(companies);

    f->cbPendentes = StatusBox(f, "cbPendentes", "Pendentes", 8);
    f->cbImpressos = StatusBox(f, "cbImpressos", "Impressos", 100);
    f->cbCancelados = StatusBox(f, "cbCancelados", "Cancelados", 192);

    f->DBLookupComboBox1 = Make<TDBLookupComboBox>(f, f, "DBLookupComboBox1");
    f->DBLookupComboBox1->SetListSource(dsCompanies);
    f->DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    f->DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    f->DBLookupComboBox1->SetBounds(290, 6, 260, 21);
    f->DBLookupComboBox1->SetKeyValue(company);

    f->AdrockDateTimeEdit1 = Make<TcxDateEdit>(f, f, "AdrockDateTimeEdit1");
    f->AdrockDateTimeEdit1->SetBounds(560, 6, 100, 21);
    f->AdrockDateTimeEdit1->SetDate(EncodeDate(2000, 1, 1));
    f->AdrockDateTimeEdit2 = Make<TcxDateEdit>(f, f, "AdrockDateTimeEdit2");
    f->AdrockDateTimeEdit2->SetBounds(670, 6, 100, 21);
    f->AdrockDateTimeEdit2->SetDate(EncodeDate(2099, 12, 31));

    f->Q_Fretes = Make<TQuery>(f, nullptr, "Q_Fretes");
    f->Q_Fretes->DatabaseName = databaseName;
    f->Q_Fretes->SQL.SetText(hostdb::FreightListSql);
    auto* dsFretes = Make<TDataSource>(f, nullptr, "DS_Fretes");
    dsFretes->SetDataSet(f->Q_Fretes);

    f->DBGrid1 = Make<TDBGrid>(f, f, "DBGrid1");
    f->DBGrid1->SetBounds(8, 36, 884, 476);
    f->DBGrid1->Options.Include(dgMultiSelect);
    f->DBGrid1->Options.Include(dgRowSelect);
    f->DBGrid1->ReadOnly = true;
    f->DBGrid1->SetDataSource(dsFretes);

    f->RDprint1 = new TRDprint(f);
    f->RDprint1->SetName("RDprint1");
    f->Q_PropriedadeRural = Make<TQuery>(f, nullptr, "Q_PropriedadeRural");
    f->Q_PropriedadeRural->DatabaseName = databaseName;
    f->Q_PropriedadeRural->SQL.SetText(hostdb::RuralPropertySql);

    f->RefreshFreightList();
    return f;
}

void SelectFreightBills(TF_Fretes_CTRC& form, const std::vector<std::string>& keys) {
    TQuery& q = *form.Q_Fretes;
    TBookmarkList& rows = form.DBGrid1->SelectedRows();
    rows.Clear();
    std::vector<TBookmark> found;
    for (const auto& key : keys) {
        if (!q.Locate(kFreightKeyColumn, Variant(key)))
            throw Exception("Freight bill " + key + " is not in the list (see: karvo-host bills)");
        found.push_back(q.GetBookmark());
    }
    for (TBookmark b : found) {
        q.GotoBookmark(b);
        rows.SetCurrentRowSelected(true);
    }
}
