/*
 * Edits one exception through the data source of the owning collection-type editor. A line code
 * arrives by typing or from the search; both ways end in the edit's exit handler, which looks up
 * the description and puts it in the row. The line can be changed only while the row is new.
 */
#include "U_Especie_Cobranca_Excecao_Detalhe.h"
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Excecao.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/framework/U_PesquisaGlobal.h"
#include "rtl/StrUtils.h"
#include "session/U_KARVO.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

TF_Especie_Cobranca_Excecao_Detalhe::TF_Especie_Cobranca_Excecao_Detalhe(TComponent* owner)
    : TF_DetailGrid2(owner) {
    TF_Especie_Cobranca_Excecao_DetalheComponents::BuildComponents(*this);

    // Without a collection-type editor the three controls stay unbound.
    if (TF_Especie_Cobranca_Detalhe* detalhe = OwningEspecieCobrancaDetalhe(owner)) {
        edtLinhaProduto->SetDataSource(detalhe->DS_Especie_Excecao_Linha);
        edtAcrescimoPreAutorizacao->SetDataSource(detalhe->DS_Especie_Excecao_Linha);
        txtDescricaoLinhaProduto->SetDataSource(detalhe->DS_Especie_Excecao_Linha);
    }
}

// The first field is set before the base runs its own show step, and the table's state is read
// after it. A row in dsInsert opens the line for input; dsEdit, or no table at all, locks it.
void TF_Especie_Cobranca_Excecao_Detalhe::FormShow(TObject* sender) {
    FirstTabField = edtLinhaProduto;
    TF_DetailGrid2::FormShow(sender);
    HabilitaLinha(MainTable && MainTable->State() == dsInsert);
}

void TF_Especie_Cobranca_Excecao_Detalhe::B_NovoClick(TObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    HabilitaLinha(true);
}

// Edit and button change together, so a locked line cannot be replaced through the search.
void TF_Especie_Cobranca_Excecao_Detalhe::HabilitaLinha(bool enabled) {
    SetEditable(edtLinhaProduto, enabled);
    B_Linha->SetEnabled(enabled);
}

void TF_Especie_Cobranca_Excecao_Detalhe::B_LinhaClick(TObject*) {
    // F3 in the edit also leads here, so a disabled button has to be checked by hand.
    if (!B_Linha->Enabled()) return;
    edtLinhaProduto->SetFocus();
    const Variant codigo = F_PesquisaGlobal5->Open(
        "select * from(select  codigo_linha \"Código\", descricao \"Descrição\"  from karvo_ven.linha)", 1, 1,
        1, pgWordSearch, "");
    // A null result means nothing was chosen, and the row is left before it is put into edit
    // state.
    if (codigo.IsNull()) return;
    // Fields accept values only in insert or edit state.
    if (MainTable->State() != dsInsert && MainTable->State() != dsEdit) MainTable->Edit();
    MainTable->FieldByName("codigo_linha")->SetValue(codigo);
    edtLinhaProduto->SetText(VarToStr(codigo));
    edtLinhaProduto->SetFocus();
    // Focus stays in the edit, so its exit event does not fire by itself; the direct call fills in
    // the description at once.
    edtLinhaProdutoExit(edtLinhaProduto);
}

// "0" or nothing clears the line; a code that does not exist changes nothing (the save refuses it).
void TF_Especie_Cobranca_Excecao_Detalhe::edtLinhaProdutoExit(TObject*) {
    TField* descricao = MainTable->FieldByName("DESCRICAO_LINHA");
    const std::string codigo = Trim(edtLinhaProduto->Text());
    if (edtLinhaProduto->Text() == "0" || codigo.empty()) {
        descricao->Clear();
        // This is the column the insert and update statements store, so clearing only the
        // description would keep the old line.
        MainTable->FieldByName("SEQUENCIAL_LINHA")->Clear();
        return;
    }
    const Variant found = LookupValue("karvo_ven.linha", "descricao", "codigo_linha", "", Variant(codigo));
    if (found.IsNull()) return;
    try {
        descricao->SetValue(found);
    } catch (const Exception&) {
        // Clearing may fail as well; that second error is swallowed so that the message still
        // appears.
        try {
            descricao->Clear();
        } catch (const Exception&) {
        }
        MessageDlg("É obrigatório informar a Linha de Produto Inválida!", mtError, {mbOK}, 0);
    }
}

void TF_Especie_Cobranca_Excecao_Detalhe::edtLinhaProdutoKeyDown(TObject* sender, WORD& Key, TShiftState) {
    if (Key == VK_F3) B_LinhaClick(sender);
}
