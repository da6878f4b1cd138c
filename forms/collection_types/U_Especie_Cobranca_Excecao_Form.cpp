/*
 * Holds the SQL and component descriptions behind the exceptions by product line: the query with
 * its update statements, the list form and the editor form. The select joins the exception table
 * to the product lines, so changed rows are kept in a cache and written back by three separate
 * statements on the exception table alone. Columns, levels, data sources and the update object
 * refer to each other by component name. Field names in the columns and edits must match the
 * select's aliases, and the parameters of the statements must match its fields.
 */
#include "U_Especie_Cobranca_Excecao_Form.h"

namespace {

// The exceptions of one collection type; an ID of null or 0 lists those of every type.
const char* const ExcecaoLinhaSql = "SELECT T.*\n"
                                    "FROM (SELECT ECL.ID_ESPECIE_COBRANCA_LINHA,\n"
                                    "ECL.ID_ESPECIE_COBRANCA,\n"
                                    "ECL.SEQUENCIAL_LINHA,\n"
                                    "ECL.PERC_ACRESC_PRE_AUTORIZADO,\n"
                                    "L.CODIGO_LINHA,\n"
                                    "L.DESCRICAO DESCRICAO_LINHA\n"
                                    "FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL, KARVO_VEN.LINHA L\n"
                                    "WHERE ECL.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
                                    "AND ECL.ID_ESPECIE_COBRANCA =\n"
                                    "DECODE(NVL(:ID_ESPECIE_COBRANCA, 0),\n"
                                    "0,\n"
                                    "ECL.ID_ESPECIE_COBRANCA,\n"
                                    ":ID_ESPECIE_COBRANCA)) T";

// In an update object, a parameter with the old_ prefix takes the field's value from before the
// edit, while a plain one takes the current value. If row 12 goes from a surcharge of 2 to 3, the
// statement sets 3 where the stored ID is 12. The ID itself is not among the columns set.
// CODIGO_LINHA and DESCRICAO_LINHA are left out because they belong to the product-line table; a
// change of line is stored through sequencial_linha.
const char* const ExcecaoModifySql = "update karvo_fin.especie_cobranca_linha\n"
                                     "set\n"
                                     "  id_especie_cobranca = :id_especie_cobranca,\n"
                                     "  sequencial_linha = :sequencial_linha,\n"
                                     "  perc_acresc_pre_autorizado = :perc_acresc_pre_autorizado\n"
                                     "where id_especie_cobranca_linha  = :old_id_especie_cobranca_linha";

// The ID comes from the row like the other values, as the statement draws no number of its own. It
// must therefore be in the row before the cached insert is applied, and so must the collection
// type and the line's sequence number. The typed line code is not stored.
const char* const ExcecaoInsertSql =
    "insert into karvo_fin.especie_cobranca_linha\n"
    "  (id_especie_cobranca_linha, id_especie_cobranca, sequencial_linha,\n"
    "   perc_acresc_pre_autorizado)\n"
    "values\n"
    "  (:id_especie_cobranca_linha, :id_especie_cobranca, :sequencial_linha,\n"
    "   :perc_acresc_pre_autorizado)";

// Only the old ID is used, since a deleted row has no new values. The product line itself is not
// touched.
const char* const ExcecaoDeleteSql = "delete from karvo_fin.especie_cobranca_linha\n"
                                     "where id_especie_cobranca_linha = :old_id_especie_cobranca_linha";

// A button of the list's right-hand column. Its glyph is not drawn, so the caption names the action.
TComponentDescription ListButton(const char* name, const char* caption, const char* hint, int top) {
    // The handler name is built from the button's name: b_IncluiExcecao gives
    // "b_IncluiExcecaoClick", so renaming a button also means renaming its method. The std::string
    // is needed because two C strings cannot be added. The column starts at 366, eight pixels
    // after the grid's right edge at 8 + 350 = 358, and ends at 432, eight short of the client
    // width. The tops of 45, 75 and 105 leave five pixels between buttons 25 high.
    return {.Kind = "TSpeedButton",
            .Name = name,
            .Caption = caption,
            .Hint = hint,
            .Bounds = TBounds{366, top, 66, 25},
            .Properties = {{"ShowHint", "True"}},
            .Handlers = {{"OnClick", std::string(name) + "Click"}}};
}

// A column has no bounds or parent; the GridView property ties it to the view by name, so it
// serves only for this one grid.
TComponentDescription Column(const char* name, const char* caption, const char* field,
                             TDescribedValues more) {
    // The three fixed properties come first and the caller's widths after them. The code column
    // gets Width 40 added, while the surcharge column passes an empty list and names no width.
    TDescribedValues properties = {
        {"GridView", "grdExcecaoLinhaProdutoTB"}, {"Caption", caption}, {"DataBinding.FieldName", field}};
    properties.insert(properties.end(), more.begin(), more.end());
    return {.Kind = "TcxGridDBColumn", .Name = name, .Properties = properties};
}

// Takes complete bounds, as the widths differ here: a caption ends at 8 + 158 = 166, six pixels
// before the edit at 172, while the percent sign is only 12 wide.
TComponentDescription Label(const char* name, const char* caption, TBounds bounds) {
    return {.Kind = "TLabel", .Name = name, .Caption = caption, .Bounds = bounds};
}

} // namespace

