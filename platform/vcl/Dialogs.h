#pragma once
// Message and input boxes, shown through the screen driver.
#include "DialogTypes.h"
#include <string>

// Captions by kind: "Warning", "Error", "Information", "Confirm"; a custom box has none.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
// A plain box with an OK button, captioned with the title of the active form's application.
void ShowMessage(const std::string& msg);
// The typed text, or `defaultValue` when the user cancels.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
// True when the user confirmed; `value` then holds the text (on the way in: the default).
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
