/*
 * Drives the editing of one collection type on the row that the browse form holds. Showing the
 * form first applies the rules of the type, then loads the lists and puts the stored values back
 * over the defaults; a later pick of the type runs the same rules, but also resets amounts and
 * stores the matching means of payment. Code edits share one path: the lookup writes the field,
 * then the edit's exit handler fetches the description and, for the commitment, checks it. The
 * unified-plan setting is read at each show, and both the commitment's lookup and its check depend
 * on it.
 */
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca.h"
#include "U_Especie_Cobranca_Pesquisa.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/cxGrid.h"
#include "grid/cxLookupComboBox.h"
#include "grid/cxRadioGroup.h"
#include "grid/cxSpinEdit.h"
#include "rtl/Conversions.h"
#include "session/U_KARVO.h"
#include "vcl/Button.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBText.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace {

// The default means of payment of a type; "99" for none, empty for an unknown type.
std::string MeioPagamentoPadrao(const Variant& tipo) {
    // A new row has no type yet, so null is answered before the table is searched.
    if (tipo.IsNull()) return "99";
    // Same values and same order as the table by radio index in AplicaTipo: "CO" is index 0 and
    // "CT" index 4. A change to one table must be made in the other.
    static const std::pair<const char*, const char*> defaults[] = {
        {"CO", "15"}, {"CA", "05"}, {"CH", "02"}, {"AV", "01"}, {"CT", "03"}};
    for (const auto& [code, meio] : defaults)
        if (VarToStr(tipo) == code) return meio;
    // Empty tells FormShow to leave the combo as it is, rather than select a key for a type it
    // does not know.
    return {};
}

// Focuses the code edit and shows the lookup over `lines`; a chosen code goes into `field`.
bool ChooseCode(TDBEdit* edit, const std::vector<std::string>& lines, TField* field) {
    // The focus moves first, so it is on the code edit whether the lookup is confirmed or
    // cancelled.
    edit->SetFocus();
    const Variant result = PesquisaCodigo(lines, 2);
    // Null means nothing was chosen: the field keeps its value, and the false result stops the
    // caller from running the exit handler.
    if (result.IsNull()) return false;
    field->SetValue(result);
    return true;
}

} // namespace

TF_Especie_Cobranca_Detalhe::TF_Especie_Cobranca_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    // The components must exist before the next two calls, which reach them through their
    // pointers.
    TF_Especie_Cobranca_DetalheComponents::BuildComponents(*this);
    BindWorkingRow();
    BindAccountColumnEvents();
}

// Points the data controls at the row being edited. A data control added to the form has to be
// added here as well, or it will not follow the browse form's row.
void TF_Especie_Cobranca_Detalhe::BindWorkingRow() {
    TDataSource* row = F_Especie_Cobranca ? F_Especie_Cobranca->DS_Especie_Cobranca : nullptr;
    // An owner that is itself a browse form wins over the global one, so the editor follows the
    // form that created it. The cast gives null for another kind of owner or none, and the global
    // form's source is kept.
    if (auto* browse = dynamic_cast<TF_Especie_Cobranca*>(Owner())) row = browse->DS_Especie_Cobranca;
    for (TDBEdit* e : {DBEdit2, DBEdit4, DBEdit5, DBEdit7, DBEdit8, dbeDescricaoMeioPagamento,
                       edtValorMinimoParcela, edtTipoAPI, edtAPI, edtAcrescimoPreAutorizacao,
                       edtAutoTextoEmailNotificacao, edtHistoricoTituloCartao})
        e->SetDataSource(row);
    for (TDBText* t : {DBText1, DBText3, DBText5, txtTipoAPI, txtCNPJCredenciadora, txtAPI,
                       txtAutoTextoEmailNotificacao, txtHistoricoTituloCartao})
        t->SetDataSource(row);
    for (TcxDBRadioGroup* g : {AdrockDBRadioGroup1, dbrgImpressaoVencto, cxDBRadioGroup2})
        g->DataBinding().SetDataSource(row);
    cxDBLookupComboBox1->DataBinding().SetDataSource(row);
    edtMaximoParcelas->DataBinding().SetDataSource(row);
    DBLCB_MeioPgtoSefaz->SetDataSource(row);
    DBCheckBox1->SetDataSource(row);
    cbValidaValorMinimoParcela->SetDataSource(row);
    DBComboBox1->SetDataSource(row);
}

