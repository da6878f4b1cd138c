#pragma once
// A small family of bases: TF_Global_Form5, a form with the white toolbar strip, and its child
// TF_Single_Form5 with an Exit button (the base of report screens).
#include "U_Global_Form5.form.h"
#include "U_Single_Form5.form.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <string>

class TPanel;
class TBevel;
class TToolBar;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;

class TF_Global_Form5 : public TForm, public TF_Global_Form5Components {
  public:
    explicit TF_Global_Form5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Global_Form5"; }
};

class TF_Single_Form5 : public TF_Global_Form5, public TF_Single_Form5Components {
  public:
    explicit TF_Single_Form5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Single_Form5"; }

    virtual void FormCreate(TObject* sender);
    // Enter passes the focus on, except in data grids (the column moves right) and memos.
    virtual void FormKeyPress(TObject* sender, TKeyChar& key);
    virtual void B_SairClick(TObject* sender);
    void Sair1Click(TObject* sender);
};
