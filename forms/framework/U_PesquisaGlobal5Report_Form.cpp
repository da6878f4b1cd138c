// The multi-select lookup as its form resource describes it.
#include "ToolBarDescription.h"
#include "U_PesquisaGlobal5Report.h"

namespace {
// The button comes in by value, so Layout is appended to a copy and joins the properties already
// in its list instead of replacing them; the Enabled of B_Localiza and the Visible of B_Tabela are
// kept.
TComponentDescription Glyph(TComponentDescription button) {
    button.Properties.push_back({"Layout", "blGlyphTop"});
    return button;
}

// Top, width and height are fixed and only left varies. With 8, 104 and 200 the buttons stand 96
// pixels apart, 6 more than their width, and the last ends at 290, short of pnlAtivo at 376. They
// share the parent Panel1, and the VCL treats the radio buttons of one parent as one group, so
// only one call may pass checked as true.
TComponentDescription Radio(const char* name, const char* caption, int left, bool checked = false) {
    TComponentDescription d{.Kind = "TRadioButton",
                            .Name = name,
                            .Parent = "Panel1",
                            .Caption = caption,
                            .Bounds = TBounds{left, 32, 90, 17}};
    // Left out when false, since an unchecked radio button is the VCL default.
    if (checked) d.Properties.push_back({"Checked", "True"});
    return d;
}

// The handler is named by a string, so the compiler won't notice when the method is renamed;
// change both together. Lefts of 8, 36 and 64 leave 3 pixels between the 25-pixel buttons. The
// hint shows because pnlMultiplasSelecao has ShowHint set, which VCL child controls take from
// their parent by default.
TComponentDescription TickButton(const char* name, const char* hint, int left, const char* handler) {
    return {.Kind = "TSpeedButton",
            .Name = name,
            .Parent = "pnlMultiplasSelecao",
            .Hint = hint,
            .Bounds = TBounds{left, 3, 25, 25},
            .Properties = {{"Flat", "True"}},
            .Handlers = {{"OnClick", handler}}};
}

// The properties are taken by value because the function adds the view to them and then moves them
// into the result; the caller's own list stays as it was.
TComponentDescription Column(const std::string& name, TDescribedValues properties) {
    // GridView goes in front of what the caller listed. For grdColunSelecionado that gives
    // GridView, PropertiesClassName, Properties.ValueChecked, Properties.ValueUnchecked, Width, so
    // the class of the editor still precedes the Properties values that belong to it.
    properties.insert(properties.begin(), {"GridView", "cxGrid1DBTableView1"});
    return {.Kind = "TcxGridDBColumn", .Name = name, .Properties = std::move(properties)};
}

// The nine read-only data columns; the first keeps at least 50 pixels.
std::vector<TComponentDescription> DataColumns() {
    std::vector<TComponentDescription> columns;
    // The counter is also the suffix of the name: 2 to 10 makes cxGrid1DBTableView1Column2 up to
    // cxGrid1DBTableView1Column10. Changing either bound changes which component names exist, not
    // just how many columns there are.
    for (int i = 2; i <= 10; ++i) {
        TDescribedValues properties = {{"Options.Editing", "False"}, {"Properties.ReadOnly", "True"}};
        if (i == 2) properties.push_back({"MinWidth", "50"});
        columns.push_back(Column("cxGrid1DBTableView1Column" + std::to_string(i), properties));
    }
    return columns;
}
} // namespace

