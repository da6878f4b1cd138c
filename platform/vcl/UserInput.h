#pragma once
// What the user does, as a screen driver feeds it to the forms: clicks, keys, typing, choosing
// entries, closing windows. Every input runs as the original's message loop runs a message: an
// exception escaping it goes to the application of the control it was meant for (EAbort silently),
// the innermost modal form then checks its modal result, and released forms go once no input is
// running. Input that the user could not give (a hidden or disabled control, no active form) fails
// with EDriverFailure.
#include "ControlDrawing.h"
#include "Events.h"
#include "Keys.h"
#include <functional>
#include <string_view>

class TObject;
class TControl;
class TWinControl;
class TCustomForm;
class TMenuItem;

class TUserInput {
  public:
    // A mouse click: the focus moves to a control that takes it on click (an exit handler that raises
    // cancels the click), then the control reacts (a button clicks, a check box toggles, ...).
    static void Click(TControl* control);
    static void DblClick(TControl* control);
    // A click into the control that only moves the focus there.
    static void Focus(TWinControl* control);
    // A key of the keyboard, to the active form (shortcuts, dialog keys, key preview, focused control).
    static void PressKey(WORD key, TShiftState shift = {});
    // Typed characters, each a key press; CR or LF is Enter, TAB is Tab.
    static void TypeText(std::string_view text);
    // Focuses the control, selects its text and types over it.
    static void EnterText(TWinControl* control, std::string_view text);
    // Picks entry `index` of a list, combo box, radio group or grid.
    static void Choose(TControl* control, int index);
    static void ChooseMenuItem(TMenuItem* item);
    // The close button of the window.
    static void CloseForm(TCustomForm* form);
    // A click (or double click) on a row of a grid-like control, with Ctrl/Shift; column -1 keeps the
    // current column.
    static void ClickRow(TControl* control, int row, int column, TShiftState shift, bool dbl = false);
    static void ClickTitle(TControl* control, int column);
    // The scroll bar or the wheel: the control's rows from `topRow` shown (the focus stays).
    static void Scroll(TControl* control, int topRow);
    // Edits a cell of a grid-like control in place (ceText: types `text`; ceCheck: ticks; ceButton:
    // clicks button `button`).
    static void EditRowCell(TControl* control, int row, int column, TDrawingCellEditor editor,
                            const std::string& text = {}, int button = 0);

    // Runs any other input meant for `target` the same way (controls of other libraries use it).
    static void Run(TObject* target, const std::function<void()>& input);
    // Moves the focus for a mouse click on a control that takes it then; false when an exit handler
    // kept the focus elsewhere (the click is then lost).
    static bool FocusForClick(TWinControl* control);
    // Fails with EDriverFailure unless the user can reach the control (showing and enabled).
    static void RequireReachable(const TControl* control);
    // "TEdit 'Edit1'" for messages.
    static std::string Describe(const TObject* object);
};
