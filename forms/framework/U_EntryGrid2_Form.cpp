// The browse base as its form resource describes it.
#include "ToolBarDescription.h"
#include "U_EntryGrid2.h"

namespace {
// Builds a toolbar button with the navy bold font of this screen. An empty handler leaves OnClick
// unbound, as for B_Novo, whose action a descendant must attach. Enabled is written only when the
// button starts disabled; otherwise the component's default holds.
TComponentDescription Button(const char* name, const char* caption, const char* hint, int left,
                             const char* handler, bool enabled = true) {
    TDescribedValues properties = {{"Font.Color", "clNavy"}, {"Font.Style", "[fsBold]"}};
    if (!enabled) properties.push_back({"Enabled", "False"});
    TDescribedValues handlers;
    if (*handler) handlers.push_back({"OnClick", handler});
    return ToolBarButton(name, caption, hint, left, 67, properties, handlers);
}

// A separator 8 wide, which the next button's left has to allow for: B_Exclui at 134 plus 67 puts
// the divider at 201, and 201 plus 8 puts B_Filtro at 209. Likewise 343 plus 8 gives 351 for
// B_Sair.
TComponentDescription Divider(const char* name, int left) {
    return {.Kind = "TToolButton",
            .Name = name,
            .Parent = "ToolBar1",
            .Bounds = TBounds{left, 0, 8, 26},
            .Properties = {{"Style", "tbsDivider"}}};
}
} // namespace

// Positions are absolute, so inserting a button means moving the lefts of all that follow.
// KeyPreview is needed for FormKeyPress to receive keys while a control has the focus. Each menu
// shortcut reaches its button through the matching "...1Click" handler, and Permisses1 has no
// handler here. FormCreate has to run before FormShow, since a descendant sets its main query
// there and FormShow raises without one.
const TFormDescription EntryGrid2Description = {
    .Name = "F_EntryGrid2",
    .ClientWidth = 630,
    .ClientHeight = 341,
    .Properties = {{"Position", "poScreenCenter"},
                   {"KeyPreview", "True"},
                   {"Font.Name", "MS Sans Serif"},
                   {"Font.Height", "-11"},
                   {"PopupMenu", "PopupMenu1"}},
    .Handlers = {{"OnCreate", "FormCreate"},
                 {"OnShow", "FormShow"},
                 {"OnDestroy", "FormDestroy"},
                 {"OnKeyPress", "FormKeyPress"}},
    .Components = Components({
        ToolBarPanel(630, 67),
        {
            Button("B_Novo", "&Novo", "Cria um novo registro", 0, ""), // the descendant's New
            Button("B_Altera", "&Altera", "Altera o registro corrente", 67, "B_AlteraClick"),
            Button("B_Exclui", "&Exclui", "Exclui o registro corrente", 134, "B_ExcluiClick"),
            Divider("ToolButton5", 201),
            Button("B_Filtro", "&Filtro", "Filtra os dados", 209, "B_FiltroClick"),
            // Print stays off until a descendant has a grid to list.
            Button("B_Print", "&Imprime", "Imprime relatório de conferência", 276, "B_PrintClick", false),
            Divider("ToolButton6", 343),
            Button("B_Sair", "&Sair", "Fechar a tela", 351, "B_SairClick"),
            {.Kind = "TPopupMenu", .Name = "PopupMenu1"},
            MenuItem("PopupMenu1", "Novo1", "&Novo", "Ins", "Novo1Click"),
            MenuItem("PopupMenu1", "Altera1", "&Altera", "Alt+Enter", "Altera1Click"),
            MenuItem("PopupMenu1", "Exclui1", "&Exclui", "Ctrl+Del", "Exclui1Click"),
            MenuItem("PopupMenu1", "N1", "-"),
            MenuItem("PopupMenu1", "Filtro1", "&Filtro", "Ctrl+F", "Filtro1Click"),
            MenuItem("PopupMenu1", "Imprime1", "&Imprime", "Ctrl+P", "Imprime1Click"),
            MenuItem("PopupMenu1", "N2", "-"),
            MenuItem("PopupMenu1", "Sair1", "&Sair", "Alt+F4", "Sair1Click"),
            MenuItem("PopupMenu1", "N3", "-"),
            MenuItem("PopupMenu1", "Permisses1", "Permissões"),
        },
    })};
