/*
 * Describes the grid of a type's accounts per company as data, from the database up to the screen.
 * One query lists the rows for the type given in its parameter, a data source passes them to the
 * grid view, and edits are held as cached updates until they are applied through the three
 * statements of the update object. Components, fields and event handlers are tied together by name
 * in strings, so renaming one means changing each string that mentions it. Two small helpers build
 * the columns and the buttons, which differ in a few values.
 */
#include "U_Especie_Cobranca_Detalhe_Form.h"

namespace {

// Outer joins: every stored row of the type is listed, one without its company or account too, so
// that it can be completed or deleted.
const char* const ContaContabilTituloSql = "SELECT CT.ID_ESPECIE_COBRANCA_CT_CARTAO\n"
                                           ",CT.ID_ESPECIE_COBRANCA\n"
                                           ",CT.CODIGO_EMPRESA\n"
                                           ",E.RAZAO_SOCIAL\n"
                                           ",CT.CODIGO_CONTA_CONTABIL\n"
                                           ",CC.CONTA\n"
                                           ",CC.DESCRICAO\n"
                                           "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO CT\n"
                                           ",KARVO_FIS.EMPRESA E\n"
                                           ",KARVO_FIS.CONTA_CONTABIL CC\n"
                                           "WHERE CT.ID_ESPECIE_COBRANCA   = :ID_ESPECIE_COBRANCA\n"
                                           "AND CT.CODIGO_EMPRESA        = E.CODIGO_EMPRESA(+)\n"
                                           "AND CT.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL(+)\n"
                                           "ORDER BY CT.CODIGO_EMPRESA ASC";

// The listing is a join, so writing goes through explicit statements. Parameters take the values
// of the fields with the same names; RAZAO_SOCIAL, CONTA and DESCRICAO belong to the joined tables
// and are not stored here. The statement generates no key: the row must carry one before the
// insert is applied.
const char* const InsertSql = "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO\n"
                              "(ID_ESPECIE_COBRANCA_CT_CARTAO, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA,\n"
                              " CODIGO_CONTA_CONTABIL)\n"
                              "VALUES\n"
                              "(:ID_ESPECIE_COBRANCA_CT_CARTAO, :ID_ESPECIE_COBRANCA, :CODIGO_EMPRESA,\n"
                              " :CODIGO_CONTA_CONTABIL)";

// The row is found by the key's current value, not by its OLD_ value, so an edit must leave the
// key as it was read. The SET of the key then writes back the same number.
const char* const ModifySql = "UPDATE KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO\n"
                              "SET ID_ESPECIE_COBRANCA_CT_CARTAO = :ID_ESPECIE_COBRANCA_CT_CARTAO,\n"
                              "    ID_ESPECIE_COBRANCA           = :ID_ESPECIE_COBRANCA,\n"
                              "    CODIGO_EMPRESA                = :CODIGO_EMPRESA,\n"
                              "    CODIGO_CONTA_CONTABIL         = :CODIGO_CONTA_CONTABIL\n"
                              "WHERE ID_ESPECIE_COBRANCA_CT_CARTAO  = :ID_ESPECIE_COBRANCA_CT_CARTAO";

// The OLD_ prefix makes the update object pass the value the field had when the row was read,
// which identifies the stored row whatever was changed in the cache since.
const char* const DeleteSql = "DELETE\n"
                              "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO\n"
                              "WHERE ID_ESPECIE_COBRANCA_CT_CARTAO = :OLD_ID_ESPECIE_COBRANCA_CT_CARTAO";

// The view, its columns and the grid level all refer to this one name; a column given another name
// would not belong to this view.
const char* const View = "cxGridCCTituloLevel1ContaContTitulo";

// Builds one column of the view. With `ellipsis` the cell is a button editor, used for the company
// and account codes; without it the cell is plain text, used for the names that the join brings
// in.
TComponentDescription Column(const char* name, const char* caption, const char* field, int width,
                             bool ellipsis) {
    // Property values are given as text, so a width of 65 is passed as "65".
    TDescribedValues properties = {
        {"GridView", View},
        {"Caption", caption},
        {"DataBinding.FieldName", field},
        {"Width", std::to_string(width)},
        {"PropertiesClassName", ellipsis ? "TcxButtonEditProperties" : "TcxTextEditProperties"}};
    // The joined names follow from the codes and have no place in the update statements, so typing
    // in them is blocked. Button cells stay editable, which lets a code be typed as well as looked
    // up.
    if (!ellipsis) properties.push_back({"Properties.ReadOnly", "True"});
    return {.Kind = "TcxGridDBColumn", .Name = name, .Properties = properties};
}

// Builds one button of the column beside the grid. Only the top varies in position: with a height
// of 25, tops of 18 and 48 leave a gap of 5 between the two (48 - 43).
TComponentDescription Button(const char* name, const char* caption, const char* hint, int top,
                             const char* handler) {
    // The hint text appears only because ShowHint is set too. The handler is passed by name and
    // must match the form's method.
    return {.Kind = "TSpeedButton",
            .Name = name,
            .Parent = "gbContaContabilTitulo",
            .Caption = caption,
            .Hint = hint,
            .Bounds = TBounds{716, top, 80, 25},
            .Properties = {{"ShowHint", "True"}},
            .Handlers = {{"OnClick", handler}}};
}

} // namespace

