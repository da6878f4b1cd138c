/*
 * Packs a key code and its modifier flags into one word and converts that word to and from text.
 * Both text directions use the same name table after handling letters, digits and function keys by
 * arithmetic. The helpers report an unknown key as 0 or an empty string, which the public
 * functions pass on as scNone or an empty text.
 */
#include "ShortCuts.h"
#include "rtl/StrUtils.h"
#include <array>

namespace {
struct KeyName {
    WORD key;
    const char* name;
};
// The names the menu designer offers; several keys have more than one accepted spelling.
constexpr std::array<KeyName, 22> kKeyNames{{
    {VK_BACK, "BkSp"},      {VK_TAB, "Tab"},        {VK_ESCAPE, "Esc"},    {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},     {VK_END, "End"},
    {VK_HOME, "Home"},      {VK_LEFT, "Left"},      {VK_UP, "Up"},         {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},     {VK_DELETE, "Del"},    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},  {VK_ESCAPE, "Escape"},  {VK_RETURN, "Return"}, {VK_PRIOR, "Page Up"},
    {VK_NEXT, "Page Down"}, {VK_BACK, "Backspace"},
}};

std::string KeyToText(WORD key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F1 + 11) return "F" + IntToStr(key - VK_F1 + 1);
    // The first entry for a key wins, so VK_DELETE is written "Del" although "Delete" is read as
    // well.
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

WORD TextToKey(std::string_view text) {
    if (text.size() == 1) {
        const char c = static_cast<char>(UpperCase(text)[0]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<WORD>(c);
    }
    // Longer texts starting with F never reach the table, so a key name with that initial would
    // not be found there. "F12" gives VK_F1 + 11; "F0" and "F13" give 0.
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        int n = 0;
        for (char c : text.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 ? static_cast<WORD>(VK_F1 + n - 1) : 0;
    }
    for (const auto& k : kKeyNames)
        if (SameText(k.name, text)) return k.key;
    return 0;
}
} // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
    // The high byte holds the modifier flags, so a key code reaching into it is refused.
    if ((key & 0xFF00) != 0) return scNone;
    TShortCut sc = key;
    if (shift.Contains(ssShift)) sc |= scShift;
    if (shift.Contains(ssCtrl)) sc |= scCtrl;
    if (shift.Contains(ssAlt)) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = {};
    // On a TSet, << includes the value in place; it is no bit shift.
    if (shortCut & scShift) shift << ssShift;
    if (shortCut & scCtrl) shift << ssCtrl;
    if (shortCut & scAlt) shift << ssAlt;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    // Prefixes may come in any order: "ctrl+shift+a" sets both flags, leaves "a" and yields
    // 0x6041.
    for (;;) {
        if (StartsText("Shift+", text)) {
            mods |= scShift;
            text.remove_prefix(6);
        } else if (StartsText("Ctrl+", text)) {
            mods |= scCtrl;
            text.remove_prefix(5);
        } else if (StartsText("Alt+", text)) {
            mods |= scAlt;
            text.remove_prefix(4);
        } else {
            break;
        }
    }
    const WORD key = TextToKey(text);
    // Modifiers without a known key count as no shortcut.
    return key ? static_cast<TShortCut>(key | mods) : scNone;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyToText(shortCut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    // The order is fixed, so "Ctrl+Shift+A" comes back as "Shift+Ctrl+A".
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}
