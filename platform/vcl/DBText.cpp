/*
 * Refreshes its text from the field's display text on data changes, on activation changes and on a
 * new field name; no field gives empty text.
 */
#include "DBText.h"

TDBText::TDBText(TComponent* owner) : TControl(owner) {
    Width = 65;
    Height = 17;
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
}

void TDBText::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

void TDBText::DataChange() {
    TField* f = link_.Field();
    SetText(f ? f->DisplayText() : std::string());
}
