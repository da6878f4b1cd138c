// The detail base as its form resource describes it.
#include "ToolBarDescription.h"
#include "U_DetailGrid2.h"

namespace {
// The click handler's name is built from the component's name, so "B_Novo" is bound to
// "B_NovoClick". Renaming a button here therefore also changes the handler name that the form has
// to supply.
TComponentDescription Button(const char* name, const char* caption, const char* hint, int left) {
    return ToolBarButton(name, caption, hint, left, 76, {}, {{"OnClick", std::string(name) + "Click"}});
}
} // namespace

// The lefts 0, 76 and 152 step by the same 76 that Button passes on, so a new button continues at
// 228. KeyPreview lets FormKeyPress see a key before the focused control does. The entries of
// PopupMenu2 carry shortcuts but no handler, so they do nothing until a descendant binds them.
// "Ins" occurs in both menus, and only PopupMenu1 is attached to the form itself.
const TFormDescription DetailGrid2Description = {
    .Name = "F_DetailGrid2",
    .ClientWidth = 535,
    .ClientHeight = 245,
    .Properties = {{"BorderIcons", "[biSystemMenu, biMinimize]"},
                   {"Position", "poScreenCenter"},
                   {"KeyPreview", "True"},
                   {"Font.Name", "MS Sans Serif"},
                   {"Font.Height", "-11"},
                   {"PopupMenu", "PopupMenu1"}},
    .Handlers = {{"OnCreate", "FormCreate"},
                 {"OnShow", "FormShow"},
                 {"OnActivate", "FormActivate"},
                 {"OnClose", "FormClose"},
                 {"OnKeyPress", "FormKeyPress"}},
    .Components = Components({
        ToolBarPanel(535, 76),
        {
            Button("B_Novo", "&Novo", "Grava e insere um novo registro", 0),
            Button("B_Grava", "&Grava", "Grava e fecha a tela", 76),
            Button("B_Sair", "&Sair", "Fechar a tela", 152),
            {.Kind = "TPopupMenu", .Name = "PopupMenu1"},
            MenuItem("PopupMenu1", "Novo1", "&Novo", "Ins", "Novo1Click"),
            MenuItem("PopupMenu1", "Grava1", "&Grava", "Ctrl+S", "Grava1Click"),
            MenuItem("PopupMenu1", "N1", "-"),
            MenuItem("PopupMenu1", "Sair1", "&Sair", "Esc", "Sair1Click"),
            // For a descendant's child grid.
            {.Kind = "TPopupMenu", .Name = "PopupMenu2"},
            MenuItem("PopupMenu2", "Adiciona1", "&Adiciona", "Ins"),
            MenuItem("PopupMenu2", "Modifica1", "&Modifica", "Alt+Enter"),
            MenuItem("PopupMenu2", "Exclui1", "&Exclui", "Ctrl+Del"),
        },
    })};
