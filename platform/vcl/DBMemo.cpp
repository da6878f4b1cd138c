/*
 * Passes text both ways between a memo and its field: DataChange loads it, the writer given to
 * Bind stores it, and Change reports edits to the link.
 */
#include "DBMemo.h"

TCustomDBMemo::TCustomDBMemo(TComponent* owner) : TCustomMemo(owner) {
    link_.Bind(
        this, [this] { DataChange(); }, [this](TField* f) { f->SetAsString(Text()); });
}

void TCustomDBMemo::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

void TCustomDBMemo::DataChange() {
    TField* f = link_.Field();
    const std::string text = f ? f->AsString() : std::string();
    link_.Show([&] { SetText(text); });
}

void TCustomDBMemo::Change() {
    link_.ControlChanged();
    TCustomMemo::Change();
}

void TCustomDBMemo::DoExit() {
    // The record takes the text before the inherited exit code runs.
    link_.UpdateRecord();
    TCustomMemo::DoExit();
}

void TCustomDBMemo::KeyPress(TKeyChar& key) {
    // Escape resets the link and is swallowed, so the base never sees it.
    if (key == 27) {
        link_.Reset();
        key = 0;
        return;
    }
    TCustomMemo::KeyPress(key);
}
