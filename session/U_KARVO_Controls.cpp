// The control helpers of U_KARVO.
#include "U_KARVO.h"
#include "grid/cxTextEdit.h"
#include "vcl/ComboBox.h"
#include "vcl/CustomForm.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include <vector>

namespace {
// The read-only switch is reached through a different class for each family, so the casts are
// tried in turn. A control that fits none of them is left unchanged, without an error.
void SetReadOnly(TWinControl* c, bool readOnly) {
    if (auto* edit = dynamic_cast<TCustomEdit*>(c))
        edit->SetReadOnly(readOnly);
    else if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(c))
        lookup->SetReadOnly(readOnly);
    else if (auto* combo = dynamic_cast<TCustomComboBox*>(c))
        combo->ReadOnly = readOnly;
}

// Returns false and changes nothing when the control is not a T. With touchEnabledAndTab false,
// Enabled and TabStop keep their values and just ReadOnly and the colour follow editable.
template <class T> bool SetCxEditable(TControl* control, bool editable, bool touchEnabledAndTab) {
    auto* c = dynamic_cast<T*>(control);
    if (!c) return false;
    if (editable && touchEnabledAndTab) c->SetEnabled(true);
    c->Properties().ReadOnly = !editable;
    if (touchEnabledAndTab) c->TabStop = editable;
    c->Style.Color = editable ? clWhite : clMenu;
    return true;
}
} // namespace

void SetEditable(TControl* control, bool editable) {
    if (!control) return;
    const std::string cls = control->ClassName(); // the exact class: a subclass is left alone
    if (cls == "TEdit" || cls == "TDBEdit" || cls == "TMemo" || cls == "TDBMemo" ||
        cls == "TDBLookupComboBox" || cls == "TDBDateEdit" || cls == "TDBComboBox") {
        auto* c = static_cast<TWinControl*>(control);
        const bool memo = cls == "TMemo" || cls == "TDBMemo";
        if (editable) {
            // Unlocking also enables the control, but locking never disables it: ReadOnly does
            // that work.
            c->SetEnabled(true);
            SetReadOnly(c, false);
            c->TabStop = true;
            c->Color = clWhite;
        } else {
            SetReadOnly(c, true);
            c->Color = clMenu;
            c->TabStop = memo; // a read-only memo can still be reached to scroll and copy
        }
    } else if (cls == "TcxDateEdit") {
        SetCxEditable<TcxDateEdit>(control, editable, true);
    } else if (cls == "TcxDBDateEdit") {
        SetCxEditable<TcxDBDateEdit>(control, editable, true);
    } else if (cls == "TcxDBCalcEdit") {
        SetCxEditable<TcxDBCalcEdit>(control, editable, true);
    } else if (cls == "TcxDBMemo") {
        // The false leaves the tab stop alone, so locking this memo doesn't take it out of the tab
        // order.
        SetCxEditable<TcxDBMemo>(control, editable, false);
    }
}

// Climbs from the control to its form, then walks back down from the outermost parent. For an edit
// on a sheet of a page control, the chain is edit, sheet, page control, and it is visited in
// reverse.
void RevealAndFocus(TWinControl* control) {
    if (!control) return;
    std::vector<TWinControl*> chain;
    for (TWinControl* c = control; c && !dynamic_cast<TCustomForm*>(c); c = c->Parent())
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TWinControl* c = *it;
        // Outer sheets are activated before anything inside them, because a control on a hidden
        // page can't take focus. The target comes last, so it ends up focused if it can be.
        if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && sheet->PageControl())
            sheet->PageControl()->SetActivePage(sheet);
        if (c->CanFocus()) c->SetFocus();
    }
}
