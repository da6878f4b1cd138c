/*
 * Runs the freight-bill list and its selection, both for the screen and for commands without one.
 * The constructor builds the components, opens the company list and fills the bills for the chosen
 * company; a filter change refreshes them. The print buttons hand the form to the plug-in once a
 * bill is selected.
 */
#include "HostFreightForm.h"
#include "db/Query.h"
#include "host/loader/PluginLibrary.h"
#include "rtl/Exceptions.h"
#include "vcl/BookmarkList.h"
#include "vcl/Dialogs.h"

TF_HostFretes::TF_HostFretes(TComponent* owner, const std::string& databaseName, int company,
                             PluginLibrary* plugin)
    : TF_Fretes_CTRC(owner), plugin_(plugin) {
    TF_HostFretesComponents::BuildComponents(*this);
    // The queries need their database name before the first of them is opened.
    for (TQuery* q : {Q_Empresas, Q_Fretes, Q_PropriedadeRural})
        q->DatabaseName = databaseName;
    Q_Empresas->Open();
    // The company is chosen before the refresh, so that the first list is already filtered by it.
    DBLookupComboBox1->SetKeyValue(company);
    RefreshFreightList();
}

void TF_HostFretes::FiltroAlterado(TObject*) {
    RefreshFreightList();
}

// The fields are made again at each opening: the amount's format goes with every one.
void TF_HostFretes::Q_FretesAfterOpen(TDataSet* dataSet) {
    dataSet->FieldByName("VALOR_TOTAL")->DisplayFormat = "0.00";
}

bool TF_HostFretes::AnySelected() const {
    if (DBGrid1->SelectedRows().Count() > 0) return true;
    MessageDlg("Selecione ao menos um conhecimento para imprimir.", mtWarning, {mbOK}, 0);
    return false;
}

void TF_HostFretes::B_ImprimeValdrinClick(TObject*) {
    TF_Fretes_CTRC* form = this; // the export may hand back another form
    // The plug-in is tested first, so without one the click does not even show the message about
    // the selection.
    if (plugin_ && AnySelected()) plugin_->PrintValdrin(form);
}

void TF_HostFretes::B_ImprimeTorvessaClick(TObject*) {
    TF_Fretes_CTRC* form = this;
    if (plugin_ && AnySelected()) plugin_->PrintTorvessa(form);
}

TF_Fretes_CTRC* CreateFreightForm(TComponent* owner, const std::string& databaseName, int company) {
    return new TF_HostFretes(owner, databaseName, company, nullptr);
}

void SelectFreightBills(TF_Fretes_CTRC& form, const std::vector<std::string>& keys) {
    TQuery& q = *form.Q_Fretes;
    TBookmarkList& rows = form.DBGrid1->SelectedRows();
    rows.Clear();
    // Two passes: every key is located before any row is selected, so a missing key leaves the
    // selection empty, the earlier one having been cleared already.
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
