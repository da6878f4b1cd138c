#pragma once
// Menu shortcuts: a key with its modifiers, and their text form ("Ctrl+Del", "Alt+F4").
#include "Keys.h"
#include <string>
#include <string_view>

// A key with its modifiers in one word: the key code in the low byte.
using TShortCut = uint16_t;
inline constexpr TShortCut scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// Modifier names and key names as the menu designer writes them, without regard to case;
// scNone when the text names no key.
TShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(TShortCut shortCut);
