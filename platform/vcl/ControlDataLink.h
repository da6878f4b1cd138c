#pragma once
// The data link of a single-field control. While the control shows a value the field pushed, its
// own change notifications must not count as the user's pending text: `Showing` says so.
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include <functional>

class TControlDataLink : public TFieldDataLink {
  public:
    ~TControlDataLink() override { Detach(); }
    bool Showing = false;

    // The control may change the field: bound to a field of an active dataset, neither read-only.
    bool CanModify() const {
        TField* f = Field();
        return f && !ReadOnly && !f->ReadOnly && Active();
    }
    // The control changed its value itself.
    void ControlChanged() {
        if (!Showing) Modified(true);
    }
    // Shows a value without it counting as pending text.
    template <class F> void Show(F&& show) {
        const bool was = Showing;
        Showing = true;
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{Showing, was};
        show();
    }
    // Wires the link to its control: `show` puts the field's value (or nothing) into the control,
    // `write` stores the control's pending value into the field, and the field's request for the
    // focus reaches `control`.
    template <class C>
    void Bind(C* control, std::function<void()> show, std::function<void(TField*)> write = {}) {
        OnDataChange = show;
        OnActiveChange = std::move(show);
        if (write)
            OnUpdateData = [this, write = std::move(write)] {
                if (TField* f = Field()) write(f);
            };
        OnFocusControl = [control] {
            if (control->CanFocus()) control->SetFocus();
        };
    }
    // Leaves the data source without calling back into the (dying) control.
    void Detach() {
        OnDataChange = nullptr;
        OnEditingChange = nullptr;
        OnUpdateData = nullptr;
        OnActiveChange = nullptr;
        OnFocusControl = nullptr;
        SetDataSource(nullptr);
    }
};

// Characters a field accepts as typed: numbers take digits and signs (and the decimal separator and
// exponent for fractional numbers); other fields take anything.
bool FieldAcceptsChar(const TField* field, char32_t ch);

// What every data-aware control offers about its field: the data source and the field's name, kept
// by one link the control listens to.
class TFieldBinding {
  public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    TField* Field() const { return link_.Field(); }

  protected:
    TControlDataLink link_;
};
