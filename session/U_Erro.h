#pragma once
// The library's handler for exceptions that escape its screens: the database turns the message into
// user text, shown in a borderless dialog that keeps the raw message for copying; a message of the
// online accounting check ("CTB_ONLINE") has its inconsistencies recorded, listed in the
// inconsistency report when there are any, and reset instead.
#include "U_Erro.form.h"
#include "vcl/CustomForm.h"
#include <string>

class TF_Erro : public TForm, public TF_ErroComponents {
  public:
    explicit TF_Erro(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Erro"; }

    void Translate(TObject* sender, const Exception& e);
    void SpeedButton1Click(TObject* sender);
    void Copiarinformaestcnicas1Click(TObject* sender);

    const std::string& MensagemTecnica() const { return sMensagemTecnica; }

  private:
    void AccountingInconsistency();
    void ShowAccountingInconsistencies();
    std::string sMensagemTecnica;
};

extern TF_Erro* F_Erro;

// Lists the recorded accounting inconsistencies, modal, when there are any. The screen framework
// lies above this unit, so its report registers itself here when the library loads.
using TAccountingInconsistencyReport = void (*)(TComponent* owner);
void RegisterAccountingInconsistencyReport(TAccountingInconsistencyReport show);
