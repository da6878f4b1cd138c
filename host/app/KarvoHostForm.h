#pragma once
// The host's main screen: the two ways into the plug-in that the ERP host offers, the collection
// types and the freight bills.
#include "KarvoHostForm.form.h"
#include "vcl/CustomForm.h"
#include <string>

class PluginLibrary;

class TF_KarvoHost : public TForm, public TF_KarvoHostComponents {
  public:
    TF_KarvoHost(TComponent* owner, PluginLibrary& plugin, std::string databaseName);
    std::string ClassName() const override { return "TF_KarvoHost"; }

    void FormCloseQuery(TObject* sender, bool& CanClose);
    void B_EspecieCobrancaClick(TObject* sender);
    void B_FretesClick(TObject* sender);

  private:
    PluginLibrary& plugin_;
    std::string databaseName_;
};
