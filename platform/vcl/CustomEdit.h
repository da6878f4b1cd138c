#pragma once
// The single-line text box behaviour shared by edits, memos and the data-aware edits: typing with a
// selection and caret, read-only, character case, maximum length, select-all on enter.
#include "CustomForm.h"
#include "WinControl.h"
#include <string>

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
using enum TEditCharCase;

class TCustomEdit : public TWinControl {
  public:
    explicit TCustomEdit(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomEdit"; }
    void DescribeForDrawing(TControlDrawing& d) const override;

    bool ReadOnly = false;
    void SetReadOnly(bool v) { ReadOnly = v; }
    int MaxLength = 0; // characters; 0 is no limit
    TEditCharCase CharCase = ecNormal;
    bool AutoSelect = true;
    TBorderStyle BorderStyle = bsSingle;
    TKeyChar PasswordChar = 0;
    bool Modified = false; // the user changed the text

    // Setting another text puts the caret after it.
    void SetText(std::string v) override;
    void Clear() { SetText({}); }
    void SelectAll();
    // Positions and lengths count characters.
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);
    std::string SelText() const;
    // Replaces the selection as typing does (also for a read-only box, as the original allows).
    void SetSelText(const std::string& v);

    bool FocusOnClick() const override { return true; }
    void DoEnter() override;
    void KeyPress(TKeyChar& key) override;
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    // Typing is refused (editors with read-only properties add theirs).
    virtual bool IsReadOnly() const { return ReadOnly; }
    void TextChanged() override { Change(); }
    // OnChange.
    virtual void Change();
    // The user is about to change the text; false refuses it (a data-aware box starts editing here).
    virtual bool EditCanModify() { return true; }
    TKeyChar ApplyCharCase(TKeyChar ch) const;
    // Replaces the selection by `s` (already in the box's character case) as the user does.
    void ReplaceSelection(const std::u32string& s);

  private:
    int selStart_ = 0;
    int selLength_ = 0;
};
