/*
 * Opens the plug-in's collection types or the freight-bill screen from the main form's buttons.
 */
#include "KarvoHostForm.h"
#include "FreightScreen.h"
#include "host/loader/PluginLibrary.h"

TF_KarvoHost::TF_KarvoHost(TComponent* owner, PluginLibrary& plugin, std::string databaseName)
    : TForm(owner), plugin_(plugin), databaseName_(std::move(databaseName)) {
    TF_KarvoHostComponents::BuildComponents(*this);
}

void TF_KarvoHost::FormCloseQuery(TObject*, bool& CanClose) {
    // Each request to close the form is refused.
    CanClose = false;
}

void TF_KarvoHost::B_EspecieCobrancaClick(TObject*) {
    plugin_.EspecieCobranca(true);
}

void TF_KarvoHost::B_FretesClick(TObject*) {
    // The screen belongs to this form's owner, not to this form.
    ShowFreightScreen(Owner(), plugin_, databaseName_);
}
