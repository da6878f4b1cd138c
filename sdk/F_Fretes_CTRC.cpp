// The two methods of the host's freight-bill form that host and plug-in both compile.
#include "F_Fretes_CTRC.h"
#include "db/Query.h"
#include "grid/cxTextEdit.h"
#include "vcl/CheckBox.h"
#include "vcl/DBLookupComboBox.h"

// Works on a copy, one character for one: a carriage return and line feed pair leaves two spaces,
// not one.
std::string TF_Fretes_CTRC::RemoveLineBreaks(const std::string& text) const {
    std::string r = text;
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

void TF_Fretes_CTRC::RefreshFreightList() {
    // The query has to be closed for Open to run it again with the new values.
    Q_Fretes->Close();
    // An unticked box sends a space instead of its letter, so no status is carried over from the
    // previous run.
    Q_Fretes->ParamByName("Pendentes").SetAsString(cbPendentes->Checked() ? "P" : " ");
    Q_Fretes->ParamByName("Impressos").SetAsString(cbImpressos->Checked() ? "I" : " ");
    Q_Fretes->ParamByName("Cancelados").SetAsString(cbCancelados->Checked() ? "C" : " ");
    Q_Fretes->ParamByName("Empresa").SetAsFloat(DBLookupComboBox1->KeyValue().AsFloat());
    Q_Fretes->ParamByName("Data_Inicial").SetAsDateTime(AdrockDateTimeEdit1->Date());
    Q_Fretes->ParamByName("Data_Final").SetAsDateTime(AdrockDateTimeEdit2->Date());
    Q_Fretes->Open();
}
