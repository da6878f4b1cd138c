/*
 * Ties the code edits of the card group and their lookup buttons to the editor's handlers by name.
 * Leaving an edit checks its code, and F3 or the button opens the lookup.
 */
#include "U_Especie_Cobranca_Detalhe_Form.h"

namespace {

// A code edit of the group: its exit check and F3 for its lookup.
TComponentDescription CodeEdit(const char* name, const char* exitHandler, const char* keyHandler) {
    return {.Name = name, .Handlers = {{"OnExit", exitHandler}, {"OnKeyDown", keyHandler}}};
}

TComponentDescription Button(const char* name, const char* handler) {
    return {.Name = name, .Handlers = {{"OnClick", handler}}};
}

} // namespace

// Each edit is followed by its own button. The names are plain strings, so they must change
// together with the editor's components and methods.
const TFormDescription EspecieCobrancaIntegracaoDescription = {
    .Components = {
        CodeEdit("edtTipoAPI", "edtTipoAPIExit", "edtTipoAPIKeyDown"),
        Button("btnTipoAPI", "btnTipoAPIClick"),
        CodeEdit("edtAPI", "edtAPIExit", "edtAPIKeyDown"),
        Button("btnAPI", "btnAPIClick"),
        CodeEdit("edtAutoTextoEmailNotificacao", "edtAutoTextoEmailNotificacaoExit",
                 "edtAutoTextoEmailNotificacaoKeyDown"),
        Button("btnAutoTextoEmailNotificacao", "btnAutoTextoEmailNotificacaoClick"),
        CodeEdit("edtHistoricoTituloCartao", "edtHistoricoTituloCartaoExit",
                 "edtHistoricoTituloCartaoKeyDown"),
        Button("btnHistoricoTituloCartao", "btnHistoricoTituloCartaoClick"),
    }};