bool TF_Especie_Cobranca_Detalhe::Editing() const {
    // Assigning a field outside insert or edit raises an exception, so methods that also run while
    // the row is merely viewed ask this first.
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

void TF_Especie_Cobranca_Detalhe::FormShow(TObject* sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);
    // Has to come before the means of payment is loaded below: it selects the default of the type
    // in the combo, which the stored value then replaces.
    AplicaTipo(false);
    // A missing or non-numeric setting counts as 0, which keeps the plain commitment rules and the
    // caption "Empenho".
    plano_contas_unificado = StrToIntDef(VarToStr(GetConfigValue("plano_contas_unificado")), 0);
    Label5->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // Type, title species and commitment of an existing collection type stay as they are.
    const bool inserting = MainTable->State() == dsInsert;
    // When the row is only viewed, this block is skipped and these controls keep the state they
    // already have.
    if (MainTable->State() == dsEdit || inserting) {
        AdrockDBRadioGroup1->SetEnabled(inserting);
        for (TDBEdit* e : {DBEdit4, DBEdit5}) {
            e->SetEnabled(inserting);
            e->Color = inserting ? clWindow : clMenu;
        }
        B_Especie->SetEnabled(inserting);
        b_empenho->SetEnabled(inserting);
    }
    Q_Floating->Close();
    Q_Floating->Open();
    // Reads the bank after AplicaTipo, which may just have cleared it.
    semRegistro();
    HabilitaIntegracao(MainTable->FieldByName("TIPO")->AsString() == "CT");
    Q_ListaModPgto->Close();
    Q_ListaModPgto->Open();
    TField* meio = MainTable->FieldByName("MEIO_PAGAMENTO_SEFAZ");
    // A row without a stored means of payment shows the default of its type; the combo's key is
    // set here, and the field itself is not assigned. For example, type "CH" shows "02".
    if (meio->IsNull()) {
        const std::string padrao = MeioPagamentoPadrao(MainTable->FieldByName("TIPO")->Value());
        if (!padrao.empty()) DBLCB_MeioPgtoSefaz->SetKeyValue(padrao);
    } else {
        DBLCB_MeioPgtoSefaz->SetKeyValue(meio->Value());
    }
    RecarregaContasContabeis();
    // A null flag reads as 0 and so disables the minimum, which also zeroes its field while the
    // row is being edited.
    HabilitaValorMinimoParcela(MainTable->FieldByName("VALIDA_MINIMO_PARCELAS")->AsInteger() == 1);
    ExibeImpressaoVencimento(MainTable->FieldByName("TIPO")->AsString() != "CO");
}

void TF_Especie_Cobranca_Detalhe::FormActivate(TObject* sender) {
    TF_DetailGrid2::FormActivate(sender);
    // Under the view-only lock (no save) the accounts cannot be changed in the grid's cells either.
    cxGridCCTituloLevel1ContaContTitulo->OptionsData.Editing = B_Grava->Enabled();
    // Makes the description edit match the selected means of payment again once the base class has
    // done its activation.
    DBLCB_MeioPgtoSefazExit(sender);
}

void TF_Especie_Cobranca_Detalhe::AdrockDBRadioGroup1Click(TObject* sender) {
    // The handler serves more than one control, so the sender decides whether this was a pick of
    // the type.
    AplicaTipo(sender == AdrockDBRadioGroup1);
}

// Run on a stored row (show, due-date click) the reset of the amounts would overwrite stored values
// at the next save, so only a pick of the type resets them and stores the type's means of payment.
void TF_Especie_Cobranca_Detalhe::AplicaTipo(bool typeClicked) {
    const int index = AdrockDBRadioGroup1->ItemIndex();
    if (Editing()) {
        // The bank is kept only for index 1, type "CA". This also runs on show, so opening a row
        // of another type for editing clears its bank.
        if (index != 1) {
            MainTable->FieldByName("CODIGO_BANCO")->Clear();
            MainTable->FieldByName("NOME_BANCO")->Clear();
        }
        if (typeClicked) {
            MainTable->FieldByName("VALOR_MINIMO")->SetAsInteger(0);
            MainTable->FieldByName("TAXA_ADICIONAL")->SetAsInteger(0);
        }
        // Index 4 is the card type: an empty maximum of instalments becomes 2, while a stored one,
        // say 6, is left alone.
        if (index == 4 && MainTable->FieldByName("MAXIMO_PARCELAS_CARTAO")->IsNull())
            MainTable->FieldByName("MAXIMO_PARCELAS_CARTAO")->SetAsInteger(2);
    }
    // Indexed by the radio item, from 0 to 4.
    static const char* const byIndex[] = {"15", "05", "02", "01", "03"};
    std::string meio;
    // A null type takes precedence over the index. With a type set but an index outside 0 to 4,
    // such as -1 for no item, `meio` stays empty and the combo is not touched.
    if (MainTable && MainTable->FieldByName("TIPO")->IsNull())
        meio = "99";
    else if (index >= 0 && index <= 4)
        meio = byIndex[index];
    if (!meio.empty()) {
        DBLCB_MeioPgtoSefaz->SetKeyValue(meio);
        if (typeClicked && Editing()) MainTable->FieldByName("MEIO_PAGAMENTO_SEFAZ")->SetAsString(meio);
        // Setting the key in code does not leave the combo, so its exit handler is called directly
        // to unlock or lock the description.
        DBLCB_MeioPgtoSefazExit(DBLCB_MeioPgtoSefaz);
    }
    ExibeImpressaoVencimento(index != 0);
}

