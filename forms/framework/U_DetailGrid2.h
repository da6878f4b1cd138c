#pragma once
// The base of the record editors: the caller hands in the query holding the rows (cached updates,
// an update object) and asks to insert, alter, consult or delete. Saving posts, applies the cached
// update and commits on the shared connection in one transaction, rolled back on failure; closing
// asks before discarding a change; without update right the form locks itself into viewing only.
//
// A descendant sets FirstTabField in its show handler and then calls the base FormShow; one that
// handles activation calls the base FormActivate first; it may override Novo and Grava and assign
// OnCommit to write dependent rows in the same transaction.
#include "U_DetailGrid2.form.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <array>
#include <functional>
#include <string>

class TPanel;
class TBevel;
class TToolBar;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
class TQuery;
class TsiLang;

// One control kept by the view-only lock, with what the lock changed.
struct TSavedObject {
    TComponent* SavedObject = nullptr;
    std::string SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow; // slot 0: the form's show handler
    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown;
};

class TF_DetailGrid2 : public TForm, public TF_DetailGrid2Components {
  public:
    explicit TF_DetailGrid2(TComponent* owner = nullptr);
    ~TF_DetailGrid2() override;
    std::string ClassName() const override { return "TF_DetailGrid2"; }

    TsiLang* siLang_F_DetailGrid2;

    TQuery* MainTable = nullptr;          // not owned: the caller's query
    TWinControl* FirstTabField = nullptr; // not owned: focused when the form is shown
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    std::function<void(bool deleting)> OnCommit; // inside the transaction, before the commit
    std::function<void()> OnCancel;

    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);
    void ExcluiRegistro(TQuery* MTable);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    // The field being typed in is written and its exit check runs once.
    void ExecutaOnExit();
    // The view-only lock is on: the form was activated for Alter without update right.
    bool ViewOnlyLocked() const { return SavedObjectsCount > 0; }

    virtual void FormCreate(TObject* sender);
    virtual void FormShow(TObject* sender);
    virtual void FormActivate(TObject* sender);
    virtual void FormClose(TObject* sender, TCloseAction& action);
    virtual void FormKeyPress(TObject* sender, TKeyChar& key);
    virtual void B_NovoClick(TObject* sender);
    virtual void B_GravaClick(TObject* sender);
    virtual void B_SairClick(TObject* sender);
    void Novo1Click(TObject* sender);
    void Grava1Click(TObject* sender);
    void Sair1Click(TObject* sender);

  protected:
    THandlerTable Handlers();

  private:
    void ReadRights();
    void UndoViewOnlyLock();
    void SaveObject(TComponent* object, const char* savedClass, bool enabled, bool readOnly);
    void ShowForEditing();

    std::array<TSavedObject, 513> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};
