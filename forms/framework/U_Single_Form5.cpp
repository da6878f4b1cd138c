/*
 * Builds the base form in two layers, the components of TF_Global_Form5 before those of
 * TF_Single_Form5, and supplies default handlers for creation, key presses and closing.
 */
#include "U_Single_Form5.h"
#include "EnterKey.h"
#include "vcl/Application.h"
#include "vcl/Bevel.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {
    TF_Global_Form5Components::BuildComponents(*this);
}

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {
    TF_Single_Form5Components::BuildComponents(*this);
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
    // Goes through the button, so the menu item follows whatever B_Sair's click is set to do.
    B_Sair->Click();
}
