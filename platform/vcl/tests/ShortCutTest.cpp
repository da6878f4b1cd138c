/*
 * Checks shortcut text conversion and the route a key press takes through popup menus. The first
 * test turns names into shortcut values and back. The others build a form with one menu on the
 * form itself and another on an edit, press simulated keys, and read the form's list of clicked
 * item names to learn which menu answered.
 */
#include "VclFixture.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"

TEST(ShortCutText, MenuDesignerNamesConvertBothWays) {
    const struct {
        const char* text;
        TShortCut value;
    } cases[] = {
        {"Ins", VK_INSERT},
        {"Alt+Enter", scAlt | VK_RETURN},
        {"Ctrl+Del", scCtrl | VK_DELETE},
        {"Ctrl+F", scCtrl | 'F'},
        {"Ctrl+P", scCtrl | 'P'},
        {"Alt+F4", scAlt | VK_F4},
        {"Ctrl+S", scCtrl | 'S'},
        {"Esc", VK_ESCAPE},
        {"Enter", VK_RETURN},
        {"F3", VK_F3},
        {"Ctrl+Ins", scCtrl | VK_INSERT},
        {"Ctrl+Enter", scCtrl | VK_RETURN},
        {"Ctrl+F4", scCtrl | VK_F4},
        {"Shift+Ctrl+Alt+F12", scShift | scCtrl | scAlt | VK_F12},
    };
    // The second check makes each row's text the exact spelling that ShortCutToText gives back. A
    // row spelled "ctrl+del" would pass the first check and fail the second, which is why that
    // spelling is tested one way only, below.
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.value) << c.text;
        EXPECT_EQ(ShortCutToText(c.value), c.text);
    }
    EXPECT_EQ(TextToShortCut("ctrl+del"), scCtrl | VK_DELETE);
    // A modifier without a key and a function key past F12 give scNone, not a partial value such
    // as scCtrl alone.
    EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
    EXPECT_EQ(TextToShortCut("F13"), scNone);
    EXPECT_EQ(ShortCut(VK_DELETE, {ssCtrl}), scCtrl | VK_DELETE);
}

namespace {
class TMenuForm : public TForm {
  public:
    explicit TMenuForm(TComponent* owner) : TForm(owner) {
        // Both menus hold an Enter item, Fechar1 here and Localizar1 in the edit's menu, so one
        // key press shows which menu was asked.
        PopupMenu1 = new TPopupMenu(this);
        SetPopupMenu(PopupMenu1);
        Novo1 = Item(PopupMenu1, "Novo1", "&Novo", "Ins");
        Exclui1 = Item(PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del");
        Fechar1 = Item(PopupMenu1, "Fechar1", "Fechar", "Enter");
        Word_Search = new TEdit(this);
        Word_Search->SetName("Word_Search");
        Word_Search->SetParent(this);
        PopupMenu2 = new TPopupMenu(this);
        Word_Search->SetPopupMenu(PopupMenu2);
        Localizar1 = Item(PopupMenu2, "Localizar1", "Localizar", "Enter");
        Other = new TEdit(this);
        Other->SetParent(this);
    }
    TMenuItem* Item(TPopupMenu* menu, const std::string& name, const std::string& caption, const char* key) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->ShortCut = TextToShortCut(key);
        // The name is captured by value because the handler outlives this call; a captured
        // reference would dangle.
        item->OnClick = [this, name](TObject*) { clicked.push_back(name); };
        menu->Items()->Add(item);
        return item;
    }
    TPopupMenu *PopupMenu1, *PopupMenu2;
    TMenuItem *Novo1, *Exclui1, *Fechar1, *Localizar1;
    TEdit *Word_Search, *Other;
    std::vector<std::string> clicked;
};
using ShortCutTest = VclFixture;
} // namespace

TEST_F(ShortCutTest, AKeyReachesTheFocusedControlsMenuFirstThenTheFormsAndNeverADisabledItem) {
    auto* form = NewForm<TMenuForm>("F_Menu");
    std::vector<WORD> editKeys;
    // Records just the keys that no menu took, so Enter and Insert must be missing from the list.
    form->Word_Search->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { editKeys.push_back(key); };
    form->Exclui1->SetEnabled(false);
    form->Show();
    ASSERT_EQ(form->ActiveControl(), form->Word_Search);

    TUserInput::PressKey(VK_RETURN);           // the edit's own menu has Enter
    TUserInput::PressKey(VK_INSERT);           // only the form's menu has Ins
    TUserInput::PressKey(VK_DELETE, {ssCtrl}); // disabled: the key goes on to the edit
    EXPECT_EQ(form->clicked, (std::vector<std::string>{"Localizar1", "Novo1"}));
    EXPECT_EQ(editKeys, std::vector<WORD>{VK_DELETE});

    // This edit has no menu of its own, so Enter now reaches Fechar1 on the form's menu.
    TUserInput::Focus(form->Other);
    TUserInput::PressKey(VK_RETURN);
    EXPECT_EQ(form->clicked.back(), "Fechar1");
    // Choosing a disabled item raises an error instead of passing silently.
    EXPECT_THROW(TSimulatedUser(*form).ChooseMenuItem("Exclui1"), EDriverFailure);
    TSimulatedUser(*form).ChooseMenuItem("Novo1");
    EXPECT_EQ(form->clicked.back(), "Novo1");
}

TEST_F(ShortCutTest, DestroyedMenusAndItemsLeaveNoDanglingReferences) {
    auto* form = NewForm<TMenuForm>("F_Menu");
    form->Novo1->Free();
    EXPECT_EQ(form->PopupMenu1->Items()->Count(), 2);
    // Freeing the menu must also clear the edit's pointer to it; otherwise the Enter press below
    // would look into a destroyed menu.
    form->PopupMenu2->Free();
    EXPECT_EQ(form->Word_Search->PopupMenu(), nullptr);
    form->Show();
    TUserInput::PressKey(VK_RETURN); // now the form's Enter item
    EXPECT_EQ(form->clicked, std::vector<std::string>{"Fechar1"});
}
