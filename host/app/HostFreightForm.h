#pragma once
// The host's freight-bill form over its own tables (HostFreightForm.form). The print commands use it
// without a screen; the screen's print buttons call the plug-in's exports.
#include "HostFreightForm.form.h"
#include "rtl/Variant.h"
#include "sdk/F_Fretes_CTRC.h"
#include <string>
#include <vector>

class PluginLibrary;
class TDataSet;

class TF_HostFretes : public TF_Fretes_CTRC, public TF_HostFretesComponents {
  public:
    // The list opened for `company`; `plugin` is what the print buttons call (none: they do nothing).
    TF_HostFretes(TComponent* owner, const std::string& databaseName, int company, PluginLibrary* plugin);

    void FiltroAlterado(TObject* sender);
    void Q_FretesAfterOpen(TDataSet* dataSet);
    void B_ImprimeValdrinClick(TObject* sender);
    void B_ImprimeTorvessaClick(TObject* sender);

  private:
    // The host asks for a selection before it prints anything.
    bool AnySelected() const;
    PluginLibrary* plugin_;
};

TF_Fretes_CTRC* CreateFreightForm(TComponent* owner, const std::string& databaseName, int company = 1);
// Selects the bills with these keys in the grid; raises, selecting nothing, when a key is not listed.
void SelectFreightBills(TF_Fretes_CTRC& form, const std::vector<std::string>& keys);
inline constexpr const char* kFreightKeyColumn = "SEQUENCIAL_CTRC";
