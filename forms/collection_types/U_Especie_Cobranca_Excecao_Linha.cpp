// The collection-type editor's side of the surcharge exceptions: the dataset both exception forms
// edit, its events (the parameter, the display format, a new exception's values and the checks at
// post) and the button that shows the list.
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Excecao.h"
#include "U_Especie_Cobranca_Excecao_Detalhe.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "session/U_KARVO.h"
#include "vcl/Create.h"
#include "vcl/DBEdit.h"
#include "vcl/Dialogs.h"
#include "vcl/SpeedButton.h"

namespace {

// Null and the empty string both count as missing. The text is not trimmed, so a field holding
// only spaces passes as filled.
bool Blank(TField* field) {
    return field->IsNull() || field->AsString().empty();
}

// An error box, the focus on `focus` (when given) and a silent abort that keeps the editor open.
[[noreturn]] void RefuseExcecao(const char* message, TWinControl* focus = nullptr) {
    // The box is modal, so the focus moves only after the user has closed it. Abort raises the
    // silent exception of the VCL, so nothing after a call to this helper runs and the post is
    // given up.
    MessageDlg(message, mtError, {mbOK}, 0);
    RevealAndFocus(focus);
    Abort();
}

// Lines are appended without clearing the text first, so `q` has to be a fresh query, as both
// callers' local ones are.
void Prepare(TQuery& q, std::initializer_list<const char*> lines) {
    q.DatabaseName = kLibraryDatabase;
    for (const char* line : lines)
        q.SQL.Add(line);
}

} // namespace

void TF_Especie_Cobranca_Detalhe::btnExcecaoClick(TObject*) {
    // Open does nothing on a dataset that is already open. Closing first makes BeforeOpen run
    // again and bind the key of the collection type now in the editor.
    Q_Especie_Excecao_Linha->Close();
    Q_Especie_Excecao_Linha->Open();
    // The destructor also runs when creating or showing the form throws. It empties the member
    // before freeing the form, because the BeforePost handler reads that pointer to find its
    // controls and must not reach a form being destroyed. If creation fails the member is still
    // null and nothing is freed.
    struct Release {
        TF_Especie_Cobranca_Excecao*& list;
        ~Release() {
            TF_Especie_Cobranca_Excecao* shown = list;
            list = nullptr;
            if (shown) shown->Free();
        }
    } release{F_Especie_Cobranca_Excecao};
    F_Especie_Cobranca_Excecao = NewComponent<TF_Especie_Cobranca_Excecao>(this);
    // Under the view-only lock the exceptions can be seen but not changed.
    const bool editable = !ViewOnlyLocked();
    for (TSpeedButton* b :
         {F_Especie_Cobranca_Excecao->b_IncluiExcecao, F_Especie_Cobranca_Excecao->b_AlteraExcecao,
          F_Especie_Cobranca_Excecao->b_ExcluiExcecao})
        b->SetEnabled(editable);
    F_Especie_Cobranca_Excecao->ShowModal();
}

void TF_Especie_Cobranca_Detalhe::Q_Especie_Excecao_LinhaBeforeOpen(TDataSet*) {
    // The type is set before the value, so the parameter has one even when it is bound to null, as
    // happens without a main table.
    TParam& id = Q_Especie_Excecao_Linha->ParamByName("ID_ESPECIE_COBRANCA");
    id.DataType = ftFloat;
    id.SetValue(MainTable ? MainTable->FieldByName("ID_ESPECIE_COBRANCA")->Value() : ::Null);
}

void TF_Especie_Cobranca_Detalhe::Q_Especie_Excecao_LinhaAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("PERC_ACRESC_PRE_AUTORIZADO")->DisplayFormat = "0.00";
}