// Repeats by radio index what FormShow decides from the stored type: 4 corresponds to "CT" and 0
// to "CO".
void TF_Especie_Cobranca_Detalhe::AdrockDBRadioGroup1PropertiesChange(TObject*) {
    HabilitaIntegracao(AdrockDBRadioGroup1->ItemIndex() == 4);
    ExibeImpressaoVencimento(AdrockDBRadioGroup1->ItemIndex() != 0);
}

void TF_Especie_Cobranca_Detalhe::ExibeImpressaoVencimento(bool visible) {
    lblImpressaoVencto->SetVisible(visible);
    dbrgImpressaoVencto->SetVisible(visible);
}

// Enabling leaves the amount as it is. Disabling sets it to 0, in the row only while it is being
// edited and in the edit's text in either case.
void TF_Especie_Cobranca_Detalhe::HabilitaValorMinimoParcela(bool enabled) {
    edtValorMinimoParcela->SetEnabled(enabled);
    edtValorMinimoParcela->Color = enabled ? clWindow : clMenu;
    if (enabled) return;
    if (Editing()) MainTable->FieldByName("VALOR_MINIMO_PARCELA")->SetAsInteger(0);
    edtValorMinimoParcela->SetText("0");
}

void TF_Especie_Cobranca_Detalhe::cbValidaValorMinimoParcelaClick(TObject*) {
    HabilitaValorMinimoParcela(cbValidaValorMinimoParcela->Checked());
}

// The registered-collection choice exists for banks 341 and 399; the form grows by it once.
void TF_Especie_Cobranca_Detalhe::semRegistro() {
    // No bank counts as 0, which matches neither bank and hides the panel.
    const int banco = MainTable->FieldByName("CODIGO_BANCO")->IsNull()
                          ? 0
                          : MainTable->FieldByName("CODIGO_BANCO")->AsInteger();
    const bool wanted = banco == 399 || banco == 341;
    // Leaving when nothing changes keeps repeated calls from adding the height again. With a panel
    // 40 high, showing it adds 40 to the form and the group box, and hiding it takes the same 40
    // away.
    if (wanted == PnlCobrancaSemRegistro->Visible()) return;
    const int delta =
        wanted ? PnlCobrancaSemRegistro->ClientHeight() : -PnlCobrancaSemRegistro->ClientHeight();
    PnlCobrancaSemRegistro->SetVisible(wanted);
    SetClientHeight(ClientHeight() + delta);
    GroupBox1->SetClientHeight(GroupBox1->ClientHeight() + delta);
}

void TF_Especie_Cobranca_Detalhe::cxDBRadioGroup2Click(TObject*) {
    semRegistro();
}

void TF_Especie_Cobranca_Detalhe::DBLCB_MeioPgtoSefazExit(TObject*) {
    // The key is compared as a number: "99" unlocks the free description, "05" becomes 5 and locks
    // it, and an empty key becomes 0 and locks it too.
    const bool outros = StrToIntDef(VarToStr(DBLCB_MeioPgtoSefaz->KeyValue()), 0) == 99;
    SetEditable(dbeDescricaoMeioPagamento, outros);
}

void TF_Especie_Cobranca_Detalhe::B_EspecieClick(TObject*) {
    // A field set in code does not fire the edit's exit event, so the handler is called to fetch
    // the description of the chosen code.
    if (ChooseCode(DBEdit4,
                   {"SELECT /*PRG# 4391*/ Descricao \"Descrição\", Sequencial_Especie_Titulo \"Código\"",
                    "FROM KARVO_FIN.ESPECIE_TITULO"},
                   MainTable->FieldByName("SEQUENCIAL_ESPECIE_TITULO")))
        DBEdit4Exit(DBEdit4);
}