// Adds to the collection-type editor instead of describing a form, so it has no form name, caption
// or size. The entry for btnExcecao has no Kind because that button is described with the editor's
// other controls; here it only receives its click handler. CachedUpdates and UpdateObject belong
// together: posted rows wait in the cache until they are applied, and Upd_Especie_Excecao_Linha
// supplies the statements. In the query, a type ID of 7 makes DECODE return 7 and keeps only that
// type's rows, while null becomes 0 and compares the column with itself.
const TFormDescription EspecieExcecaoLinhaDescription = {
    .Components = {
        {.Kind = "TUpdateSQL",
         .Name = "Upd_Especie_Excecao_Linha",
         .Properties = {{"ModifySQL", ExcecaoModifySql},
                        {"InsertSQL", ExcecaoInsertSql},
                        {"DeleteSQL", ExcecaoDeleteSql}}},
        {.Kind = "TQuery",
         .Name = "Q_Especie_Excecao_Linha",
         .Properties = {{"DatabaseName", "Data_Base"},
                        {"CachedUpdates", "True"},
                        {"UpdateObject", "Upd_Especie_Excecao_Linha"},
                        {"SQL", ExcecaoLinhaSql}},
         .Handlers = {{"BeforeOpen", "Q_Especie_Excecao_LinhaBeforeOpen"},
                      {"AfterOpen", "Q_Especie_Excecao_LinhaAfterOpen"},
                      {"AfterInsert", "Q_Especie_Excecao_LinhaAfterInsert"},
                      {"BeforePost", "Q_Especie_Excecao_LinhaBeforePost"}}},
        {.Kind = "TDataSource",
         .Name = "DS_Especie_Excecao_Linha",
         .Properties = {{"DataSet", "Q_Especie_Excecao_Linha"}}},
        {.Name = "btnExcecao", .Handlers = {{"OnClick", "btnExcecaoClick"}}},
    }};

// The list: the grid on the left, the three buttons on the right; New of the base is not offered.
const TFormDescription EspecieCobrancaExcecaoDescription = {
    .Name = "F_Especie_Cobranca_Excecao",
    .Caption = "Exceções por Linha de Produto",
    .ClientWidth = 440,
    .ClientHeight = 260,
    .Handlers = {{"OnCreate", "FormCreate"}, {"OnDestroy", "FormDestroy"}},
    .Components = {
        {.Name = "B_Novo", .Properties = {{"Visible", "False"}, {"Enabled", "False"}}},
        {.Name = "B_Grava", .Handlers = {{"OnClick", "B_GravaClick"}}},
        {.Kind = "TcxGrid", .Name = "grdExcecaoLinhaProduto", .Bounds = TBounds{8, 45, 350, 207}},
        {.Kind = "TcxGridDBTableView",
         .Name = "grdExcecaoLinhaProdutoTB",
         .Properties = {{"OptionsView.GroupByBox", "False"},
                        {"OptionsView.ColumnAutoWidth", "True"},
                        {"OptionsData.Editing", "False"},
                        {"OptionsData.Inserting", "False"},
                        {"OptionsData.Deleting", "False"}}},
        {.Kind = "TcxGridLevel",
         .Name = "grdExcecaoLinhaProdutoLevel1",
         .Properties = {{"Grid", "grdExcecaoLinhaProduto"}, {"GridView", "grdExcecaoLinhaProdutoTB"}}},
        Column("grdExcecaoLinhaProdutoTBCODIGO_LINHA", "Código", "CODIGO_LINHA", {{"Width", "40"}}),
        Column("grdExcecaoLinhaProdutoTBDESCRICAO_LINHA", "Linha", "DESCRICAO_LINHA",
               {{"MinWidth", "70"}, {"Width", "90"}}),
        Column("grdExcecaoLinhaProdutoTBPERC_ACRESC_PRE_AUTORIZADO", "Acréscimo%",
               "PERC_ACRESC_PRE_AUTORIZADO", {}),
        ListButton("b_IncluiExcecao", "Incluir", "Incluir Exceção", 45),
        ListButton("b_AlteraExcecao", "Alterar", "Alterar  Exceção", 75),
        ListButton("b_ExcluiExcecao", "Excluir", "Excluir  Exceção", 105),
    }};

// The editor: the product line (fixed once stored) and its surcharge.
const TFormDescription EspecieCobrancaExcecaoDetalheDescription = {
    .Name = "F_Especie_Cobranca_Excecao_Detalhe",
    .Caption = "Detalhes das Exceções por Linha",
    .ClientWidth = 452,
    .ClientHeight = 120,
    .Components = {
        Label("Label1", "Linha Produto", TBounds{8, 54, 158, 13}),
        {.Kind = "TDBEdit",
         .Name = "edtLinhaProduto",
         .Bounds = TBounds{172, 50, 60, 21},
         .Properties = {{"DataField", "CODIGO_LINHA"}, {"TabOrder", "0"}},
         .Handlers = {{"OnExit", "edtLinhaProdutoExit"}, {"OnKeyDown", "edtLinhaProdutoKeyDown"}}},
        {.Kind = "TSpeedButton",
         .Name = "B_Linha",
         .Caption = "...",
         .Hint = "Pesquisa (F3)",
         .Bounds = TBounds{234, 50, 23, 21},
         .Handlers = {{"OnClick", "B_LinhaClick"}}},
        Label("Label2", "Acréscimo Pré-Autorização", TBounds{8, 84, 158, 13}),
        {.Kind = "TDBEdit",
         .Name = "edtAcrescimoPreAutorizacao",
         .Bounds = TBounds{172, 80, 60, 21},
         .Properties = {{"DataField", "PERC_ACRESC_PRE_AUTORIZADO"}, {"TabOrder", "1"}}},
        Label("Label3", "%", TBounds{236, 84, 12, 13}),
    }};
