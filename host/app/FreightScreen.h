#pragma once
// The host's freight-bill screen as the user works with it: the list with its filters re-applied as
// they change, the multi-select grid, and one print button per carrier layout, each calling the
// plug-in's export (which shows the preview).
#include <string>

class PluginLibrary;
class TComponent;
class TF_Fretes_CTRC;

// The form, laid out with labels and the print buttons, owned by `owner`.
TF_Fretes_CTRC* CreateFreightScreen(TComponent* owner, PluginLibrary& plugin,
                                    const std::string& databaseName);
// Shows it modally and destroys it afterwards, also when showing ends in an error.
void ShowFreightScreen(TComponent* owner, PluginLibrary& plugin, const std::string& databaseName);
