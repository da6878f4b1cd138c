#pragma once
// An older family of bases: TCF_Global_Form7, a form with the white toolbar strip and the helpers
// that set the provider flags of a dataset's fields, and its child TCF_DetailGrid7, the base of
// record screens whose descendant supplies the Save behaviour.
#include "U_DetailGrid7.form.h"
#include "U_Global_Form7.form.h"
#include "db/DbTypes.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <string>
#include <vector>

class TPanel;
class TBevel;
class TToolBar;
class TToolButton;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
class TDataSet;

class TCF_Global_Form7 : public TForm, public TCF_Global_Form7Components {
  public:
    explicit TCF_Global_Form7(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCF_Global_Form7"; }

    // Enter passes the focus on from any control but a data grid, whose column moves right.
    virtual void FormKeyPress(TObject* sender, TKeyChar& key);
    // Each named field gets exactly these flags and is no longer required.
    void SetFlagField(TDataSet* DataSet, const std::vector<std::string>& Field, TProviderFlags Flags);
    // The key fields take part in updates, their WHERE clause and the key; every other field leaves
    // the WHERE clause.
    void SetFlagKey(TDataSet* DataSet, const std::vector<std::string>& Keys);

  protected:
    THandlerTable Handlers();
};

class TCF_DetailGrid7 : public TCF_Global_Form7, public TCF_DetailGrid7Components {
  public:
    explicit TCF_DetailGrid7(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCF_DetailGrid7"; }

    // Runs the form's show handler again, for a new record.
    virtual void B_NovoClick(TObject* sender);
    virtual void B_SairClick(TObject* sender);
    void B_Novo2Click(TObject* sender);
    void B_Grava2Click(TObject* sender);

  protected:
    THandlerTable Handlers();
};
