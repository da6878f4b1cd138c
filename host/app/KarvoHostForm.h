#pragma once
// The host's main screen: the two ways into the plug-in that the ERP host offers, the collection
// types and the freight bills.
#include "vcl/CustomForm.h"
#include <string>

class PluginLibrary;
class TButton;
class TLabel;

class TF_KarvoHost : public TForm {
  public:
    TF_KarvoHost(TComponent* owner, PluginLibrary& plugin, std::string databaseName);
    std::string ClassName() const override { return "TF_KarvoHost"; }

    TLabel* LabelTitulo;
    TButton* B_EspecieCobranca;
    TButton* B_Fretes;

  private:
    void B_EspecieCobrancaClick(TObject* sender);
    void B_FretesClick(TObject* sender);

    PluginLibrary& plugin_;
    std::string databaseName_;
};
