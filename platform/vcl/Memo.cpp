/*
 * Edits a memo as a list of lines, with typing and Backspace acting on the end of the text
 * wherever the caret was. After each edit the caret is put at the end, counted in decoded
 * characters and not in UTF-8 bytes.
 */
#include "Memo.h"
#include "rtl/Utf8.h"

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner) {
    Width = 185;
    Height = 89;
    // Edits made through Lines() therefore notify just as typing does.
    lines_.OnChange = [this] { Change(); };
}

std::string TCustomMemo::Text() const {
    std::string t = lines_.Text();
    if (t.size() >= 2) t.resize(t.size() - 2); // no break after the last line
    return t;
}

void TCustomMemo::SetText(std::string v) {
    lines_.SetText(v);
    SetSelStart(static_cast<int>(Utf8Decode(Text()).size()));
}

bool TCustomMemo::WantsKey(WORD key, TShiftState shift) const {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    return (key == VK_RETURN && WantReturns) || (key == VK_TAB && WantTabs);
}

void TCustomMemo::KeyPress(TKeyChar& key) {
    const bool newLine = key == 13 && WantReturns;
    if (!newLine && key != 8 && key < 32) return;
    if (IsReadOnly() || !EditCanModify()) return;
    // Typing goes to the end of the text; a selection covering everything is replaced.
    const int length = static_cast<int>(Utf8Decode(Text()).size());
    // Only a selection covering the whole text is replaced; a shorter one is ignored. Backspace on
    // a full selection just clears, as neither branch further down handles it.
    if (SelLength() > 0 && SelLength() >= length) {
        lines_.Clear();
    } else if (key == 8) {
        if (lines_.Count() > 0) {
            const int last = lines_.Count() - 1;
            std::u32string line = Utf8Decode(lines_[last]);
            if (!line.empty()) {
                line.pop_back();
                lines_.SetString(last, Utf8Encode(line));
            } else {
                // An empty last line is removed whole, which takes away the line break before it:
                // "a" and "" become "a".
                lines_.Delete(last);
            }
        }
        Modified = true;
        SetSelStart(static_cast<int>(Utf8Decode(Text()).size()));
        return;
    }
    if (newLine) {
        // On an empty memo Enter needs two lines, the one before the break and the new one.
        if (lines_.Count() == 0) lines_.Add({});
        lines_.Add({});
    } else if (key != 8) {
        const std::string ch = Utf8Encode(ApplyCharCase(key));
        if (lines_.Count() == 0)
            lines_.Add(ch);
        else
            lines_.SetString(lines_.Count() - 1, lines_[lines_.Count() - 1] + ch);
    }
    Modified = true;
    SetSelStart(static_cast<int>(Utf8Decode(Text()).size()));
}
