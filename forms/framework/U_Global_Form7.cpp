#include "U_Global_Form7.h"
#include "EnterKey.h"
#include "ToolBarDescription.h"
#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "vcl/Bevel.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"
#include <algorithm>

const TFormDescription Global_Form7Description = {
    .Name = "CF_Global_Form7",
    .Caption = "<Inserir um Título>",
    .ClientWidth = 615,
    .ClientHeight = 335,
    .Properties = {{"BorderStyle", "bsSingle"},
                   {"Position", "poScreenCenter"},
                   {"KeyPreview", "True"},
                   {"Font.Name", "MS Sans Serif"},
                   {"Font.Height", "-11"},
                   {"Font.Color", "clBlack"}},
    .Handlers = {{"OnKeyPress", "FormKeyPress"}},
    .Components = Components({
        ToolBarPanel(615, 70),
        {
            {.Kind = "TToolButton",
             .Name = "Template_Separator1",
             .Parent = "ToolBar1",
             .Bounds = TBounds{0, 0, 4, 26},
             .Properties = {{"Style", "tbsSeparator"}}},
            {.Kind = "TPanel",
             .Name = "Panel_Separator_1",
             .Parent = "ToolBar1",
             .Bounds = TBounds{4, 0, 1, 26},
             .Properties = {{"Color", "clWhite"}, {"BevelOuter", "bvNone"}}},
        },
    })};

namespace {
TComponentDescription Button(const char* name, const char* caption, const char* hint, int left,
                             const char* handler) {
    TDescribedValues handlers;
    if (*handler) handlers.push_back({"OnClick", handler});
    return ToolBarButton(name, caption, hint, left, 65, {{"Layout", "blGlyphTop"}}, handlers);
}
} // namespace

const TFormDescription DetailGrid7Description = {
    .Name = "CF_DetailGrid7",
    .Caption = "CF_DetailGrid7",
    .ClientWidth = 624,
    .ClientHeight = 379,
    .Properties = {{"BorderIcons", "[biSystemMenu, biMinimize]"}, {"PopupMenu", "Detail_PopupMenu"}},
    .Components = {
        Button("B_Novo", "&Novo", "Gravar e inserir um registro", 5, "B_NovoClick"),
        Button("B_Grava", "&Grava", "Gravar e fechar a tela", 70, ""), // the descendant's Save
        {.Kind = "TToolButton",
         .Name = "Template_Separator2",
         .Parent = "ToolBar1",
         .Bounds = TBounds{135, 0, 8, 26},
         .Properties = {{"Style", "tbsSeparator"}}},
        Button("B_Sair", "&Sair", "Fechar a janela", 143, "B_SairClick"),
        {.Kind = "TPopupMenu", .Name = "Detail_PopupMenu"},
        MenuItem("Detail_PopupMenu", "Novo1", "&Novo", "Ins", "B_Novo2Click"),
        MenuItem("Detail_PopupMenu", "Grava1", "&Grava", "Ctrl+S", "B_Grava2Click"),
        MenuItem("Detail_PopupMenu", "N1", "-"),
        MenuItem("Detail_PopupMenu", "Sair1", "&Sair", "Ctrl+F4"),
        // For a child grid.
        {.Kind = "TPopupMenu", .Name = "Child_PopupMenu"},
        MenuItem("Child_PopupMenu", "Adiciona1", "&Adiciona", "Ctrl+Ins"),
        MenuItem("Child_PopupMenu", "Modifica1", "&Modifica", "Ctrl+Enter"),
        MenuItem("Child_PopupMenu", "Exclui1", "&Exclui", "Ctrl+Del"),
    }};