// Rows are added and removed only with the two buttons; cells are filled through the lookups.
const TFormDescription EspecieCobrancaContaContabilDescription = {
    .Components = {
        {.Kind = "TUpdateSQL",
         .Name = "Upd_Conta_Contabil_Titulo",
         .Properties = {{"ModifySQL", ModifySql}, {"InsertSQL", InsertSql}, {"DeleteSQL", DeleteSql}}},
        {.Kind = "TQuery",
         .Name = "Q_Conta_Contabil_Titulo",
         .Properties = {{"DatabaseName", "Data_Base"},
                        {"CachedUpdates", "True"},
                        {"UpdateObject", "Upd_Conta_Contabil_Titulo"},
                        {"SQL", ContaContabilTituloSql}},
         .Handlers = {{"BeforeOpen", "Q_Conta_Contabil_TituloBeforeOpen"},
                      {"AfterInsert", "Q_Conta_Contabil_TituloAfterInsert"},
                      {"BeforePost", "Q_Conta_Contabil_TituloBeforePost"},
                      {"AfterPost", "Q_Conta_Contabil_TituloAfterPost"},
                      {"AfterDelete", "Q_Conta_Contabil_TituloAfterDelete"}}},
        {.Kind = "TDataSource",
         .Name = "DS_Conta_Contabil_Titulo",
         .Properties = {{"DataSet", "Q_Conta_Contabil_Titulo"}}},
        {.Kind = "TcxGridDBTableView",
         .Name = View,
         .Properties = {{"DataController.DataSource", "DS_Conta_Contabil_Titulo"},
                        {"OptionsData.Inserting", "False"},
                        {"OptionsData.Deleting", "False"},
                        {"OptionsSelection.MultiSelect", "True"},
                        {"OptionsView.GroupByBox", "False"}}},
        Column("cxGridCCTituloLevel1ContaContTituloEmpresa", "Empresa", "CODIGO_EMPRESA", 65, true),
        Column("cxGridCCTituloLevel1ContaContTituloRazaoSocial", "Razão Social", "RAZAO_SOCIAL", 253, false),
        Column("cxGridCCTituloLevel1ContaContTituloContaContabil", "Conta Contábil", "CONTA", 86, true),
        Column("cxGridCCTituloLevel1ContaContTituloDescricao", "Descrição", "DESCRICAO", 181, false),
        {.Kind = "TcxGridLevel",
         .Name = "cxGridCCTituloLevel1",
         .Properties = {{"Grid", "cxGridCCTitulo"}, {"GridView", View}}},
        Button("B_Adiciona", "Adiciona", "Inserir Conta Contábil Título", 18, "B_AdicionaClick"),
        Button("B_Exclui", "Exclui", "Excluir Conta Contábil Título", 48, "B_ExcluiClick"),
    }};
