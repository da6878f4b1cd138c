#pragma once
// Enter on the library's editing screens (a form's key-preview handler): in a data grid it moves the
// selected column one to the right, wrapping to the first, and the key goes on to the grid; in a
// memo, when memos keep it, it stays a line break; anywhere else it is swallowed and the focus moves
// to the next control.
#include "vcl/CustomForm.h"

void EnterMovesOn(TCustomForm* form, TKeyChar& key, bool memosKeepEnter);