void TF_Especie_Cobranca_Detalhe::DBEdit4Exit(TObject*) {
    if (DBEdit4->Text().empty()) return;
    const Variant descricao =
        LookupValue("KARVO_FIN.ESPECIE_TITULO", "Descricao", "Sequencial_Especie_Titulo", "",
                    MainTable->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // A null lookup result becomes empty text, so the description of the previous code does not
    // remain beside the new one.
    MainTable->FieldByName("DESCRICAO_ESPECIE_TITULO")->SetAsString(VarToStr(descricao));
}

void TF_Especie_Cobranca_Detalhe::DBEdit4KeyDown(TObject* sender, WORD& Key, TShiftState) {
    if (Key == VK_F3) B_EspecieClick(sender);
}

void TF_Especie_Cobranca_Detalhe::b_empenhoClick(TObject*) {
    // The commitments are wrapped in a subquery named X so that another table can be joined after
    // it; the text is already complete at ")X" when nothing is added.
    std::vector<std::string> lines = {"SELECT /*PRG# 4391*/ distinct X.* FROM(",
                                      "SELECT Descricao \"Descrição\", Codigo_Empenho \"Código\"",
                                      "FROM KARVO_GER.EMPENHO",
                                      "Where ativo = 1",
                                      "And tipo_empenho_financeiro = 1",
                                      ")X"};
    // With the unified plan, a commitment is offered only if its code is also an account for which
    // possui_filhos gives 0. The join could repeat a commitment, which the outer distinct removes.
    if (plano_contas_unificado == 1) {
        lines.push_back(",karvo_fis.conta_contabil cc");
        lines.push_back("WHERE x.\"Código\" = cc.conta");
        lines.push_back("AND karvo_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
    }
    if (ChooseCode(DBEdit5, lines, MainTable->FieldByName("CODIGO_EMPENHO"))) DBEdit5Exit(DBEdit5);
}

// A commitment (or analytic account) must be active and usable by finance; the focus stays on it.
void TF_Especie_Cobranca_Detalhe::DBEdit5Exit(TObject*) {
    if (DBEdit5->Text().empty()) return;
    const Variant descricao = LookupValue("KARVO_GER.EMPENHO", "Descricao", "Codigo_Empenho", "",
                                          MainTable->FieldByName("CODIGO_EMPENHO")->Value());
    MainTable->FieldByName("DESCRICAO_EMPENHO")->SetAsString(VarToStr(descricao));
    // Abort raises a silent exception, so a refusal ends the handler at once: the checks after it
    // do not run, and `q` is destroyed on the way out.
    auto refuse = [this](const char* message) {
        MessageDlg(message, mtWarning, {mbOK}, 0);
        DBEdit5->SetFocus();
        Abort();
    };
    TQuery q;
    q.DatabaseName = kLibraryDatabase;
    if (plano_contas_unificado != 0) {
        // An unknown code and an account that fails the possui_filhos test both give no row. The
        // two selected columns are read by position below, so their order must stay the same in
        // both queries.
        q.SQL.Add("Select /*PRG# 4391*/ e.ativo, e.tipo_empenho_financeiro from karvo_ger.empenho e, "
                  "karvo_fis.conta_contabil cc");
        q.SQL.Add("Where e.codigo_empenho = cc.conta and e.codigo_empenho = :codigo_empenho AND "
                  "karvo_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
    } else {
        q.SQL.Add("Select /*PRG# 4391*/ ativo, tipo_empenho_financeiro from karvo_ger.empenho");
        q.SQL.Add("Where codigo_empenho = :codigo_empenho");
    }
    q.ParamByName("codigo_empenho").SetAsString(DBEdit5->Text());
    q.Open();
    const bool found = !q.IsEmpty();
    if (plano_contas_unificado != 0) {
        // Must come first: the refusal leaves the handler, so the fields are not read from an
        // empty result.
        if (!found) refuse("Conta Contábil não permitida!!");
        if (q.Fields()[0]->AsInteger() == 0) refuse("Conta Contábil Desativada!!");
        if (q.Fields()[1]->AsInteger() == 0) refuse("Conta Contábil não ativada para Financeiro!!");
    } else {
        // The test for a row stands before the field access and short-circuits it; an unknown
        // commitment gets the same message as an inactive one. A null flag reads as 0 and is
        // refused as well.
        if (!found || q.Fields()[0]->AsInteger() == 0) refuse("Empenho Desativado!!");
        if (q.Fields()[1]->AsInteger() == 0) refuse("Empenho não ativado para Financeiro!!");
    }
}

void TF_Especie_Cobranca_Detalhe::DBEdit5KeyDown(TObject* sender, WORD& Key, TShiftState) {
    // F3 opens the same lookup as the button, including the check that follows a choice.
    if (Key == VK_F3) b_empenhoClick(sender);
}
