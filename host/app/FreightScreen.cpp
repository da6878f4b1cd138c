/*
 * Creates the freight-bill form with the plug-in behind its print buttons, opened for company 1,
 * and can run it modally.
 */
#include "FreightScreen.h"
#include "HostFreightForm.h"

TF_Fretes_CTRC* CreateFreightScreen(TComponent* owner, PluginLibrary& plugin,
                                    const std::string& databaseName) {
    return new TF_HostFretes(owner, databaseName, 1, &plugin);
}

void ShowFreightScreen(TComponent* owner, PluginLibrary& plugin, const std::string& databaseName) {
    // The destructor frees the form on both normal return and exception.
    struct Release {
        TF_Fretes_CTRC* form;
        ~Release() { form->Free(); }
    } screen{CreateFreightScreen(owner, plugin, databaseName)};
    screen.form->ShowModal();
}