TCF_Global_Form7::TCF_Global_Form7(TComponent* owner) : TForm(owner) {
    BuildForm(*this, Global_Form7Description, Handlers());
    Panel_ToolBar = DescribedComponent<TPanel>(*this, "Panel_ToolBar");
    Panel_TopToolBar = DescribedComponent<TPanel>(*this, "Panel_TopToolBar");
    Panel_Separator_1 = DescribedComponent<TPanel>(*this, "Panel_Separator_1");
    Bevel_Panel = DescribedComponent<TBevel>(*this, "Bevel_Panel");
    ToolBar1 = DescribedComponent<TToolBar>(*this, "ToolBar1");
    Template_Separator1 = DescribedComponent<TToolButton>(*this, "Template_Separator1");
}

THandlerTable TCF_Global_Form7::Handlers() {
    return {{"FormKeyPress", TKeyPressEvent([this](TObject* s, TKeyChar& k) { FormKeyPress(s, k); })}};
}

void TCF_Global_Form7::FormKeyPress(TObject*, TKeyChar& key) {
    EnterMovesOn(this, key, false);
}

void TCF_Global_Form7::SetFlagField(TDataSet* DataSet, const std::vector<std::string>& Field,
                                    TProviderFlags Flags) {
    for (const std::string& name : Field) {
        TField* field = DataSet->FieldByName(name);
        field->ProviderFlags = Flags;
        field->Required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet* DataSet, const std::vector<std::string>& Keys) {
    for (TField* field : DataSet->Fields()) {
        const bool key = std::any_of(Keys.begin(), Keys.end(),
                                     [field](const std::string& k) { return SameText(k, field->FieldName); });
        if (key)
            field->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else
            field->ProviderFlags &= static_cast<TProviderFlags>(~pfInWhere);
    }
}

TCF_DetailGrid7::TCF_DetailGrid7(TComponent* owner) : TCF_Global_Form7(owner) {
    BuildForm(*this, DetailGrid7Description, Handlers());
    B_Novo = DescribedComponent<TSpeedButton>(*this, "B_Novo");
    B_Grava = DescribedComponent<TSpeedButton>(*this, "B_Grava");
    B_Sair = DescribedComponent<TSpeedButton>(*this, "B_Sair");
    Template_Separator2 = DescribedComponent<TToolButton>(*this, "Template_Separator2");
    Detail_PopupMenu = DescribedComponent<TPopupMenu>(*this, "Detail_PopupMenu");
    Child_PopupMenu = DescribedComponent<TPopupMenu>(*this, "Child_PopupMenu");
    Novo1 = DescribedComponent<TMenuItem>(*this, "Novo1");
    Grava1 = DescribedComponent<TMenuItem>(*this, "Grava1");
    N1 = DescribedComponent<TMenuItem>(*this, "N1");
    Sair1 = DescribedComponent<TMenuItem>(*this, "Sair1");
    Adiciona1 = DescribedComponent<TMenuItem>(*this, "Adiciona1");
    Modifica1 = DescribedComponent<TMenuItem>(*this, "Modifica1");
    Exclui1 = DescribedComponent<TMenuItem>(*this, "Exclui1");
}

THandlerTable TCF_DetailGrid7::Handlers() {
    THandlerTable handlers = TCF_Global_Form7::Handlers();
    handlers.emplace("B_NovoClick", TNotifyEvent([this](TObject* s) { B_NovoClick(s); }));
    handlers.emplace("B_SairClick", TNotifyEvent([this](TObject* s) { B_SairClick(s); }));
    handlers.emplace("B_Novo2Click", TNotifyEvent([this](TObject* s) { B_Novo2Click(s); }));
    handlers.emplace("B_Grava2Click", TNotifyEvent([this](TObject* s) { B_Grava2Click(s); }));
    return handlers;
}

void TCF_DetailGrid7::B_NovoClick(TObject* sender) {
    if (OnShow) OnShow(sender);
}

void TCF_DetailGrid7::B_SairClick(TObject*) {
    Close();
}

void TCF_DetailGrid7::B_Novo2Click(TObject*) {
    B_Novo->Click();
}

void TCF_DetailGrid7::B_Grava2Click(TObject*) {
    B_Grava->Click();
}
