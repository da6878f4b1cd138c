/*
 * Keeps a text box's caret and selection in step with its text. The text is UTF-8 while positions
 * count characters, so limits are worked out on the decoded text. Typed, erased and pasted-in text
 * goes through ReplaceSelection, where MaxLength is applied; SetText does not apply it.
 */
#include "CustomEdit.h"
#include "rtl/StrUtils.h"
#include "rtl/Utf8.h"
#include <algorithm>

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 121;
    Height = 21;
}

void TCustomEdit::SetText(std::string v) {
    if (v == Text()) return; // the same text keeps the selection, as the original
    const int length = static_cast<int>(Utf8Decode(v).size());
    TWinControl::SetText(std::move(v));
    selStart_ = length;
    selLength_ = 0;
}

void TCustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(Utf8Decode(Text()).size());
}

// Clears the selection length, so set the start before the length.
void TCustomEdit::SetSelStart(int v) {
    selStart_ = std::clamp(v, 0, static_cast<int>(Utf8Decode(Text()).size()));
    selLength_ = 0;
}

void TCustomEdit::SetSelLength(int v) {
    const int length = static_cast<int>(Utf8Decode(Text()).size());
    // In "hello" with the start at 3, a length of 9 becomes 2.
    selLength_ = std::clamp(v, 0, length - selStart_);
}

std::string TCustomEdit::SelText() const {
    const std::u32string t = Utf8Decode(Text());
    const auto start = std::min(static_cast<size_t>(selStart_), t.size());
    return Utf8Encode(t.substr(start, static_cast<size_t>(selLength_)));
}

void TCustomEdit::SetSelText(const std::string& v) {
    ReplaceSelection(Utf8Decode(v));
}

void TCustomEdit::ReplaceSelection(const std::u32string& s) {
    std::u32string t = Utf8Decode(Text());
    const auto start = std::min(static_cast<size_t>(selStart_), t.size());
    const auto count = std::min(static_cast<size_t>(selLength_), t.size() - start);
    std::u32string insert = s;
    if (MaxLength > 0) {
        // With MaxLength 5, "abcd" and one character selected, 3 characters stay and there is room
        // for 2, so "xyz" goes in as "xy".
        const size_t room = t.size() - count < static_cast<size_t>(MaxLength)
                                ? static_cast<size_t>(MaxLength) - (t.size() - count)
                                : 0;
        insert = insert.substr(0, room);
    }
    t.replace(start, count, insert);
    const int caret = static_cast<int>(start + insert.size());
    TWinControl::SetText(Utf8Encode(t));
    selStart_ = caret;
    selLength_ = 0;
}

TKeyChar TCustomEdit::ApplyCharCase(TKeyChar ch) const {
    if (CharCase == ecNormal) return ch;
    const std::string s = Utf8Encode(ch);
    const std::u32string c = Utf8Decode(CharCase == ecUpperCase ? AnsiUpperCase(s) : AnsiLowerCase(s));
    // One key press inserts one character, so a conversion that yields several is dropped.
    return c.size() == 1 ? c[0] : ch;
}

void TCustomEdit::DoEnter() {
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyPress(TKeyChar& key) {
    if (key == 8) {
        if (IsReadOnly() || !EditCanModify()) return;
        // Backspace without a selection selects the character before the caret: caret 3 becomes
        // start 2, length 1.
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        if (selLength_ > 0) {
            ReplaceSelection({});
            Modified = true;
        }
        return;
    }
    if (key < 32) return;
    // The read-only test comes first because EditCanModify may already start editing.
    if (IsReadOnly() || !EditCanModify()) return;
    ReplaceSelection(std::u32string(1, ApplyCharCase(key)));
    Modified = true;
}

void TCustomEdit::KeyDown(WORD& key, TShiftState) {
    if (key != VK_DELETE) return;
    if (IsReadOnly() || !EditCanModify()) return;
    if (selLength_ == 0) selLength_ = selStart_ < static_cast<int>(Utf8Decode(Text()).size()) ? 1 : 0;
    if (selLength_ > 0) {
        ReplaceSelection({});
        Modified = true;
    }
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}
