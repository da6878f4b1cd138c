/*
 * Supplies two stacked form bases and helpers that decide how a dataset's fields take part in
 * generated updates. Each constructor builds its own level's components, and each Handlers adds
 * its level's names to those of its parent. The secondary New and Save handlers only press the
 * main buttons, so a descendant binds its behaviour once.
 */
#include "U_Global_Form7.h"
#include "EnterKey.h"
#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "vcl/Bevel.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"
#include <algorithm>

TCF_Global_Form7::TCF_Global_Form7(TComponent* owner) : TForm(owner) {
    TCF_Global_Form7Components::BuildComponents(*this);
}

THandlerTable TCF_Global_Form7::Handlers() {
    return TCF_Global_Form7Components::Handlers(*this);
}

void TCF_Global_Form7::FormKeyPress(TObject*, TKeyChar& key) {
    EnterMovesOn(this, key, false);
}

void TCF_Global_Form7::SetFlagField(TDataSet* DataSet, const std::vector<std::string>& Field,
                                    TProviderFlags Flags) {
    for (const std::string& name : Field) {
        // FieldByName raises for an unknown name, so a misspelled field stops the call, with the
        // earlier fields already changed.
        TField* field = DataSet->FieldByName(name);
        field->ProviderFlags = Flags;
        field->Required = false;
    }
}

// Names are compared without regard to case, and a key that matches no field is ignored. Other
// fields lose only pfInWhere and keep their remaining flags; an empty list takes every field out
// of the WHERE clause.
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
    TCF_DetailGrid7Components::BuildComponents(*this);
}

THandlerTable TCF_DetailGrid7::Handlers() {
    // Handlers is not virtual, so each level has to fetch its parent's table explicitly.
    THandlerTable handlers = TCF_Global_Form7::Handlers();
    handlers.merge(TCF_DetailGrid7Components::Handlers(*this));
    return handlers;
}

void TCF_DetailGrid7::B_NovoClick(TObject* sender) {
    // The show handler must therefore tolerate repeated runs; with none assigned, New does
    // nothing.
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
