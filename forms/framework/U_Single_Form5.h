#pragma once
// A small family of bases: TF_Global_Form5, a form with the white toolbar strip, and its child
// TF_Single_Form5 with an Exit button (the base of report screens).
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <string>

class TPanel;
class TBevel;
class TToolBar;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;

class TF_Global_Form5 : public TForm {
  public:
    explicit TF_Global_Form5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Global_Form5"; }

    TPanel *Panel_ToolBar, *Panel_TopToolBar, *Panel_Separator_1;
    TBevel* Bevel_Panel;
    TToolBar* ToolBar1;
};

class TF_Single_Form5 : public TF_Global_Form5 {
  public:
    explicit TF_Single_Form5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Single_Form5"; }

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    virtual void FormCreate(TObject* sender);
    // Enter passes the focus on, except in data grids (the column moves right) and memos.
    virtual void FormKeyPress(TObject* sender, TKeyChar& key);
    virtual void B_SairClick(TObject* sender);
    void Sair1Click(TObject* sender);

  protected:
    THandlerTable Handlers();
};

extern const TFormDescription Global_Form5Description;
extern const TFormDescription Single_Form5Description;
