/*
 * Sends an exception message down one of two paths. A message containing CTB_ONLINE starts a
 * record, show and reset sequence on the database; other text is translated by a database function
 * and shown modally. The dialog path leaves the raw text in sMensagemTecnica, which the copy
 * command later pairs with the memo's text. The report is reached through a function pointer that
 * has to be registered before the first CTB_ONLINE message arrives.
 */
#include "U_Erro.h"
#include "ErrorDialogPictures.h"
#include "U_KARVO.h"
#include "db/Query.h"
#include "rtl/ProcessState.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"
#include "vcl/Create.h"
#include "vcl/Image.h"
#include "vcl/Memo.h"
#include "vcl/Menus.h"
#include "vcl/ShortCuts.h"
#include "vcl/SpeedButton.h"
#include <exception>
#include <memory>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {
    TF_ErroComponents::BuildComponents(*this);
    Image1->Picture().Graphic().LoadFromBytes(std::string(ErrorDialogBackground()));
    Image2->Picture().Graphic().LoadFromBytes(std::string(ErrorDialogIcon()));
}

void TF_Erro::Translate(TObject*, const Exception& e) {
    const std::string m = e.Message();
    if (m.find("CTB_ONLINE") != std::string::npos) {
        AccountingInconsistency();
        return;
    }
    // Kept before the query runs, so the raw text is already stored if the translation throws.
    sMensagemTecnica = m;
    {
        // The inner block destroys the query before ShowModal, so it isn't held while the dialog
        // waits for the user.
        TQuery q;
        q.DatabaseName = kLibraryDatabase;
        q.SQL.Add("select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q.ParamByName("1").SetAsString(m);
        q.Open();
        Memo1->Lines().SetText(q.FieldByName("mensagem")->AsString());
    }
    ShowModal();
}

void TF_Erro::AccountingInconsistency() {
    auto run = [](const std::string& block) {
        TQuery q;
        q.DatabaseName = kLibraryDatabase;
        q.SQL.Add(block);
        q.ExecSQL();
    };
    run(std::string("BEGIN") + "  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    // The recorded inconsistencies are reset on every path, also when showing them fails.
    std::exception_ptr failure;
    try {
        ShowAccountingInconsistencies();
    } catch (...) {
        // Held rather than handled, so the reset can run first and the caller still gets the
        // failure afterwards. If the reset itself throws, that exception leaves instead.
        failure = std::current_exception();
    }
    run(std::string("BEGIN") + "  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
        "  DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
    if (failure) std::rethrow_exception(failure);
}

namespace {
TAccountingInconsistencyReport inconsistencyReport = nullptr;
}

void RegisterAccountingInconsistencyReport(TAccountingInconsistencyReport show) {
    AssertProcessSetup("the accounting inconsistency report");
    inconsistencyReport = show;
}

void TF_Erro::ShowAccountingInconsistencies() {
    // Thrown inside the try block of AccountingInconsistency, so the reset still runs before the
    // caller sees it.
    if (!inconsistencyReport) throw EInvalidOperation("No accounting inconsistency report is registered");
    inconsistencyReport(this);
}

void TF_Erro::SpeedButton1Click(TObject*) {
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
    TStringList list;
    list.Add("****** Mensagem Exibida ******");
    list.Add(Memo1->Lines().Text());
    list.Add("");
    list.Add("****** Mensagem Técnica ******");
    list.Add(sMensagemTecnica);
    Clipboard()->SetAsText(list.Text());
}
