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
    SetName("F_Erro");
    SetCaption("Mensagem");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    SetClientWidth(479);
    SetClientHeight(208);
    Color = clWhite;

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->Align = alClient;
    Image1->Transparent = true;
    Image1->Picture().Graphic().LoadFromBytes(std::string(ErrorDialogBackground()));

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->SetName("SpeedButton1");
    SpeedButton1->SetParent(this);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->Flat = true;
    SpeedButton1->Font.Color = clNavy;
    SpeedButton1->Font.Style = {fsBold};
    SpeedButton1->Cursor = crHandPoint;
    SpeedButton1->SetBounds(270, 169, 100, 25);
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };

    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetBounds(96, 71, 53, 57);
    Image2->Picture().Graphic().LoadFromBytes(std::string(ErrorDialogIcon()));

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Copiarinformaestcnicas1 = new TMenuItem(this);
    Copiarinformaestcnicas1->SetName("Copiarinformaestcnicas1");
    Copiarinformaestcnicas1->SetCaption("Copiar informações técnicas");
    Copiarinformaestcnicas1->OnClick = [this](TObject* s) { Copiarinformaestcnicas1Click(s); };
    PopupMenu1->Items()->Add(Copiarinformaestcnicas1);
    Fechar1 = new TMenuItem(this);
    Fechar1->SetName("Fechar1");
    Fechar1->SetCaption("Fechar");
    Fechar1->ShortCut = TextToShortCut("Enter");
    Fechar1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    PopupMenu1->Items()->Add(Fechar1);

    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->ReadOnly = true;
    Memo1->BorderStyle = bsNone;
    Memo1->Font.Color = clNavy;
    Memo1->SetBounds(159, 71, 305, 90);
    Memo1->SetPopupMenu(PopupMenu1);
}

void TF_Erro::Translate(TObject*, const Exception& e) {
    const std::string m = e.Message();
    if (m.find("CTB_ONLINE") != std::string::npos) {
        AccountingInconsistency();
        return;
    }
    sMensagemTecnica = m;
    {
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
