#pragma once
// The error dialog's pictures, built into the library from session/pictures (PNG bytes).
#include <string_view>

std::string_view ErrorDialogBackground(); // the whole client area: frame, banner, side panel
std::string_view ErrorDialogIcon();       // 53 x 57, beside the message
