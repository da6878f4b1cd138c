#include "U_Single_Form5.h"
#include "EnterKey.h"
#include "ToolBarDescription.h"
#include "vcl/Application.h"
#include "vcl/Bevel.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

const TFormDescription Global_Form5Description = {
    .Name = "F_Global_Form5",
    .Caption = "<Inserir um Título>",
    .ClientWidth = 398,
    .ClientHeight = 210,
    .Properties = {{"BorderStyle", "bsSingle"}, {"Position", "poScreenCenter"}},
    .Components = Components({
        ToolBarPanel(398, 65),
        {
            {.Kind = "TPanel",
             .Name = "Panel_Separator_1",
             .Parent = "ToolBar1",
             .Bounds = TBounds{0, 0, 1, 26},
             .Properties = {{"Color", "clWhite"}, {"BevelOuter", "bvNone"}}},
        },
    })};

const TFormDescription Single_Form5Description = {
    .Name = "F_Single_Form5",
    .Properties = {{"BorderStyle", "bsSizeable"},
                   {"BorderIcons", "[biSystemMenu, biMinimize]"},
                   {"Font.Color", "clBlack"},
                   {"KeyPreview", "True"},
                   {"PopupMenu", "PopupMenu3"}},
    .Handlers = {{"OnCreate", "FormCreate"}, {"OnKeyPress", "FormKeyPress"}},
    .Components = {
        ToolBarButton("B_Sair", "&Sair", "Fechar a tela", 1, 65, {{"Layout", "blGlyphTop"}},
                      {{"OnClick", "B_SairClick"}}),
        {.Kind = "TPopupMenu", .Name = "PopupMenu3"},
        MenuItem("PopupMenu3", "Sair1", "&Sair", "Esc", "Sair1Click"),
    }};

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {
    BuildForm(*this, Global_Form5Description, {});
    Panel_ToolBar = DescribedComponent<TPanel>(*this, "Panel_ToolBar");
    Panel_TopToolBar = DescribedComponent<TPanel>(*this, "Panel_TopToolBar");
    Panel_Separator_1 = DescribedComponent<TPanel>(*this, "Panel_Separator_1");
    Bevel_Panel = DescribedComponent<TBevel>(*this, "Bevel_Panel");
    ToolBar1 = DescribedComponent<TToolBar>(*this, "ToolBar1");
}

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {
    BuildForm(*this, Single_Form5Description, Handlers());
    B_Sair = DescribedComponent<TSpeedButton>(*this, "B_Sair");
    PopupMenu3 = DescribedComponent<TPopupMenu>(*this, "PopupMenu3");
    Sair1 = DescribedComponent<TMenuItem>(*this, "Sair1");
}

THandlerTable TF_Single_Form5::Handlers() {
    return {
        {"FormCreate", TNotifyEvent([this](TObject* s) { FormCreate(s); })},
        {"FormKeyPress", TKeyPressEvent([this](TObject* s, TKeyChar& k) { FormKeyPress(s, k); })},
        {"B_SairClick", TNotifyEvent([this](TObject* s) { B_SairClick(s); })},
        {"Sair1Click", TNotifyEvent([this](TObject* s) { Sair1Click(s); })},
    };
}

void TF_Single_Form5::FormCreate(TObject*) {
    if (TApplication* app = ApplicationOf(this)) app->ProcessMessages();
}

void TF_Single_Form5::FormKeyPress(TObject*, TKeyChar& key) {
    EnterMovesOn(this, key, true);
}

void TF_Single_Form5::B_SairClick(TObject*) {
    Close();
}

void TF_Single_Form5::Sair1Click(TObject*) {
    B_Sair->Click();
}
