// The card settings of the collection-type editor: the group follows the type, and each code
// (acquirer, API, auto text, history) is checked on exit and chosen through the lookup (F3 or its
// button), its name shown beside it.
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Pesquisa.h"
#include "db/Params.h"
#include "db/Query.h"
#include "grid/cxSpinEdit.h"
#include "session/U_KARVO.h"
#include "vcl/Button.h"
#include "vcl/DBEdit.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/SpeedButton.h"

namespace {

// Since this never returns, callers must empty the shown name before calling it.
[[noreturn]] void NaoLocalizado(const char* message) {
    MessageDlg(message, mtWarning, {mbOK}, 0);
    Abort();
}

} // namespace

// Leaving card empties the card settings of the working row; the stored history key stays, so a
// type that was card keeps its accounting history.
void TF_Especie_Cobranca_Detalhe::HabilitaIntegracao(bool card) {
    // Fields can be assigned only while the row is being edited or inserted, hence the guard.
    // Codes and their shown names are cleared together, so no name is left standing beside an
    // empty code.
    if (!card && Editing())
        for (const char* name :
             {"TIPO_INTEGRACAO_API", "RAZAO_SOCIAL_CREDENCIADORA", "CNPJ_CREDENCIADORA", "ID_INTEGRACAO_API",
              "NOME_INTEGRACAO_API", "PREC_ACRESC_PRE_AUTORIZADO", "ID_AUTO_TEXTO_INTEGRACAO",
              "NOME_AUTO_TEXTO_INTEGRACAO", "CODIGO_HISTORICO_CARTAO", "DESCRICAO_HISTORICO_CARTAO",
              "MAXIMO_PARCELAS_CARTAO"})
            MainTable->FieldByName(name)->Clear();
    // From here the controls follow the type even when nothing is being edited, so a row that is
    // merely viewed also shows the group in the right state.
    btnExcecao->SetEnabled(card);
    for (TDBEdit* e : {edtTipoAPI, edtAPI, edtAcrescimoPreAutorizacao, edtAutoTextoEmailNotificacao,
                       edtHistoricoTituloCartao}) {
        e->ReadOnly = !card;
        e->Color = card ? clWindow : clBtnFace;
    }
    for (TSpeedButton* b : {btnTipoAPI, btnAPI, btnAutoTextoEmailNotificacao, btnHistoricoTituloCartao})
        b->SetEnabled(card);
    // The spin edit keeps its read-only flag and its colour in Properties and Style, so it can't
    // share the loop above.
    edtMaximoParcelas->Properties().ReadOnly = !card;
    edtMaximoParcelas->Style.Color = card ? clWindow : clBtnFace;
    // Only a null surcharge gets the 10; a stored 0 stays 0. Because leaving card clears the
    // field, a row with 25 that is switched to another type and back to card comes out with 10,
    // not 25.
    if (card && Editing() && MainTable->FieldByName("PREC_ACRESC_PRE_AUTORIZADO")->IsNull())
        MainTable->FieldByName("PREC_ACRESC_PRE_AUTORIZADO")->SetAsInteger(10);
}

void TF_Especie_Cobranca_Detalhe::edtTipoAPIExit(TObject*) {
    TField* razao = MainTable->FieldByName("RAZAO_SOCIAL_CREDENCIADORA");
    TField* cnpj = MainTable->FieldByName("CNPJ_CREDENCIADORA");
    // Outside editing, leaving the control must change nothing, as assigning a field would raise
    // an error.
    if (!Editing()) return;
    if (edtTipoAPI->Text().empty()) {
        razao->Clear();
        cnpj->Clear();
        return;
    }
    // A data-aware edit stores its text in the field before its OnExit runs, so the lookup can
    // read the field. The values come back in the order of the column list: the company name at 0
    // and the formatted CNPJ at 1, cut to 18 characters just as in the browse statement.
    const auto credenciadora = LookupRecord(
        "KARVO_FIN.CREDENCIADORA_CARTAO", "RAZAO_SOCIAL, SUBSTR(KARVO.FORMATA_CNPJ(CNPJ), 1, 18) CNPJ",
        "ID_CREDENCIADORA_CARTAO", "", MainTable->FieldByName("TIPO_INTEGRACAO_API")->Value());
    if (!credenciadora) {
        razao->Clear();
        cnpj->Clear();
        NaoLocalizado("Tipo API não localizada. Por favor verifique.");
    }
    razao->SetValue((*credenciadora)[0].Value());
    cnpj->SetValue((*credenciadora)[1].Value());
}

