/*
 * Checks two helpers on real controls in a form: switching a control between editable and
 * read-only, where the outcome depends on its exact class, and focusing a control that sits on a
 * hidden tab sheet. The controls are owned by the form, which frees them when the test ends.
 */
#include "grid/cxTextEdit.h"
#include "session/U_KARVO.h"
#include "vcl/CustomForm.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
// A subclass is not its parent class: SetEditable leaves it alone.
class TEditWithHistory : public TEdit {
  public:
    using TEdit::TEdit;
    std::string ClassName() const override { return "TEditWithHistory"; }
};

template <class T> T* On(TForm& form) {
    auto* c = new T(&form);
    c->SetParent(&form);
    return c;
}
} // namespace

TEST(SetEditable, ActsOnTheExactClassesOnly) {
    TForm form;
    auto* edit = On<TEdit>(form);
    auto* memo = On<TMemo>(form);
    auto* custom = On<TEditWithHistory>(form);
    auto* cxMemo = On<TcxDBMemo>(form);
    // Neither of the colours SetEditable gives in this test, so a change would show.
    custom->Color = clYellow;

    for (TControl* c : std::initializer_list<TControl*>{edit, memo, custom, cxMemo})
        SetEditable(c, false);
    EXPECT_TRUE(edit->ReadOnly);
    EXPECT_FALSE(edit->TabStop);
    EXPECT_EQ(edit->Color, clMenu);
    EXPECT_TRUE(memo->ReadOnly);
    EXPECT_TRUE(memo->TabStop); // still reachable by the tab key
    EXPECT_FALSE(custom->ReadOnly);
    EXPECT_EQ(custom->Color, clYellow);
    EXPECT_TRUE(cxMemo->Properties().ReadOnly);
    EXPECT_EQ(cxMemo->Style.Color, clMenu);
    EXPECT_TRUE(edit->Enabled()); // read-only never disables

    // Disabled by hand first: making a control editable also enables it, though making it
    // read-only does not disable it.
    edit->SetEnabled(false);
    SetEditable(edit, true);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_FALSE(edit->ReadOnly);
    EXPECT_TRUE(edit->TabStop);
    EXPECT_EQ(edit->Color, clWhite);
}

TEST(RevealAndFocus, BringsTheTabSheetForwardBeforeFocusing) {
    TForm form;
    auto* pages = On<TPageControl>(form);
    auto* first = new TTabSheet(&form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(&form);
    second->SetPageControl(pages);
    auto* edit = new TEdit(&form);
    edit->SetParent(second);
    // The edit's sheet starts behind the other one, so it is RevealAndFocus that must bring it
    // forward.
    pages->SetActivePage(first);
    form.Show();

    RevealAndFocus(edit);
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(form.ActiveControl(), edit);
    form.Hide();
}
