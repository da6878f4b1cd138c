// The rules every collection-type row passes through, whichever screen changed it: the defaults of a
// new row and, at post, the derived texts and the checks, each refusal a message, the focus on the
// field concerned (its page brought forward) and a silent abort that keeps the row as typed.
#include "U_Especie_Cobranca.h"
#include "U_Especie_Cobranca_Detalhe.h"
#include "db/Query.h"
#include "grid/cxSpinEdit.h"
#include "rtl/Conversions.h"
#include "rtl/StrUtils.h"
#include "rtl/Utf8.h"
#include "session/U_KARVO.h"
#include "vcl/DBEdit.h"
#include "vcl/Dialogs.h"

namespace {

// Zero is not blank, so fields that need a range have a further test.
bool Blank(TField* field) {
    return field->IsNull() || field->AsString().empty();
}

// The detail form's control of that member, when a detail form is open.
template <class Control> TWinControl* DetailControl(Control* TF_Especie_Cobranca_DetalheComponents::*member) {
    // Rows can also be posted with no editor open; the refusal then has only its message and no
    // control to focus.
    return F_Especie_Cobranca_Detalhe ? F_Especie_Cobranca_Detalhe->*member : nullptr;
}

[[noreturn]] void Refuse(const std::string& message, TMsgDlgType kind, TWinControl* focus = nullptr) {
    MessageDlg(message, kind, {mbOK}, 0);
    RevealAndFocus(focus);
    Abort();
}

void CheckMeioPagamento(TDataSet* ds) {
    TField* descricao = ds->FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ");
    // The code is text, so it is trimmed and read as a number, with anything unreadable or empty
    // counting as 0. " 99 " goes on to the checks below, while "15" or an empty code clears the
    // description, which is kept for 99 alone.
    if (StrToIntDef(Trim(ds->FieldByName("MEIO_PAGAMENTO_SEFAZ")->AsString()), 0) != 99) {
        descricao->Clear();
        return;
    }
    if (Blank(descricao))
        Refuse("Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário "
               "informar a Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!",
               mtWarning);
    const std::string text = descricao->AsString();
    if (Utf8Length(text) < 2) // characters, not bytes: "É" is one
        Refuse("Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser "
               "diferente de \"OUTROS\"! Por favor, verifique!",
               mtWarning);
    // The comparison ignores case, so "Outros" is refused as well.
    if (SameText(text, "OUTROS") || SameText(text, "OUTRAS"))
        Refuse("Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, "
               "verifique!",
               mtWarning);
}

// With the unified chart of accounts the commitment is the code of an active analytic account.
void CheckContaContabil(TDataSet* ds) {
    TField* empenho = ds->FieldByName("CODIGO_EMPENHO");
    // A missing setting becomes an empty text and then 0, which turns the check off. The
    // commitment is optional: null passes even with the unified chart.
    if (StrToIntDef(VarToStr(GetConfigValue("plano_contas_unificado")), 0) != 1 || empenho->IsNull()) return;
    TQuery q;
    q.DatabaseName = kLibraryDatabase;
    q.SQL.Add("SELECT /*PRG# 4390*/ E.CODIGO_EMPENHO");
    q.SQL.Add("FROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL CC");
    q.SQL.Add("WHERE E.ATIVO                   = 1");
    q.SQL.Add("AND E.CODIGO_EMPENHO = CC.CONTA");
    // A count of no children is what makes the account analytic; one that has accounts below it
    // yields no row and is refused.
    q.SQL.Add("AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
    q.SQL.Add("AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO");
    q.ParamByName("CODIGO_EMPENHO").SetAsFloat(empenho->AsFloat());
    q.Open();
    if (q.IsEmpty())
        Refuse("Conta Contábil inválida! É necessário configurá-la no cadastro de Plano de Contas! ",
               mtError);
}

void CheckCartao(TDataSet* ds) {
    using D = TF_Especie_Cobranca_Detalhe;
    const char* const obrigatorio = "Para Espécie de Cobrança \"Cartão\", é obrigatório informar ";
    // The card checks run in a fixed order and the first failure ends the post, so the user sees
    // one message at a time.
    if (Blank(ds->FieldByName("TIPO_INTEGRACAO_API")))
        Refuse(std::string(obrigatorio) + "o Tipo API!", mtError, DetailControl(&D::edtTipoAPI));

    TField* api = ds->FieldByName("ID_INTEGRACAO_API");
    if (Blank(api)) Refuse(std::string(obrigatorio) + "a API!", mtError, DetailControl(&D::edtAPI));
    // The exit handler checks this too, but a row may reach the post without the edit having been
    // left, so the code is looked up again. A code that isn't found also loses its shown name.
    if (VarIsNull(LookupValue("KARVO_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API", "", api->Value()))) {
        ds->FieldByName("NOME_INTEGRACAO_API")->Clear();
        Refuse("API não localizada. Por favor verifique.", mtWarning, DetailControl(&D::edtAPI));
    }

    TField* acrescimo = ds->FieldByName("PREC_ACRESC_PRE_AUTORIZADO");
    if (Blank(acrescimo))
        Refuse(std::string(obrigatorio) + "o Acréscimo Pré-Autorização!", mtError,
               DetailControl(&D::edtAcrescimoPreAutorizacao));
    // Zero is accepted for the type as a whole, unlike the exceptions by product line, where it is
    // refused.
    if (acrescimo->AsFloat() < 0)
        Refuse(std::string(obrigatorio) + "o Acréscimo Pré-Autorização maior ou igual a zero!", mtError,
               DetailControl(&D::edtAcrescimoPreAutorizacao));

    TField* autoTexto = ds->FieldByName("ID_AUTO_TEXTO_INTEGRACAO");
    if (Blank(autoTexto))
        Refuse(std::string(obrigatorio) + "o Auto Texto E-mail Notificação!", mtError,
               DetailControl(&D::edtAutoTextoEmailNotificacao));
    if (VarIsNull(LookupValue("KARVO.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = 1",
                              autoTexto->Value()))) {
        ds->FieldByName("NOME_AUTO_TEXTO_INTEGRACAO")->Clear();
        Refuse("Auto Texto não localizado. Por favor verifique.", mtWarning,
               DetailControl(&D::edtAutoTextoEmailNotificacao));
    }

    TField* historico = ds->FieldByName("CODIGO_HISTORICO_CARTAO");
    if (Blank(historico))
        Refuse(std::string(obrigatorio) + "o Histórico !", mtError,
               DetailControl(&D::edtHistoricoTituloCartao));
    // The user types the history's code, but the table stores its key. The code itself isn't
    // written by the update or insert statement, so this translation is what carries the choice
    // into the saved row.
    const Variant idHistorico =
        LookupValue("KARVO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", historico->Value());
    if (VarIsNull(idHistorico))
        Refuse("Histórico não localizado. Por favor verifique.", mtError,
               DetailControl(&D::edtHistoricoTituloCartao));
    ds->FieldByName("HISTORICO_CONTABIL_CARTAO")->SetValue(idHistorico);

    TField* parcelas = ds->FieldByName("MAXIMO_PARCELAS_CARTAO");
    // An empty field counts as 0 and fails the same range test: 1 and 12 pass, 0 and 13 do not.
    const int maximo = parcelas->IsNull() ? 0 : parcelas->AsInteger();
    if (maximo < 1 || maximo > 12)
        Refuse("Número máximo de parcelas inválido. Informe um número entre 1 e 12.", mtError,
               DetailControl(&D::edtMaximoParcelas));
}

void CheckMinimoParcela(TDataSet* ds) {
    TField* minimo = ds->FieldByName("VALOR_MINIMO_PARCELA");
    // An unset flag reads as 0 and leaves the minimum unchecked. Once it is 1, an empty, zero or
    // negative value is refused.
    if (ds->FieldByName("VALIDA_MINIMO_PARCELAS")->AsInteger() == 1 &&
        (minimo->IsNull() || minimo->AsFloat() <= 0))
        Refuse("O campo \"Valida Valor Mínimo das parcelas\" foi marcado, e não foi informado o Valor.",
               mtError, DetailControl(&TF_Especie_Cobranca_Detalhe::edtValorMinimoParcela));
}

} // namespace

void TF_Especie_Cobranca::Q_Especie_CobrancaAfterInsert(TDataSet* DataSet) {
    // The key is drawn as soon as the row is inserted, so it is there for the insert statement; a
    // cancelled row leaves a gap in the sequence.
    DataSet->FieldByName("ID_ESPECIE_COBRANCA")
        ->SetAsFloat(NextSequenceValue("karvo_fin.sq_especie_cobranca"));
    // These values fit the checks at post: type "CO" skips the card checks, "15" needs no
    // description and the flag at 0 asks for no minimum instalment. They also supply the zeros
    // that the insert statement, unlike the update, doesn't fill in itself.
    const std::pair<const char*, Variant> defaults[] = {
        {"TIPO", Variant("CO")},
        {"COBRANCA_ELETRONICA", Variant(0)},
        {"PERCENTUAL_MORA_DIARIA", Variant(0)},
        {"VALOR_MINIMO", Variant(0)},
        {"TAXA_ADICIONAL", Variant(0)},
        {"MULTA", Variant(0)},
        {"TIPO_IDENTIFICADOR_BOLETO", Variant(4)},
        {"COBRANCA_REGISTRADA", Variant(1)},
        {"IMPRESSAO_VENCIMENTO_FAT", Variant("O")},
        {"NAO_EMITE_BOLETO_FATURAMENTO", Variant(0)},
        {"FLOATING", Variant(0)},
        {"MEIO_PAGAMENTO_SEFAZ", Variant("15")},
        {"PERMITE_PADRAO", Variant(1)},
        {"VALIDA_MINIMO_PARCELAS", Variant(0)},
        {"VALOR_MINIMO_PARCELA", Variant(0)},
    };
    for (const auto& [name, value] : defaults)
        DataSet->FieldByName(name)->SetValue(value);
}

void TF_Especie_Cobranca::Q_Especie_CobrancaBeforePost(TDataSet* DataSet) {
    const std::string tipo = DataSet->FieldByName("TIPO")->AsString();
    const char* descricaoTipo = tipo == "CO"   ? "Cobrança"
                                : tipo == "CA" ? "Carteira"
                                : tipo == "CH" ? "Cheque-Pré"
                                : tipo == "CT" ? "Cartão"
                                               : "À Vista";
    // The browse query derives this text only when it is opened, so a row just edited would go on
    // showing the old one. Changing the type from "CO" to "CH" turns "Cobrança" into "Cheque-Pré"
    // here. "AV" has no test of its own and takes the last branch.
    DataSet->FieldByName("DESCRICAO_TIPO")->SetAsString(descricaoTipo);
    DataSet->FieldByName("DESCRICAO_COBRANCA_ELETRONICA")
        ->SetAsString(DataSet->FieldByName("COBRANCA_ELETRONICA")->AsInteger() == 1 ? "Sim" : "Não");
    CheckMeioPagamento(DataSet);
    CheckContaContabil(DataSet);
    // The card settings are required of type "CT" only; the other types may leave them empty, as
    // they are after HabilitaIntegracao has cleared them. The checks before and after this one
    // apply to every type.
    if (tipo == "CT") CheckCartao(DataSet);
    CheckMinimoParcela(DataSet);
}