// The three lists put the tick column first, then the data columns, then the hidden grdAtivo; only
// the tick column is not barred from editing. With CachedUpdates, Query holds edits back instead
// of writing them at once. The heights must add up: Panel1 runs from 37 to 94, the grid's 255
// pixels end at 349, and the bottom panel's 31 reach the client height of 380. B_Localiza starts
// disabled to match the empty Word_Search, whose OnChange names Word_SearchChange. Both check
// boxes in pnlAtivo name B_LocalizaClick, the same handler as the button and F3.
const TFormDescription PesquisaGlobal5ReportDescription = {
    .Name = "F_PesquisaGlobal5Report",
    .Caption = "Pesquisa ",
    .ClientWidth = 526,
    .ClientHeight = 380,
    .Properties = {{"Position", "poScreenCenter"}, {"PopupMenu", "PopupMenu1"}},
    .Handlers = {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}},
    .Components = Components({
        ToolBarPanel(526, 65),
        {
            Glyph(ToolBarButton("B_OK", "&OK", "", 0, 65, {}, {{"OnClick", "B_OKClick"}})),
            Glyph(ToolBarButton("B_Cancela", "&Cancela", "", 65, 65, {}, {{"OnClick", "B_CancelaClick"}})),
            {.Kind = "TToolButton",
             .Name = "ToolButton1",
             .Parent = "ToolBar1",
             .Bounds = TBounds{130, 0, 8, 26},
             .Properties = {{"Style", "tbsDivider"}}},
            Glyph(ToolBarButton("B_Localiza", "&Localizar", "Localiza um registro", 138, 65,
                                {{"Enabled", "False"}}, {{"OnClick", "B_LocalizaClick"}})),
            Glyph(ToolBarButton("B_Tabela", "&Tabela", "", 203, 65, {{"Visible", "False"}})),
            {.Kind = "TPanel",
             .Name = "Panel1",
             .Bounds = TBounds{0, 37, 526, 57},
             .Properties = {{"Align", "alTop"}, {"BevelOuter", "bvNone"}}},
            {.Kind = "TComboBox",
             .Name = "ComboBox1",
             .Parent = "Panel1",
             .Bounds = TBounds{8, 4, 150, 21},
             .Properties = {{"Style", "csDropDownList"}, {"TabOrder", "1"}}},
            {.Kind = "TComboBox",
             .Name = "ComboBox2",
             .Parent = "Panel1",
             .Bounds = TBounds{162, 4, 90, 21},
             .Properties = {{"Style", "csDropDownList"},
                            {"Items", "Iniciado\nFinalizado\nContendo\n=\n<\n<=\n>\n>=\n<>"},
                            {"TabOrder", "2"}}},
            {.Kind = "TEdit",
             .Name = "Word_Search",
             .Parent = "Panel1",
             .Bounds = TBounds{256, 4, 262, 21},
             .Properties = {{"TabOrder", "0"}, {"PopupMenu", "PopupMenu2"}},
             .Handlers = {{"OnChange", "Word_SearchChange"}}},
            Radio("RadioMaiuscula", "&Maiúsculas", 8, true),
            Radio("RadioMinuscula", "Mi&núsculas", 104),
            Radio("RadioIdentico", "&Idêntico", 200),
            {.Kind = "TPanel",
             .Name = "pnlAtivo",
             .Parent = "Panel1",
             .Bounds = TBounds{376, 28, 142, 24},
             .Properties = {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
            {.Kind = "TCheckBox",
             .Name = "chkAtivos",
             .Parent = "pnlAtivo",
             .Caption = "Ativos",
             .Bounds = TBounds{4, 4, 60, 17},
             .Properties = {{"Checked", "True"}},
             .Handlers = {{"OnClick", "B_LocalizaClick"}}},
            {.Kind = "TCheckBox",
             .Name = "chkInativos",
             .Parent = "pnlAtivo",
             .Caption = "Inativos",
             .Bounds = TBounds{70, 4, 65, 17},
             .Handlers = {{"OnClick", "B_LocalizaClick"}}},
            {.Kind = "TPanel",
             .Name = "pnlMultiplasSelecao",
             .Bounds = TBounds{0, 349, 526, 31},
             .Properties = {{"Align", "alBottom"}, {"BevelOuter", "bvNone"}, {"ShowHint", "True"}}},
            TickButton("btnSelecionarTodos", "Selecionar Todos", 8, "SelecionarTodosClick"),
            TickButton("btnDesmarcarTodos", "Desmarcar Todos", 36, "DesmarcarTodosClick"),
            TickButton("btnInverterSelecao", "Inverter Seleção", 64, "InverterSelecaoClick"),
            {.Kind = "TUpdateSQL", .Name = "UpdateSQL1"},
            {.Kind = "TQuery",
             .Name = "Query",
             .Properties =
                 {{"DatabaseName", "Data_Base"}, {"CachedUpdates", "True"}, {"UpdateObject", "UpdateSQL1"}}},
            {.Kind = "TDataSource", .Name = "DataSource1", .Properties = {{"DataSet", "Query"}}},
            {.Kind = "TcxGrid",
             .Name = "cxGrid1",
             .Bounds = TBounds{0, 94, 526, 255},
             .Properties = {{"Align", "alClient"}, {"TabOrder", "3"}}},
            {.Kind = "TcxGridDBTableView",
             .Name = "cxGrid1DBTableView1",
             .Properties = {{"DataController.DataSource", "DataSource1"},
                            {"OptionsView.GroupByBox", "False"},
                            {"OptionsData.Inserting", "False"},
                            {"OptionsData.Deleting", "False"}}},
            {.Kind = "TcxGridLevel",
             .Name = "cxGrid1Level1",
             .Properties = {{"Grid", "cxGrid1"}, {"GridView", "cxGrid1DBTableView1"}}},
            Column("grdColunSelecionado", {{"PropertiesClassName", "TcxCheckBoxProperties"},
                                           {"Properties.ValueChecked", "1"},
                                           {"Properties.ValueUnchecked", "0"},
                                           {"Width", "41"}}),
        },
        DataColumns(),
        {
            Column("grdAtivo", {{"Visible", "False"}, {"Options.Editing", "False"}}),
            {.Kind = "TPopupMenu", .Name = "PopupMenu1"},
            MenuItem("PopupMenu1", "Pesquisar1", "&Localizar", "F3", "B_LocalizaClick"),
            MenuItem("PopupMenu1", "N1", "-"),
            MenuItem("PopupMenu1", "OK1", "OK", "Enter", "B_OKClick"),
            MenuItem("PopupMenu1", "Cancela1", "Cancela", "Esc", "B_CancelaClick"),
            {.Kind = "TPopupMenu", .Name = "PopupMenu2"},
            MenuItem("PopupMenu2", "Localizar1", "Localizar", "Enter", "Localizar1Click"),
        },
    })};
