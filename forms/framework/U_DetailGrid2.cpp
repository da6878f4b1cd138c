/*
 * Takes one record of the caller's query through a modal form. NovoRegistro and AlteraRegistro
 * read the rights, put the query in insert or edit state and show the form; Grava, run by the
 * buttons or by the question in FormClose, posts the row, applies the cache and commits.
 * ExcluiRegistro runs its own transaction without showing the form. The later steps work on
 * MainTable, so one of these entry points must set it first. The view-only lock is requested in
 * AlteraRegistro, taken in FormActivate and undone at the next insert or alter.
 */
#include "U_DetailGrid2.h"
#include "EnterKey.h"
#include "SessionRights.h"
#include "db/Database.h"
#include "db/Query.h"
#include "i18n/siLang.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KARVO.h"
#include "vcl/Bevel.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

TF_DetailGrid2::TF_DetailGrid2(TComponent* owner) : TForm(owner) {
    TF_DetailGrid2Components::BuildComponents(*this);

    // The menu captions in the languages of the library's dispatcher (Portuguese, Spanish, English).
    siLang_F_DetailGrid2 = new TsiLang(this);
    siLang_F_DetailGrid2->SetName("siLang_F_DetailGrid2");
    siLang_F_DetailGrid2->Add("Novo1", "Caption", {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid2->Add("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid2->Add("Adiciona1", "Caption", {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid2->Add("Exclui1", "Caption", {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid2->Add("Grava1", "Caption", {"&Grava"});
    siLang_F_DetailGrid2->Add("Modifica1", "Caption", {"&Modifica"});
    if (DataModule_Library)
        siLang_F_DetailGrid2->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

TF_DetailGrid2::~TF_DetailGrid2() {
    BeginDestroy();
}

THandlerTable TF_DetailGrid2::Handlers() {
    return TF_DetailGrid2Components::Handlers(*this);
}

void TF_DetailGrid2::FormCreate(TObject*) {
    // Grava and ExcluiRegistro call OnCommit without a check, and calling an empty std::function
    // throws, so it starts as a handler that does nothing.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::ReadRights() {
    const TSessionRights rights = ReadSessionRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid2::UndoViewOnlyLock() {
    // Slot 0 holds the form's show handler and the controls start at slot 1. With a count of 0
    // nothing happens, so calling this without a lock does no harm.
    for (int i = 0; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<size_t>(i)];
        if (i == 0) {
            OnShow = saved.OnShow;
        } else if (saved.SavedClass == "TSpeedButton") {
            static_cast<TSpeedButton*>(saved.SavedObject)->SetEnabled(saved.Enabled);
        } else if (saved.SavedClass == "TMenuItem") {
            static_cast<TMenuItem*>(saved.SavedObject)->SetEnabled(saved.Enabled);
        } else if (saved.SavedClass == "TDBGrid") {
            static_cast<TDBGrid*>(saved.SavedObject)->ReadOnly = saved.ReadOnly;
        }
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::ShowForEditing() {
    // The caller gets its query back browsing, whatever happened on the form.
    auto settle = [this] {
        // Covers a form closed with a row not yet posted; after a Grava that worked the query is
        // already browsing.
        if (MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit))
            MainTable->Cancel();
    };
    try {
        ShowModal();
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void TF_DetailGrid2::NovoRegistro(TQuery* MTable) {
    ReadRights();
    UndoViewOnlyLock();
    MainTable = MTable;
    SaveObjectsNow = false;
    Novo();
    ShowForEditing();
}

void TF_DetailGrid2::AlteraRegistro(TQuery* MTable) {
    MainTable = MTable;
    ReadRights();
    // A lock of an earlier call is undone completely, so that locking again records the controls as
    // they really are and a session with update right gets them all back.
    UndoViewOnlyLock();
    // Only a request: FormActivate does the locking once ShowModal activates the form, then clears
    // the flag so that a later activation does not record controls already disabled.
    SaveObjectsNow = NO_Update;
    Altera();
    ShowForEditing();
}

void TF_DetailGrid2::ConsultaRegistro(TQuery* MTable) {
    MainTable = MTable;
    auto enable = [this](bool on) {
        B_Grava->SetEnabled(on);
        B_Novo->SetEnabled(on);
        Grava1->SetEnabled(on);
        Novo1->SetEnabled(on);
    };
    enable(false);
    try {
        ShowModal();
    } catch (...) {
        enable(true);
        throw;
    }
    enable(true);
}

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable) {
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    MainTable = MTable;
    TDatabase* db = MainTable->Database();
    if (!db->InTransaction()) db->StartTransaction();
    try {
        // With cached updates the row goes only from the cache here; ApplyUpdates sends the
        // deletion to the database, inside the transaction.
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(true);
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        // Brings the deleted row back into the query, to match the rolled-back table; other
        // pending changes in the cache are dropped too.
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid2::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid2::Grava() {
    // A speed button does not take the focus, so the last box may still hold text its field has
    // not received. An exception from its exit check stops the save before the transaction starts.
    ExecutaOnExit();
    TDatabase* db = MainTable->Database();
    // A transaction already open is joined, and the commit or rollback below ends it as well.
    if (!db->InTransaction()) db->StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(false);
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        // The row stays on the form with what the user typed; the original error is the one reported.
        try {
            Altera();
        } catch (const Exception&) {
        }
        throw;
    }
    // The pending changes leave the cache only after the database commit, so a failed save can be
    // applied again.
    MainTable->CommitUpdates();
}

void TF_DetailGrid2::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid2::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit() {
    auto* box = dynamic_cast<TDBEdit*>(ActiveControl());
    if (!box) return;
    const TNotifyEvent handler = box->OnExit;
    // Taking the focus away would fire the handler too; with it detached, the direct call below is
    // the only run.
    box->OnExit = nullptr;
    auto restore = [this, box, &handler] {
        box->OnExit = handler;
        if (box->CanFocus()) SetActiveControl(box);
    };
    try {
        SetActiveControl(nullptr); // the box writes its text into the field
        if (handler) handler(box);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TF_DetailGrid2::FormShow(TObject*) {
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (const Exception&) {
    }
}

void TF_DetailGrid2::SaveObject(TComponent* object, const char* savedClass, bool enabled, bool readOnly) {
    // Slot 0 belongs to the show handler, which leaves 512 of the 513 slots for controls.
    if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
        throw EInvalidOperation(Name() + ": more controls than the view-only lock can keep");
    TSavedObject& slot = SavedObjects[static_cast<size_t>(SavedObjectsCount++)];
    slot = TSavedObject{};
    slot.SavedObject = object;
    slot.SavedClass = savedClass;
    slot.Enabled = enabled;
    slot.ReadOnly = readOnly;
}

void TF_DetailGrid2::FormActivate(TObject*) {
    if (!SaveObjectsNow) return;
    Show();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    // Counting slot 0 makes ViewOnlyLocked true even if no control gets recorded.
    SavedObjectsCount = 1;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* button = dynamic_cast<TSpeedButton*>(c)) {
            if (button == B_Sair) continue;
            SaveObject(button, "TSpeedButton", button->Enabled(), false);
            button->SetEnabled(false);
        } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            if (item == Sair1) continue;
            SaveObject(item, "TMenuItem", item->Enabled(), false);
            item->SetEnabled(false);
        } else if (auto* grid = dynamic_cast<TDBGrid*>(c)) {
            SaveObject(grid, "TDBGrid", false, grid->ReadOnly);
            grid->ReadOnly = true;
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(TObject*, TCloseAction& action) {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates) return;
    // Text still in the focused box counts as a change.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) MainTable->UpdateRecord();
    // UpdatesPending covers rows posted to the cache, RecordModified the row still being edited;
    // either one brings the question.
    if (!MainTable->UpdatesPending() && !RecordModified(MainTable)) return;
    switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        Grava(); // a failure is shown and the form stays open, editing
        break;
    case mrNo:
        Cancela();
        break;
    default:
        action = caNone;
    }
}

void TF_DetailGrid2::FormKeyPress(TObject*, TKeyChar& key) {
    EnterMovesOn(this, key, true);
}

void TF_DetailGrid2::B_NovoClick(TObject* sender) {
    // A failed save throws here, so no new row is begun over the one still being edited.
    Grava();
    Novo();
    // The form is already visible, so its show handler is called by hand to prepare it for the new
    // row.
    if (OnShow) OnShow(sender);
}

void TF_DetailGrid2::B_GravaClick(TObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(TObject*) {
    Close();
}

void TF_DetailGrid2::Novo1Click(TObject*) {
    // The menu items click the buttons, so both ways run the same handler.
    B_Novo->Click();
}
void TF_DetailGrid2::Grava1Click(TObject*) {
    B_Grava->Click();
}
void TF_DetailGrid2::Sair1Click(TObject*) {
    B_Sair->Click();
}
