// What the controls tell a drawing screen driver about themselves.
#include "VclFixture.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "rtl/FormThread.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RadioGroup.h"
#include "vcl/ShortCuts.h"
#include <thread>

namespace {
// Each test gets its own form, and its controls hang off that form. The pattern is to build
// controls in code, ask one for its TControlDrawing and check the fields a screen driver would
// draw from.
class DrawingTest : public VclFixture {
  protected:
    void SetUp() override {
        VclFixture::SetUp();
        form = NewForm<TForm>("F_Desenho");
        form->SetCaption("Desenho");
    }
    // The form is the owner even when another control is the parent, so nesting changes where a
    // control appears in the description but not who owns it.
    template <class T> T* Place(const std::string& name, TWinControl* parent = nullptr) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent ? parent : form);
        return c;
    }
    // Starts from a fresh TControlDrawing on each call, so nothing from an earlier description can
    // carry over into the next one.
    static TControlDrawing Describe(const TControl* c) {
        TControlDrawing d;
        c->DescribeForDrawing(d);
        return d;
    }
    TForm* form = nullptr;
};
} // namespace

TEST_F(DrawingTest, EachClassFillsItsKindAndState) {
    auto* edit = Place<TEdit>("Edit1");
    edit->SetText("texto");
    edit->ReadOnly = true;
    edit->PasswordChar = '*';
    auto* check = Place<TCheckBox>("Check1");
    check->AllowGrayed = true;
    check->SetState(cbGrayed);
    auto* radio = Place<TRadioGroup>("Radio1");
    radio->Items().Add("Um");
    radio->Items().Add("Dois");
    radio->SetItemIndex(1);
    radio->Columns = 2;
    auto* combo = Place<TComboBox>("Combo1");
    combo->Style = csDropDownList;
    combo->Items().Add("A");
    combo->Items().Add("B");
    combo->SetItemIndex(0);
    auto* pages = Place<TPageControl>("Pages1");
    auto* first = Place<TTabSheet>("Tab1", pages);
    first->SetCaption("&Geral");
    auto* second = Place<TTabSheet>("Tab2", pages);
    second->SetCaption("Outros");
    // A hidden tab still has its entry in Tabs, only marked as not visible, so TabIndex and the
    // entries keep counting the same pages.
    second->TabVisible = false;
    pages->SetActivePage(first);

    const TControlDrawing e = Describe(edit);
    EXPECT_EQ(e.Kind, dkEdit);
    EXPECT_EQ(e.Text, "texto");
    EXPECT_TRUE(e.ReadOnly);
    EXPECT_TRUE(e.Password);
    EXPECT_TRUE(e.Windowed);
    // Checked is a number rather than a flag because a check box has three states; grayed is
    // reported as 2.
    EXPECT_EQ(Describe(check).Checked, 2);
    const TControlDrawing r = Describe(radio);
    EXPECT_EQ(r.Kind, dkRadioGroup);
    EXPECT_EQ(r.Items, (std::vector<std::string>{"Um", "Dois"}));
    EXPECT_EQ(r.ItemIndex, 1);
    EXPECT_EQ(r.Columns, 2);
    const TControlDrawing c = Describe(combo);
    EXPECT_EQ(c.Kind, dkComboBox);
    EXPECT_FALSE(c.Editable);
    EXPECT_EQ(c.ItemIndex, 0);
    const TControlDrawing p = Describe(pages);
    ASSERT_EQ(p.Tabs.size(), 2u);
    // The ampersand that marks the hotkey is gone from the caption, so a driver can draw the text
    // as it comes.
    EXPECT_EQ(p.Tabs[0].Caption, "Geral");
    EXPECT_FALSE(p.Tabs[1].Visible);
    EXPECT_EQ(p.TabIndex, 0);
    EXPECT_EQ(p.Children.size(), 2u);
    const TControlDrawing f = Describe(form);
    EXPECT_EQ(f.Kind, dkForm);
    EXPECT_EQ(f.Name, "F_Desenho");
    EXPECT_EQ(f.ClassName, "TForm");
    // Only direct children count: edit, check box, radio group, combo box and page control make
    // five. The two sheets appear under the page control instead.
    EXPECT_EQ(f.Children.size(), 5u);
}