void TF_Especie_Cobranca_Detalhe::edtTipoAPIKeyDown(TObject* sender, WORD& Key, TShiftState) {
    // The key still arrives when the edit is read-only; it is the click handler's test of the
    // button that stops the lookup then.
    if (Key == VK_F3) btnTipoAPIClick(sender);
}

void TF_Especie_Cobranca_Detalhe::btnTipoAPIClick(TObject*) {
    if (!btnTipoAPI->Enabled()) return;
    // Speed buttons don't take the focus, so it is moved by hand. The control being left thereby
    // runs its own exit check before the dialog opens.
    edtTipoAPI->SetFocus();
    const Variant codigo =
        PesquisaCodigo({"SELECT V.ID_CREDENCIADORA_CARTAO \"Código\"", ",V.RAZAO_SOCIAL \"Razão Social\"",
                        ",SUBSTR(KARVO.FORMATA_CNPJ(V.CNPJ), 1, 18) \"CNPJ\"",
                        "FROM KARVO_FIN.CREDENCIADORA_CARTAO V", "ORDER BY V.ID_CREDENCIADORA_CARTAO ASC"},
                       1);
    // Null means the dialog was cancelled, and the row keeps its present code and name.
    if (codigo.IsNull()) return;
    MainTable->FieldByName("TIPO_INTEGRACAO_API")->SetValue(codigo);
    // Assigning the field doesn't fire OnExit, so the handler is called directly to fill in the
    // name and CNPJ of the chosen code.
    edtTipoAPIExit(edtTipoAPI);
}

void TF_Especie_Cobranca_Detalhe::edtAPIExit(TObject*) {
    TField* nome = MainTable->FieldByName("NOME_INTEGRACAO_API");
    if (!Editing()) return;
    if (edtAPI->Text().empty()) {
        nome->Clear();
        return;
    }
    // A null result is taken as not found. The name is then emptied before the message, so the old
    // API's name isn't left beside the wrong code.
    const Variant api = LookupValue("KARVO_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API", "",
                                    MainTable->FieldByName("ID_INTEGRACAO_API")->Value());
    if (api.IsNull()) {
        nome->Clear();
        NaoLocalizado("API não localizada. Por favor verifique.");
    }
    nome->SetValue(api);
}

void TF_Especie_Cobranca_Detalhe::edtAPIKeyDown(TObject* sender, WORD& Key, TShiftState) {
    if (Key == VK_F3) btnAPIClick(sender);
}

void TF_Especie_Cobranca_Detalhe::btnAPIClick(TObject*) {
    // This test also covers F3, which arrives here without a click on the button.
    if (!btnAPI->Enabled()) return;
    edtAPI->SetFocus();
    const Variant codigo =
        PesquisaCodigo({"SELECT I.ID_INTEGRACAO_API \"Código\"", ",I.NOME              \"Descrição\"",
                        "FROM KARVO_MAT.INTEGRACAO_API I", "ORDER BY I.NOME ASC"},
                       1);
    if (codigo.IsNull()) return;
    MainTable->FieldByName("ID_INTEGRACAO_API")->SetValue(codigo);
    edtAPIExit(edtAPI);
}

