/*
 * Describes, as plain data, part of the collection-type editor: two lookup queries with their data
 * sources, then labels, edits, lookup buttons, groups, a panel and a grid. Small helpers return
 * one entry apiece, so that repeated sizes and captions stand in one place. Entries are tied
 * together by name alone: Parent quotes a group or panel, DataSet quotes a query, and a handler
 * value quotes the method to run. A renamed component must therefore be renamed wherever another
 * entry quotes it. Each group or panel is listed before the controls placed in it.
 */
#include "U_Especie_Cobranca_Detalhe_Form.h"

namespace {

// The default width fits the left column: a label at 8 ends at 8 + 154 = 162, four pixels before
// the edits at 166. Inside gbIntegracao the callers pass 168, so the label ends at 176 and the
// edits start at 180. With a parent given, left and top count from that parent's corner, not from
// the form's.
TComponentDescription Label(const char* name, const char* caption, int left, int top, const char* parent = "",
                            int width = 154) {
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new one has to be put in its place and not simply at the end. The height of 13 is the same
    // for every label made here.
    return {.Kind = "TLabel",
            .Name = name,
            .Parent = parent,
            .Caption = caption,
            .Bounds = TBounds{left, top, width, 13}};
}

// A code or text edit of the row; its data source is the browse form's, set by the constructor.
TComponentDescription Edit(const char* name, const char* field, TBounds bounds, const char* parent = "",
                           TDescribedValues more = {}, TDescribedValues handlers = {}) {
    // DataField goes in first and the caller's extras follow it. DBEdit4, for example, ends up
    // with DataField SEQUENCIAL_ESPECIE_TITULO and then TabOrder 3.
    TDescribedValues properties = {{"DataField", field}};
    // The extras are appended without looking for duplicates, so a caller that passed DataField
    // again would leave two entries with that name in the list.
    properties.insert(properties.end(), more.begin(), more.end());
    // No data source is named here, so an edit described this way knows its field but not yet the
    // dataset it reads.
    return {.Kind = "TDBEdit",
            .Name = name,
            .Parent = parent,
            .Bounds = bounds,
            .Properties = properties,
            .Handlers = handlers};
}

// The card lookups are bound with the card settings' own handlers (U_Especie_Cobranca_Integracao_Form.cpp).
TComponentDescription LookupButton(const char* name, const char* handler, int left, int top,
                                   const char* parent = "") {
    // The handler text is tested by its first character, so it may be empty but must not be null.
    // B_Especie passes "B_EspecieClick" and gets an OnClick entry; btnTipoAPI passes an empty text
    // and gets no handler entry at all, rather than one with an empty name. Callers place the
    // button two pixels after its edit: 166 + 65 = 231 gives 233, and in the card group 180 + 60 =
    // 240 gives 242.
    return {.Kind = "TSpeedButton",
            .Name = name,
            .Parent = parent,
            .Caption = "...",
            .Hint = "Pesquisa (F3)",
            .Bounds = TBounds{left, top, 23, 21},
            .Handlers = *handler ? TDescribedValues{{"OnClick", handler}} : TDescribedValues{}};
}

// Takes no parent, so it serves only for groups that stand directly on the form. TabOrder counts
// within one parent: the groups here hold 12, 13 and 14 among the form's controls, while the
// controls inside each of them start again at 0.
TComponentDescription Group(const char* name, const char* caption, TBounds bounds,
                            TDescribedValues more = {}) {
    // The extra properties are passed on as they come. The accounts group uses them for Align as
    // well as TabOrder; its bounds already agree with alBottom, since 420 + 120 = 540 is the
    // form's client height.
    return {.Kind = "TGroupBox", .Name = name, .Caption = caption, .Bounds = bounds, .Properties = more};
}

// Four constant rows for Q_Floating, so no table has to be maintained for them: Codigo is the
// number and descricao the text, as in 2 with 'D+2'. The first select gives the result its column
// names. Adjacent literals are joined with nothing between them, so each line break inside the
// quotes is needed; without it "dual" and "union" would run together. A further choice needs its
// own "union all" before it.
const char* const FloatingSql = "select 0 Codigo, 'D+0' descricao from dual\n"
                                "union all\n"
                                "select 1 Codigo, 'D+1' descricao from dual\n"
                                "union all\n"
                                "select 2 Codigo, 'D+2' descricao from dual\n"
                                "union all\n"
                                "select 3 Codigo, 'D+3' descricao from dual";

// The description is rebuilt to carry its code, so a row with code 99 and description Outros would
// read "99 - Outros", while CODIGO alone stays available as the value. The alias DESCRICAO
// replaces the view's plain column of that name in the result. There is no order by, so the order
// of the rows is left to the database.
const char* const ListaModPgtoSql = "SELECT\n"
                                    "V.CODIGO,\n"
                                    "(V.CODIGO || ' - ' || V.DESCRICAO) AS DESCRICAO\n"
                                    "FROM KARVO_FIN.V_MEIO_PAGAMENTO_NFE V";

} // namespace

