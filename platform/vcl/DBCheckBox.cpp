/*
 * Translates between a field's value and the three check states. DataChange reads the field and
 * sets the state inside link_.Show, and UpdateData is the reverse path that the link calls to
 * write. A user's click goes through Toggle, which needs the dataset in edit before the state may
 * change, and DoExit asks the link to write what is pending.
 */
#include "DBCheckBox.h"
#include "rtl/StrUtils.h"

namespace {
bool ValueMatch(const std::string& list, const std::string& value) {
    size_t start = 0;
    for (;;) {
        const size_t end = list.find(';', start);
        // At the last item end is npos, and substr cuts the oversized count to the rest of the
        // list.
        if (AnsiCompareText(Trim(list.substr(start, end - start)), value) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}
std::string FirstValue(const std::string& list) {
    return Trim(list.substr(0, list.find(';')));
}
} // namespace

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
    link_.Bind(
        this, [this] { DataChange(); }, [this](TField*) { UpdateData(); });
}

void TDBCheckBox::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

void TDBCheckBox::DataChange() {
    TField* f = link_.Field();
    TCheckBoxState s = cbUnchecked;
    if (f) {
        if (f->IsNull())
            s = cbGrayed;
        else if (f->DataType() == ftBoolean)
            s = f->AsBoolean() ? cbChecked : cbUnchecked;
        else if (ValueMatch(ValueChecked, f->AsString()))
            s = cbChecked;
        else if (ValueMatch(ValueUnchecked, f->AsString()))
            s = cbUnchecked;
        else
            s = cbGrayed;
    }
    link_.Show([&] { SetState(s); });
}

void TDBCheckBox::Toggle() {
    if (ReadOnly || !link_.CanModify() || !link_.Edit()) return;
    TCustomCheckBox::Toggle();
    link_.ControlChanged();
}

void TDBCheckBox::UpdateData() {
    TField* f = link_.Field();
    if (!f) return;
    // Only the first listed value is written: with ValueChecked "Yes;Y", a field holding "Y" that
    // is unchecked and checked again ends as "Yes".
    if (State() == cbGrayed)
        f->Clear();
    else if (f->DataType() == ftBoolean)
        f->SetAsBoolean(Checked());
    else
        f->SetAsString(FirstValue(Checked() ? ValueChecked : ValueUnchecked));
}

void TDBCheckBox::DoExit() {
    link_.UpdateRecord();
    TCustomCheckBox::DoExit();
}