void TF_Especie_Cobranca_Detalhe::edtAutoTextoEmailNotificacaoExit(TObject*) {
    TField* nome = MainTable->FieldByName("NOME_AUTO_TEXTO_INTEGRACAO");
    if (!Editing()) return;
    if (edtAutoTextoEmailNotificacao->Text().empty()) {
        nome->Clear();
        return;
    }
    // The condition on ID_PROCESSO_NOTIFICACAO must stay the same here, in the lookup list below
    // and in the check at post. Otherwise the list could offer a text that the checks then refuse.
    const Variant texto =
        LookupValue("KARVO.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = 1",
                    MainTable->FieldByName("ID_AUTO_TEXTO_INTEGRACAO")->Value());
    if (texto.IsNull()) {
        nome->Clear();
        NaoLocalizado("Auto Texto não localizado. Por favor verifique.");
    }
    nome->SetValue(texto);
}

void TF_Especie_Cobranca_Detalhe::edtAutoTextoEmailNotificacaoKeyDown(TObject* sender, WORD& Key,
                                                                      TShiftState) {
    if (Key == VK_F3) btnAutoTextoEmailNotificacaoClick(sender);
}

void TF_Especie_Cobranca_Detalhe::btnAutoTextoEmailNotificacaoClick(TObject*) {
    if (!btnAutoTextoEmailNotificacao->Enabled()) return;
    edtAutoTextoEmailNotificacao->SetFocus();
    const Variant codigo = PesquisaCodigo({"SELECT AT.ID_AUTO_TEXTO \"Código\", ", "AT.NOME \"Nome\"",
                                           "FROM KARVO.AUTO_TEXTO AT", "WHERE AT.ID_PROCESSO_NOTIFICACAO = 1",
                                           "ORDER BY AT.NOME ASC"},
                                          1);
    // A cancelled choice leaves the code and its name as they were.
    if (codigo.IsNull()) return;
    MainTable->FieldByName("ID_AUTO_TEXTO_INTEGRACAO")->SetValue(codigo);
    edtAutoTextoEmailNotificacaoExit(edtAutoTextoEmailNotificacao);
}

// A history code that does not exist leaves the description empty; the save refuses it.
void TF_Especie_Cobranca_Detalhe::edtHistoricoTituloCartaoExit(TObject*) {
    TField* descricao = MainTable->FieldByName("DESCRICAO_HISTORICO_CARTAO");
    if (!Editing()) return;
    const std::string codigo = edtHistoricoTituloCartao->Text();
    if (codigo.empty()) {
        descricao->SetAsString("");
        return;
    }
    // A null result is stored as it comes, which empties the description without a message. Only
    // the text is set here: the history's key, HISTORICO_CONTABIL_CARTAO, is worked out from the
    // code at post.
    descricao->SetValue(LookupValue("KARVO_FIS.HISTORICO", "descricao", "codigo_historico", "",
                                    MainTable->FieldByName("CODIGO_HISTORICO_CARTAO")->Value()));
}

void TF_Especie_Cobranca_Detalhe::edtHistoricoTituloCartaoKeyDown(TObject* sender, WORD& Key, TShiftState) {
    if (Key == VK_F3) btnHistoricoTituloCartaoClick(sender);
}

// Unlike the other three, this lookup depends on the row being edited, not on the type.
void TF_Especie_Cobranca_Detalhe::btnHistoricoTituloCartaoClick(TObject*) {
    if (!Editing()) return;
    // This handler doesn't test whether its button is enabled, so it asks the edit first: SetFocus
    // on a control that is hidden or disabled raises an error.
    if (edtHistoricoTituloCartao->CanFocus()) edtHistoricoTituloCartao->SetFocus();
    const Variant codigo = PesquisaCodigo({"Select codigo_historico \"Código\",descricao \"Descrição\", tipo "
                                           "\"Tipo\" From KARVO_FIS.HISTORICO"},
                                          1);
    if (codigo.IsNull()) return;
    MainTable->FieldByName("CODIGO_HISTORICO_CARTAO")->SetValue(codigo);
    edtHistoricoTituloCartaoExit(edtHistoricoTituloCartao);
}
