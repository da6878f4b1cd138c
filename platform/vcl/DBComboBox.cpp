/*
 * Carries text between a combo box and its field. DataChange loads the field's text inside
 * link_.Show. Change and Select tell the link before the base class runs, and DoExit has the link
 * write before the base exit.
 */
#include "DBComboBox.h"

TDBComboBox::TDBComboBox(TComponent* owner) : TCustomComboBox(owner) {
    link_.Bind(
        this, [this] { DataChange(); }, [this](TField* f) { f->SetAsString(Text()); });
}

void TDBComboBox::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

void TDBComboBox::DataChange() {
    TField* f = link_.Field();
    const std::string text = f ? f->AsString() : std::string();
    link_.Show([&] { SetText(text); });
}

void TDBComboBox::Change() {
    link_.ControlChanged();
    TCustomComboBox::Change();
}

void TDBComboBox::Select() {
    link_.ControlChanged();
    TCustomComboBox::Select();
}

void TDBComboBox::DoExit() {
    link_.UpdateRecord();
    TCustomComboBox::DoExit();
}