// Left column: the row's own settings; right: the card settings; below: the minimum-value group
// (grown by the registered-collection panel) and, at the bottom, the accounts per company.
const TFormDescription EspecieCobrancaDetalheDescription = {
    .Name = "F_Especie_Cobranca_Detalhe",
    .Caption = "Espécie Cobrança Detalhe",
    .ClientWidth = 1000,
    .ClientHeight = 540,
    .Components = {
        {.Kind = "TQuery",
         .Name = "Q_Floating",
         .Properties = {{"DatabaseName", "Data_Base"}, {"SQL", FloatingSql}}},
        {.Kind = "TDataSource", .Name = "DS_Floating", .Properties = {{"DataSet", "Q_Floating"}}},
        {.Kind = "TQuery",
         .Name = "Q_ListaModPgto",
         .Properties = {{"DatabaseName", "Data_Base"}, {"SQL", ListaModPgtoSql}}},
        {.Kind = "TDataSource", .Name = "DS_ListaModPgto", .Properties = {{"DataSet", "Q_ListaModPgto"}}},

        Label("Label1", "Código", 8, 48),
        Label("Label2", "Descrição", 8, 74),
        Edit("DBEdit2", "DESCRICAO", TBounds{166, 70, 370, 21}, "", {{"TabOrder", "1"}}),
        Label("Label3", "Tipo", 8, 102),
        Label("Label4", "Espécie", 8, 134),
        Edit("DBEdit4", "SEQUENCIAL_ESPECIE_TITULO", TBounds{166, 130, 65, 21}, "", {{"TabOrder", "3"}},
             {{"OnExit", "DBEdit4Exit"}, {"OnKeyDown", "DBEdit4KeyDown"}}),
        LookupButton("B_Especie", "B_EspecieClick", 233, 130),
        Label("Label5", "Empenho", 8, 160),
        Edit("DBEdit5", "CODIGO_EMPENHO", TBounds{166, 156, 65, 21}, "", {{"TabOrder", "4"}},
             {{"OnExit", "DBEdit5Exit"}, {"OnKeyDown", "DBEdit5KeyDown"}}),
        LookupButton("b_empenho", "b_empenhoClick", 233, 156),
        Label("Label6", "Floating Fluxo Caixa", 8, 186),
        Label("Label7", "Meio Pagamento SEFAZ", 8, 212),
        Label("Label8", "Descrição Meio Pagamento", 8, 238),
        Edit("dbeDescricaoMeioPagamento", "DESC_MEIO_PAGAMENTO_SEFAZ", TBounds{166, 234, 260, 21}, "",
             {{"TabOrder", "7"}}),
        Edit("edtValorMinimoParcela", "VALOR_MINIMO_PARCELA", TBounds{370, 282, 80, 21}, "",
             {{"TabOrder", "10"}}),
        Label("lblImpressaoVencto", "Impressão Vencimento", 8, 318),

        Group("gbIntegracao", "Integração", TBounds{548, 44, 444, 284}, {{"TabOrder", "12"}}),
        Label("Label12", "Tipo API", 8, 24, "gbIntegracao", 168),
        Edit("edtTipoAPI", "TIPO_INTEGRACAO_API", TBounds{180, 20, 60, 21}, "gbIntegracao",
             {{"TabOrder", "0"}}),
        LookupButton("btnTipoAPI", "", 242, 20, "gbIntegracao"),
        Label("Label13", "CNPJ Credenciadora", 8, 50, "gbIntegracao", 168),
        Label("Label14", "API", 8, 76, "gbIntegracao", 168),
        Edit("edtAPI", "ID_INTEGRACAO_API", TBounds{180, 72, 60, 21}, "gbIntegracao", {{"TabOrder", "1"}}),
        LookupButton("btnAPI", "", 242, 72, "gbIntegracao"),
        Label("Label15", "Acréscimo Pré-Autorização", 8, 102, "gbIntegracao", 168),
        Edit("edtAcrescimoPreAutorizacao", "PREC_ACRESC_PRE_AUTORIZADO", TBounds{180, 98, 60, 21},
             "gbIntegracao", {{"TabOrder", "2"}}),
        Label("Label16", "%", 244, 102, "gbIntegracao", 12),
        {.Kind = "TButton",
         .Name = "btnExcecao",
         .Parent = "gbIntegracao",
         .Caption = "Exceções por Linha de Produto",
         .Bounds = TBounds{180, 124, 196, 23},
         .Properties = {{"TabOrder", "3"}}},
        Label("Label17", "Auto Texto E-mail Nofificação", 8, 158, "gbIntegracao", 168),
        Edit("edtAutoTextoEmailNotificacao", "ID_AUTO_TEXTO_INTEGRACAO", TBounds{180, 154, 60, 21},
             "gbIntegracao", {{"TabOrder", "4"}}),
        LookupButton("btnAutoTextoEmailNotificacao", "", 242, 154, "gbIntegracao"),
        Label("Label18", "Histórico", 8, 184, "gbIntegracao", 168),
        Edit("edtHistoricoTituloCartao", "CODIGO_HISTORICO_CARTAO", TBounds{180, 180, 60, 21}, "gbIntegracao",
             {{"TabOrder", "5"}}),
        LookupButton("btnHistoricoTituloCartao", "", 242, 180, "gbIntegracao"),
        Label("Label19", "Número Máximo de Parcelas", 8, 210, "gbIntegracao", 168),

        Group("GroupBox1", "Parâmetros para Venda sobre o Valor Mínimo", TBounds{8, 348, 984, 52},
              {{"TabOrder", "13"}}),
        Label("Label9", "Valor Mínimo", 8, 24, "GroupBox1", 70),
        Edit("DBEdit7", "VALOR_MINIMO", TBounds{80, 20, 80, 21}, "GroupBox1", {{"TabOrder", "0"}}),
        Label("Label10", "Taxa Adicional", 180, 24, "GroupBox1", 80),
        Edit("DBEdit8", "TAXA_ADICIONAL", TBounds{262, 20, 80, 21}, "GroupBox1", {{"TabOrder", "1"}}),
        {.Kind = "TPanel",
         .Name = "PnlCobrancaSemRegistro",
         .Parent = "GroupBox1",
         .Bounds = TBounds{2, 48, 980, 34},
         .Properties = {{"BevelOuter", "bvNone"}, {"Visible", "False"}, {"TabOrder", "2"}}},
        Label("Label11", "Tipo Cobrança", 6, 10, "PnlCobrancaSemRegistro", 70),
        // The caption of the slip identifier's combo, hidden with it.
        {.Kind = "TLabel",
         .Name = "lblTipoIdentificacaoBoleto",
         .Parent = "PnlCobrancaSemRegistro",
         .Caption = "Tipo Identificação Boleto",
         .Bounds = TBounds{364, 10, 130, 13},
         .Properties = {{"Visible", "False"}}},

        Group("gbContaContabilTitulo", "Conta Contábil Título", TBounds{0, 420, 1000, 120},
              {{"Align", "alBottom"}, {"TabOrder", "14"}}),
        {.Kind = "TcxGrid",
         .Name = "cxGridCCTitulo",
         .Parent = "gbContaContabilTitulo",
         .Bounds = TBounds{8, 18, 700, 94},
         .Properties = {{"TabOrder", "0"}}},
    }};