void TF_Especie_Cobranca_Detalhe::Q_Especie_Excecao_LinhaAfterInsert(TDataSet* DataSet) {
    // The key is drawn at insertion, not at post, because the duplicate check compares it with the
    // stored rows. A cancelled insertion leaves a gap in the numbers.
    DataSet->FieldByName("ID_ESPECIE_COBRANCA_LINHA")
        ->SetAsFloat(NextSequenceValue("karvo_fin.sq_especie_cobranca_linha"));
    DataSet->FieldByName("id_especie_cobranca")
        ->SetValue(MainTable->FieldByName("ID_ESPECIE_COBRANCA")->Value());
    // This zero is only a starting value: BeforePost refuses it, so a new exception can't be
    // posted until a surcharge is entered.
    DataSet->FieldByName("PERC_ACRESC_PRE_AUTORIZADO")->SetAsInteger(0);
}

void TF_Especie_Cobranca_Detalhe::Q_Especie_Excecao_LinhaBeforePost(TDataSet* DataSet) {
    // The list and the editor are both optional here. Without them the checks still run and
    // refuse, only with no control to focus.
    TF_Especie_Cobranca_Excecao_Detalhe* editor =
        F_Especie_Cobranca_Excecao ? F_Especie_Cobranca_Excecao->F_Especie_Cobranca_Excecao_Detalhe : nullptr;
    TWinControl* linha = editor ? editor->edtLinhaProduto : nullptr;
    TWinControl* acrescimo = editor ? editor->edtAcrescimoPreAutorizacao : nullptr;

    TField* codigo = DataSet->FieldByName("CODIGO_LINHA");
    if (Blank(codigo)) RefuseExcecao("É obrigatório informar a Linha de Produto!", linha);

    TQuery linhaProduto;
    Prepare(linhaProduto, {"SELECT /*PRG# 4390*/", "L.SEQUENCIAL_LINHA", "FROM KARVO_VEN.LINHA L",
                           "WHERE L.CODIGO_LINHA  = :CODIGO_LINHA"});
    linhaProduto.ParamByName("CODIGO_LINHA").SetAsString(codigo->AsString());
    linhaProduto.Open();
    if (linhaProduto.IsEmpty())
        RefuseExcecao(
            "Linha de Produto inválida! É necessário configurá-la no cadastro de Linha de Produto!");
    // The typed code is turned into the line's key before the duplicate check, which reads
    // SEQUENCIAL_LINHA from this row. In the other order, a changed code would be tested with the
    // key of the previous line.
    DataSet->FieldByName("SEQUENCIAL_LINHA")->SetValue(linhaProduto.FieldByName("SEQUENCIAL_LINHA")->Value());

    // The row itself is excluded by its key, so altering a stored exception's surcharge passes.
    TQuery duplicate;
    Prepare(duplicate, {"SELECT 1", "FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL",
                        "WHERE ECL.SEQUENCIAL_LINHA    = :SEQUENCIAL_LINHA",
                        "AND ECL.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
                        "AND ECL.ID_ESPECIE_COBRANCA_LINHA <> :ID_ESPECIE_COBRANCA_LINHA"});
    for (const char* name : {"SEQUENCIAL_LINHA", "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA_LINHA"})
        duplicate.ParamByName(name).SetAsFloat(DataSet->FieldByName(name)->AsFloat());
    duplicate.Open();
    if (!duplicate.IsEmpty())
        RefuseExcecao("Já existe essa mesma Linha de Produto Cadastrada para esse Espécie!");

    TField* percentual = DataSet->FieldByName("PERC_ACRESC_PRE_AUTORIZADO");
    if (Blank(percentual)) RefuseExcecao("É obrigatório informar o Acréscimo Pré-Autorização!", acrescimo);
    // A surcharge of 0 stops here, while exactly 100 passes this test and the next one.
    if (percentual->AsFloat() <= 0)
        RefuseExcecao("É obrigatório informar o Acréscimo Pré-Autorização maior que zero!", acrescimo);
    if (percentual->AsFloat() > 100)
        RefuseExcecao(
            "Percentual de Acréscimo Pré-Autorização maior que 100%! Por favor Verifique, percentual "
            "precisa estar entre 1 e 100%.",
            acrescimo);
}
