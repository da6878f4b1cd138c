#pragma once
// What an editor (a grid column's in-place editor or a standalone editor) is: read-only state, change
// and validation events, and the kind's own settings (buttons of a button edit, values of a check box).
#include "rtl/Alignment.h"
#include "rtl/Object.h"
#include "rtl/Variant.h"
#include "vcl/Events.h"
#include <functional>
#include <string>
#include <vector>

// The typed value may be changed; set `error` (and `errorText`) to refuse it.
using TcxEditValidateEvent =
    std::function<void(TObject* sender, Variant& displayValue, std::string& errorText, bool& error)>;
using TcxEditButtonClickEvent = std::function<void(TObject* sender, int buttonIndex)>;

class TcxCustomEditProperties : public TObject {
  public:
    std::string ClassName() const override { return "TcxCustomEditProperties"; }
    bool ReadOnly = false;
    TAlignment Alignment = taLeftJustify;
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
    TcxEditValidateEvent OnValidate;
};

class TcxTextEditProperties : public TcxCustomEditProperties {
  public:
    std::string ClassName() const override { return "TcxTextEditProperties"; }
    int MaxLength = 0;
};

enum class TcxEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };
using enum TcxEditButtonKind;

struct TcxEditButton {
    TcxEditButtonKind Kind = bkEllipsis;
    std::string Caption;
    bool Visible = true;
    bool Default = false;
};

class TcxButtonEditProperties : public TcxTextEditProperties {
  public:
    std::string ClassName() const override { return "TcxButtonEditProperties"; }
    std::vector<TcxEditButton> Buttons{TcxEditButton{}};
    TcxEditButtonClickEvent OnButtonClick;
};

class TcxCheckBoxProperties : public TcxCustomEditProperties {
  public:
    std::string ClassName() const override { return "TcxCheckBoxProperties"; }
    Variant ValueChecked = true;
    Variant ValueUnchecked = false;
    bool AllowGrayed = false;
    bool ImmediatePost = false;
};
