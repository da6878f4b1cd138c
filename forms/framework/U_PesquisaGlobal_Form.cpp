// The three lookup dialogs as their form resources describe them.
#include "ToolBarDescription.h"
#include "U_PesquisaGlobal.h"

namespace {
// One entry per line. Predicado in U_PesquisaGlobal_Sql.cpp knows the three words by exactly this
// spelling and puts any other operator into the statement as it stands, so the words must stay the
// same in both places.
const char* const kOperadores2 = "Contendo\nIniciado\nFinalizado\n=\n<\n<=\n>\n>=\n<>";
// The same nine entries with Iniciado first. Index 0 is therefore Contendo in one dialog and
// Iniciado in another, so code that selects an operator should go by its text, not its position.
const char* const kOperadores5 = "Iniciado\nFinalizado\nContendo\n=\n<\n<=\n>\n>=\n<>";

// The 8 pixels fill the gap after two 65-pixel buttons: left is 130, and the next button starts at
// 138.
TComponentDescription Separator(const char* name, const char* style, int left) {
    return {.Kind = "TToolButton",
            .Name = name,
            .Parent = "ToolBar1",
            .Bounds = TBounds{left, 0, 8, 26},
            .Properties = {{"Style", style}}};
}

// OK, Cancel, a separator and the hidden table button, as the first two variants have them.
std::vector<TComponentDescription> ToolBarButtons() {
    return {ToolBarButton("B_OK", "&OK", "", 0, 65, {}, {{"OnClick", "B_OKClick"}}),
            ToolBarButton("B_Cancela", "&Cancela", "", 65, 65, {}, {{"OnClick", "B_CancelaClick"}}),
            Separator("ToolButton1", "tbsSeparator", 130),
            ToolBarButton("B_Tabela", "&Tabela", "", 138, 65, {{"Visible", "False"}})};
}

// Full bounds are taken because the first dialog uses the panel's upper row and widths of 75, 85
// and 95, while the others use a row at 32 with equal widths. Within Panel1 the buttons form one
// VCL group, so each dialog passes checked for just one.
TComponentDescription RadioButton(const char* name, const char* caption, TBounds bounds, bool checked = false,
                                  const char* hint = "") {
    TComponentDescription d{
        .Kind = "TRadioButton", .Name = name, .Parent = "Panel1", .Caption = caption, .Bounds = bounds};
    // An empty hint leaves the field at its default. The pointer is read, so it must not be null.
    if (*hint) d.Hint = hint;
    if (checked) d.Properties.push_back({"Checked", "True"});
    return d;
}

// The search panel under the toolbar; Enter anywhere on it searches when it carries PopupMenu2.
TComponentDescription SearchPanel(int width, bool enterSearches) {
    // Top 37 plus height 57 gives 94, the top passed to Grid in each dialog; change one and the
    // other must follow. ShowHint here also lets the radio buttons show their hints, as VCL
    // children take it from the parent by default.
    TComponentDescription d{
        .Kind = "TPanel",
        .Name = "Panel1",
        .Bounds = TBounds{0, 37, width, 57},
        .Properties = {{"Align", "alTop"}, {"BevelOuter", "bvNone"}, {"ShowHint", "True"}}};
    // The VCL looks for a shortcut in the focused control's popup menu and then in those of its
    // parents, so a menu on the panel covers the controls inside it. PesquisaGlobal5 passes false
    // and sets the menu on Word_Search alone, so there Enter reaches it from the edit only.
    if (enterSearches) d.Properties.push_back({"PopupMenu", "PopupMenu2"});
    return d;
}

TComponentDescription Combo(const char* name, TBounds bounds, const char* items, int tabOrder) {
    TComponentDescription d{
        .Kind = "TComboBox",
        .Name = name,
        .Parent = "Panel1",
        .Bounds = bounds,
        .Properties = {{"Style", "csDropDownList"}, {"TabOrder", std::to_string(tabOrder)}}};
    if (*items) d.Properties.push_back({"Items", items});
    return d;
}

// The list under the search panel with its popup menu, over Query.
std::vector<TComponentDescription> Grid(int top, int width, int height, const char* searchCaption,
                                        const char* searchHandler) {
    // Enter means OK in PopupMenu1 but a search in PopupMenu2; which one applies depends on the
    // control that has the focus. The height passed in is the client height less 94, as in 336 -
    // 94 = 242, so the grid ends at the form's lower edge. A double click names the same handler
    // as the OK button.
    return {
        {.Kind = "TDBGrid",
         .Name = "DBGrid1",
         .Bounds = TBounds{0, top, width, height},
         .Properties = {{"Align", "alClient"},
                        {"ReadOnly", "True"},
                        {"DataSource", "DataSource1"},
                        {"PopupMenu", "PopupMenu1"},
                        {"TabOrder", "1"}},
         .Handlers = {{"OnDblClick", "B_OKClick"}, {"OnTitleClick", "DBGrid1TitleClick"}}},
        {.Kind = "TPopupMenu", .Name = "PopupMenu1"},
        MenuItem("PopupMenu1", "Pesquisar1", searchCaption, "F3", searchHandler),
        MenuItem("PopupMenu1", "N1", "-"),
        MenuItem("PopupMenu1", "OK1", "OK", "Enter", "B_OKClick"),
        MenuItem("PopupMenu1", "Cancela1", "Cancela", "Esc", "B_CancelaClick"),
        {.Kind = "TQuery", .Name = "Query", .Properties = {{"DatabaseName", "Data_Base"}}},
        {.Kind = "TDataSource", .Name = "DataSource1", .Properties = {{"DataSet", "Query"}}},
    };
}

// Must stay above PesquisaGlobalDescription: objects built at run time in one source file are
// initialised in the order of their definitions, and that description copies this list.
const TDescribedValues kDialog = {{"Position", "poScreenCenter"}};
} // namespace