TEST_F(DrawingTest, FontsColoursAndHintsComeFromTheParentUnlessTheControlHasItsOwn) {
    auto* panel = Place<TPanel>("Panel1");
    panel->Font.SetSize(12);
    panel->Color = clYellow;
    panel->ShowHint = true;
    auto* plain = Place<TLabel>("Label1", panel);
    plain->Hint = "dica";
    auto* bold = Place<TLabel>("Label2", panel);
    // Touching one attribute gives the label a font of its own as a whole. It stops following the
    // panel, so its size is reported as 8 and not the panel's 12.
    bold->Font.Style.Include(fsBold);
    bold->ParentColor = true;
    // Cuts the label off from the panel's ShowHint. Its hint text stays set, but the description
    // leaves it empty, so a driver has nothing to show.
    bold->ParentShowHint = false;
    bold->Hint = "escondida";

    EXPECT_EQ(Describe(plain).Font.Size(), 12);
    EXPECT_EQ(Describe(plain).Hint, "dica");
    // The colour is not inherited by default as the font is: this label keeps clBtnFace on a
    // yellow panel, while the other one turns yellow through ParentColor.
    EXPECT_EQ(Describe(plain).Color, clBtnFace);
    EXPECT_TRUE(Describe(bold).Font.Style.Contains(fsBold));
    EXPECT_EQ(Describe(bold).Font.Size(), 8);
    EXPECT_EQ(Describe(bold).Color, clYellow);
    EXPECT_EQ(Describe(bold).Hint, "");
}

TEST_F(DrawingTest, PopupMenusListVisibleItemsWithShortcutsAndNoHotkeys) {
    auto* edit = Place<TEdit>("Edit1");
    auto* menu = new TPopupMenu(form);
    auto add = [&](const char* name, const char* caption, const char* shortcut) {
        auto* item = new TMenuItem(form);
        item->SetName(name);
        item->SetCaption(caption);
        if (*shortcut) item->ShortCut = TextToShortCut(shortcut);
        menu->Items()->Add(item);
        return item;
    };
    add("Novo1", "&Novo", "Ins");
    add("N1", "-", "");
    add("Oculto1", "Oculto", "")->SetVisible(false);
    add("Sair1", "Sai&r", "Ctrl+S")->SetEnabled(false);
    edit->SetPopupMenu(menu);

    const auto items = Describe(edit).PopupMenu;
    // Four items went in and three come out: the hidden one is dropped, while the separator and
    // the disabled item stay. Sair1 therefore moves up to index 2.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Caption, "Novo");
    EXPECT_EQ(items[0].ShortCut, "Ins");
    EXPECT_TRUE(items[1].Line);
    EXPECT_EQ(items[2].Name, "Sair1");
    EXPECT_EQ(items[2].ShortCut, "Ctrl+S");
    EXPECT_FALSE(items[2].Enabled);
}

TEST_F(DrawingTest, ListsTakeRowClicksAsChoicesAndRefuseTitleClicks) {
    auto* list = Place<TListBox>("List1");
    list->Items().Add("um");
    list->Items().Add("dois");
    form->Show();
    TUserInput::ClickRow(list, 1, -1, {});
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_THROW(TUserInput::ClickTitle(list, 0), EDriverFailure);
}

TEST_F(DrawingTest, AClaimedFormThreadStopsOtherThreadsAtTheDrawingAndInputPaths) {
    ClaimFormThread();
    // The death test runs its statement in a child process, so the test run survives the abort.
    // The join matters: destroying a joinable std::thread would also end the child, but without
    // the expected message.
    EXPECT_DEATH(
        {
            std::thread other([this] { Describe(form); });
            other.join();
        },
        "off the forms' thread");
    Describe(form); // its own thread passes
    // The claim outlives the test body unless released, and would then bind later tests in the
    // same process.
    ReleaseFormThread();
}
