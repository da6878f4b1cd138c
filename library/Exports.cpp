/*
 * Carries out the host's calls on the library's shared objects. DBSync puts the library's database
 * on the host's connection, then takes the session parameters and the language from it; LibExit
 * frees the shared instances, after which DBSync would have no data module to work on. The browse
 * screen is created for each call, while the two prints are passed straight on.
 */
#include "Exports.h"
#include "db/Database.h"
#include "forms/collection_types/U_Especie_Cobranca.h"
#include "forms/framework/U_PesquisaGlobal.h"
#include "i18n/siLangDispatcher.h"
#include "printing/freight_bill/U_Impressao_Frete_CTRC_Torvessa.h"
#include "printing/freight_bill/U_Impressao_Frete_CTRC_Valdrin.h"
#include "rtl/Conversions.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Erro.h"
#include "session/U_KARVO.h"
#include "vcl/Dialogs.h"
#include "vcl/ModuleApplication.h"

void DBSync(void*, HDBIDB hostDatabase, void*) {
    Application->Handle();
    Application->OnException = [](TObject* sender, const Exception& e) {
        // Looked up at each error, since LibExit clears F_Erro while this handler stays installed.
        if (F_Erro)
            F_Erro->Translate(sender, e);
        else
            Application->ShowException(e);
    };
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->SetHandle(hostDatabase);
    const std::string parameters = ReadSessionParameters();
    db->SetHandle(nullptr); // the parameter list can only be replaced while closed
    db->Params.SetText(parameters);
    db->SetHandle(hostDatabase);
    // A missing or non-numeric LANGUAGE selects 1.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(
        StrToIntDef(db->Params.Values("LANGUAGE"), 1));
}

void LibExit() {
    auto release = [](auto*& instance) {
        auto* taken = instance;
        // Cleared before Free, so that nothing run by the destructor finds a half-destroyed
        // instance through the global.
        instance = nullptr;
        if (taken) taken->Free();
    };
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
}

namespace {
// The modal screen goes when the call ends, also when it ends in an error.
struct ReleaseBrowseForm {
    ~ReleaseBrowseForm() {
        TF_Especie_Cobranca* form = F_Especie_Cobranca;
        F_Especie_Cobranca = nullptr;
        if (form) form->Free();
    }
};
} // namespace

void ex_especie_cobranca(void*, bool modal) {
    Application->CreateForm(F_Especie_Cobranca);
    if (!modal) {
        F_Especie_Cobranca->Show();
        return;
    }
    // Declared before the clocks are read, so the form also goes when that fails or when only the
    // warning is shown.
    ReleaseBrowseForm release;
    const double server = GetServerDateTime().Value;
    const double local = Now().Value;
    // The values are in days, so 0.125 is three hours: with the server at 12:00, a local 08:59
    // gets the warning instead of the screen.
    if (server - 0.125 > local || server + 0.125 < local)
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK}, 0);
    else
        F_Especie_Cobranca->ShowModal();
}

void ex_impressao_frete_ctrc_valdrin(TF_Fretes_CTRC** form) {
    Impressao_Frete_CTRC_Valdrin(form);
}

void ex_Impressao_Frete_CTRC_Torvessa(TF_Fretes_CTRC** form) {
    Impressao_Frete_CTRC_Torvessa(form);
}