// With no column or operator list, the three radio buttons choose how the word is matched:
// anywhere, at the start or at the end. Enter and the button name different methods,
// Pesquisar2Click and B_PesquisaClick.
const TFormDescription PesquisaGlobalDescription = {
    .Name = "F_PesquisaGlobal",
    .Caption = "Pesquisa ",
    .ClientWidth = 426,
    .ClientHeight = 336,
    .Properties = kDialog,
    .Handlers = {{"OnShow", "FormShow"}},
    .Components = Components({
        ToolBarPanel(426, 65),
        ToolBarButtons(),
        {
            SearchPanel(426, true),
            {.Kind = "TLabel",
             .Name = "Label1",
             .Parent = "Panel1",
             .Caption = "Modo de Pesquisa:",
             .Bounds = TBounds{8, 6, 90, 13}},
            RadioButton("RadioButton1", "Conteúdo", {104, 4, 75, 17}, true,
                        "Considera o conteúdo do campo para executar a pesquisa"),
            RadioButton("RadioButton2", "Iniciado por", {184, 4, 85, 17}, false,
                        "Considera o início do campo para executar a pesquisa"),
            RadioButton("RadioButton3", "Finalizado por", {274, 4, 95, 17}, false,
                        "Considera o final do campo para executar a pesquisa"),
            {.Kind = "TEdit",
             .Name = "Word_Search",
             .Parent = "Panel1",
             .Caption = "%",
             .Bounds = TBounds{8, 28, 313, 21},
             .Properties = {{"TabOrder", "0"}}},
            {.Kind = "TSpeedButton",
             .Name = "B_Pesquisa",
             .Parent = "Panel1",
             .Caption = "&Pesquisar",
             .Bounds = TBounds{328, 27, 90, 23},
             .Handlers = {{"OnClick", "B_PesquisaClick"}}},
            {.Kind = "TPopupMenu", .Name = "PopupMenu2"},
            MenuItem("PopupMenu2", "Pesquisar2", "&Localizar", "Enter", "Pesquisar2Click"),
        },
        Grid(94, 426, 242, "&Pesquisar", "B_PesquisaClick"),
    })};

// The operator comes from ComboBox2, and the radio buttons pick the letter case, upper case at
// first. Tab order follows the reading order, 0 and 1 for the lists and 2 for the word.
const TFormDescription PesquisaGlobal2Description = {
    .Name = "F_PesquisaGlobal2",
    .Caption = "Pesquisa ",
    .ClientWidth = 705,
    .ClientHeight = 440,
    .Properties = {{"Position", "poScreenCenter"}, {"KeyPreview", "True"}},
    .Handlers = {{"OnShow", "FormShow"}},
    .Components = Components({
        ToolBarPanel(705, 65),
        ToolBarButtons(),
        {
            SearchPanel(705, true),
            Combo("ComboBox1", {8, 4, 180, 21}, "", 0),
            Combo("ComboBox2", {192, 4, 100, 21}, kOperadores2, 1),
            {.Kind = "TEdit",
             .Name = "Word_Search",
             .Parent = "Panel1",
             .Bounds = TBounds{296, 4, 300, 21},
             .Properties = {{"TabOrder", "2"}}},
            {.Kind = "TSpeedButton",
             .Name = "B_Pesquisa",
             .Parent = "Panel1",
             .Caption = "&Pesquisar",
             .Bounds = TBounds{600, 3, 97, 23},
             .Handlers = {{"OnClick", "B_PesquisaClick"}}},
            RadioButton("RadioMinuscula", "Mi&núsculas", {8, 32, 90, 17}),
            RadioButton("RadioMaiuscula", "&Maiúsculas", {104, 32, 90, 17}, true),
            RadioButton("RadioIdentico", "&Idêntico", {200, 32, 90, 17}),
            {.Kind = "TPopupMenu", .Name = "PopupMenu2"},
            MenuItem("PopupMenu2", "Localizar1", "&Localizar", "Enter", "Localizar1Click"),
        },
        Grid(94, 705, 346, "&Pesquisar", "B_PesquisaClick"),
    })};

namespace {
TComponentDescription GlyphAbove(TComponentDescription button) {
    button.Properties.push_back({"Layout", "blGlyphTop"});
    return button;
}
} // namespace

// Word_Search has tab order 0, ahead of both lists, and B_Localiza starts disabled. The last list
// names Query a second time, after Grid has given its kind and database, and carries just the
// AfterOpen handler, which the other two dialogs don't have.
const TFormDescription PesquisaGlobal5Description = {
    .Name = "F_PesquisaGlobal5",
    .Caption = "Pesquisa ",
    .ClientWidth = 540,
    .ClientHeight = 438,
    .Handlers = {{"OnShow", "FormShow"}},
    .Components = Components({
        ToolBarPanel(540, 65),
        {
            GlyphAbove(ToolBarButton("B_OK", "&OK", "", 0, 65, {}, {{"OnClick", "B_OKClick"}})),
            GlyphAbove(
                ToolBarButton("B_Cancela", "&Cancela", "", 65, 65, {}, {{"OnClick", "B_CancelaClick"}})),
            Separator("ToolButton1", "tbsDivider", 130),
            GlyphAbove(ToolBarButton("B_Localiza", "&Localizar", "Localiza um registro", 138, 65,
                                     {{"Enabled", "False"}}, {{"OnClick", "B_LocalizaClick"}})),
            GlyphAbove(ToolBarButton("B_Tabela", "&Tabela", "", 203, 65, {{"Visible", "False"}})),
            SearchPanel(540, false),
            Combo("ComboBox1", {8, 4, 150, 21}, "", 1),
            Combo("ComboBox2", {162, 4, 90, 21}, kOperadores5, 2),
            {.Kind = "TEdit",
             .Name = "Word_Search",
             .Parent = "Panel1",
             .Bounds = TBounds{256, 4, 276, 21},
             .Properties = {{"TabOrder", "0"}, {"PopupMenu", "PopupMenu2"}},
             .Handlers = {{"OnChange", "Word_SearchChange"}}},
            RadioButton("RadioMaiuscula", "&Maiúsculas", {8, 32, 90, 17}, true),
            RadioButton("RadioMinuscula", "Mi&núsculas", {104, 32, 90, 17}),
            RadioButton("RadioIdentico", "&Idêntico", {200, 32, 90, 17}),
            {.Kind = "TPopupMenu", .Name = "PopupMenu2"},
            MenuItem("PopupMenu2", "Localizar1", "Localizar", "Enter", "Localizar1Click"),
        },
        Grid(94, 540, 344, "&Localizar", "B_LocalizaClick"),
        {{.Name = "Query", .Handlers = {{"AfterOpen", "QueryAfterOpen"}}}},
    })};
