// The standard controls: panels, bevels, pictures, tool bars, buttons, labels, edits, lists, check
// boxes, combo boxes and page controls.
#include "../Bevel.h"
#include "../Button.h"
#include "../CheckBox.h"
#include "../ComboBox.h"
#include "../Edit.h"
#include "../Image.h"
#include "../Label.h"
#include "../ListBox.h"
#include "../Memo.h"
#include "../PageControl.h"
#include "../Panel.h"
#include "../SpeedButton.h"
#include "../ToolBar.h"
#include "ClassChoices.h"

namespace {

// Each table pairs the name a form file writes with the value it stands for. The tables stay above
// "declared", because variables in one file are initialised from top to bottom and the block below
// reads them while the program is still starting.
const TChoiceNames<TBevelCut> bevelCuts = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
const TChoiceNames<TBevelShape> bevelShapes = {{"bsBox", bsBox},           {"bsFrame", bsFrame},
                                               {"bsTopLine", bsTopLine},   {"bsBottomLine", bsBottomLine},
                                               {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine},
                                               {"bsSpacer", bsSpacer}};
const TChoiceNames<TToolButtonStyle> toolButtonStyles = {{"tbsButton", tbsButton},
                                                         {"tbsCheck", tbsCheck},
                                                         {"tbsSeparator", tbsSeparator},
                                                         {"tbsDivider", tbsDivider}};
const TChoiceNames<TButtonLayout> buttonLayouts = {{"blGlyphLeft", blGlyphLeft},
                                                   {"blGlyphRight", blGlyphRight},
                                                   {"blGlyphTop", blGlyphTop},
                                                   {"blGlyphBottom", blGlyphBottom}};
// A form can write these three results by name. Another result needs an entry here before the
// ModalResult of a button can name it.
const TChoiceNames<TModalResult> modalResults = {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}};
const TChoiceNames<TEditCharCase> charCases = {
    {"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}};
const TChoiceNames<TScrollStyle> scrollStyles = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
const TChoiceNames<TComboBoxStyle> comboStyles = {
    {"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList}};

// Builds the "Items" property for a control that hands out its strings through a method. SetText
// replaces the whole list, so setting the property twice leaves the second text and does not join
// the two. The accessor has to return a reference: a lambda passed here spells out "-> TStrings&",
// since without it the return type would be deduced as a plain TStrings and the lines would not
// reach the control.
template <class T> TPropertyDeclaration Items(std::function<TStrings&(T&)> items) {
    return Property<T>(
        "Items", TValueType::Lines,
        [items = std::move(items)](T& c, const std::string& v, TCustomForm&) { items(c).SetText(v); });
}

// The variable exists for its initialiser: the lambda runs once at program start and registers the
// classes, and the last DeclareClass supplies the value. Each declaration gives the class name,
// the name of its base and the header that defines it. The last argument of a Choice, Flag or
// Number is the property's default. Where a base is declared in this block too, it stands before
// its descendants, as TCustomEdit does before TEdit.
const bool declared = [] {
    // The two bevels share one table but not one default: a plain panel has a raised outer edge
    // and no inner one.
    DeclareClass(ClassOf<TPanel>("TPanel", "TWinControl", "vcl/Panel.h")
                     .With(Choice("BevelOuter", &TPanel::BevelOuter, bevelCuts, bvRaised))
                     .With(Choice("BevelInner", &TPanel::BevelInner, bevelCuts, bvNone))
                     .With(Choice("BorderStyle", &TPanel::BorderStyle, ControlBorders(), bsNone))
                     .With(Choice("Alignment", &TPanel::Alignment, Alignments(), taCenter)));
    DeclareClass(ClassOf<TGroupBox>("TGroupBox", "TWinControl", "vcl/Panel.h"));
    DeclareClass(ClassOf<TBevel>("TBevel", "TControl", "vcl/Bevel.h")
                     .With(Choice("Shape", &TBevel::Shape, bevelShapes, bsBox)));
    // The picture itself is loaded by the form's code.
    DeclareClass(ClassOf<TImage>("TImage", "TControl", "vcl/Image.h")
                     .With(Flag("Stretch", &TImage::Stretch, false))
                     .With(Flag("Transparent", &TImage::Transparent, false))
                     .With(Flag("Center", &TImage::Center, false))
                     .With(Flag("Proportional", &TImage::Proportional, false))
                     .With(Flag("AutoSize", &TImage::AutoSize, false)));
    // A tool bar has its own default for Align, alTop, so a bar that says nothing about its place
    // lies along the top of its parent.
    DeclareClass(ClassOf<TToolBar>("TToolBar", "TWinControl", "vcl/ToolBar.h")
                     .With(Choice("Align", &TToolBar::Align, Aligns(), alTop))
                     .With(Number("ButtonWidth", &TToolBar::ButtonWidth, 23))
                     .With(Number("ButtonHeight", &TToolBar::ButtonHeight, 22))
                     .With(Flag("ShowCaptions", &TToolBar::ShowCaptions, false))
                     .With(Flag("Flat", &TToolBar::Flat, false)));
    // The style decides whether the item is a button, a check button or a gap between buttons, so
    // separators are declared through this same class.
    DeclareClass(ClassOf<TToolButton>("TToolButton", "TControl", "vcl/ToolBar.h")
                     .With(Choice("Style", &TToolButton::Style, toolButtonStyles, tbsButton)));
    // Unlike TButton, this class descends from TControl, which has no window and cannot take the
    // focus. That is why no tab stop is declared for it. Transparent starts as true here, while
    // images and labels start with false.
    DeclareClass(ClassOf<TSpeedButton>("TSpeedButton", "TControl", "vcl/SpeedButton.h")
                     .With(Flag("Flat", &TSpeedButton::Flat, false))
                     .With(Flag("Transparent", &TSpeedButton::Transparent, true))
                     .With(Choice("Layout", &TSpeedButton::Layout, buttonLayouts, blGlyphLeft)));
    // With mrNone a click leaves a modal form open; a button that is to close it carries another
    // result, such as mrOk. Default and Cancel tie the button to the Enter and Esc keys.
    DeclareClass(ClassOf<TButton>("TButton", "TWinControl", "vcl/Button.h")
                     .With(TabStopByDefault())
                     .With(Choice("ModalResult", &TButton::ModalResult, modalResults, mrNone))
                     .With(Flag("Default", &TButton::Default, false))
                     .With(Flag("Cancel", &TButton::Cancel, false)));
    // A label sizes itself to its caption unless the form turns AutoSize off. FocusControl is a
    // reference and not a text: the form gives the name of a control, and the setter receives the
    // control itself, which may be of any class below TWinControl.
    DeclareClass(
        ClassOf<TLabel>("TLabel", "TControl", "vcl/Label.h")
            .With(Flag("AutoSize", &TLabel::AutoSize, true))
            .With(Flag("Transparent", &TLabel::Transparent, false))
            .With(Flag("WordWrap", &TLabel::WordWrap, false))
            .With(Choice("Alignment", &TLabel::Alignment, Alignments(), taLeftJustify))
            .With(Reference<TLabel, TWinControl>("FocusControl", "TWinControl",
                                                 [](TLabel& l, TWinControl* c) { l.SetFocusControl(c); })));
    // Holds what edits and memos have in common, so a property added here concerns TEdit,
    // TCustomMemo and the data-aware edits, which name this class as their base directly or
    // through another. The final false sets such a base apart from the classes declared without
    // it, like TEdit.
    DeclareClass(ClassOf<TCustomEdit>("TCustomEdit", "TWinControl", "vcl/CustomEdit.h", false)
                     .With(TabStopByDefault())
                     .With(Flag("ReadOnly", &TCustomEdit::ReadOnly, false))
                     .With(Number("MaxLength", &TCustomEdit::MaxLength, 0))
                     .With(Choice("CharCase", &TCustomEdit::CharCase, charCases, ecNormal))
                     .With(Choice("BorderStyle", &TCustomEdit::BorderStyle, ControlBorders(), bsSingle)));
    DeclareClass(ClassOf<TEdit>("TEdit", "TCustomEdit", "vcl/Edit.h"));
    // Adds only the scroll bars to what TCustomEdit declares. The data-aware memo builds on this
    // class as well.
    DeclareClass(ClassOf<TCustomMemo>("TCustomMemo", "TCustomEdit", "vcl/Memo.h", false)
                     .With(Choice("ScrollBars", &TCustomMemo::ScrollBars, scrollStyles, ssNone)));
    DeclareClass(ClassOf<TMemo>("TMemo", "TCustomMemo", "vcl/Memo.h"));
    // Sorted goes through SetSorted, so the list can act on the change, and its text is turned
    // into a bool first. Items names its return type, as the helper above requires.
    DeclareClass(ClassOf<TCustomListBox>("TCustomListBox", "TWinControl", "vcl/ListBox.h", false)
                     .With(TabStopByDefault())
                     .With(Property<TCustomListBox>("Sorted", TValueType::Boolean,
                                                    [](TCustomListBox& c, const std::string& v,
                                                       TCustomForm&) { c.SetSorted(DescribedBool(v)); }))
                     .With(Items<TCustomListBox>([](TCustomListBox& c) -> TStrings& { return c.Items(); })));
    DeclareClass(ClassOf<TListBox>("TListBox", "TCustomListBox", "vcl/ListBox.h"));
    // Checked is given as a getter and a setter instead of a data member, so setting it runs the
    // control's own code. TDBCheckBox has this class as its base and declares no Checked of its
    // own.
    DeclareClass(ClassOf<TCustomCheckBox>("TCustomCheckBox", "TWinControl", "vcl/CheckBox.h", false)
                     .With(TabStopByDefault())
                     .With(Flag("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked, false)));
    DeclareClass(ClassOf<TCheckBox>("TCheckBox", "TCustomCheckBox", "vcl/CheckBox.h"));
    // A radio button descends from TWinControl and not from TCustomCheckBox, so the tab stop and
    // Checked have to be declared again here.
    DeclareClass(ClassOf<TRadioButton>("TRadioButton", "TWinControl", "vcl/CheckBox.h")
                     .With(TabStopByDefault())
                     .With(Flag("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false)));
    // TDBComboBox also descends from this class, so the styles and the item list are declared once
    // for both combo boxes.
    DeclareClass(
        ClassOf<TCustomComboBox>("TCustomComboBox", "TWinControl", "vcl/ComboBox.h", false)
            .With(TabStopByDefault())
            .With(Choice("Style", &TCustomComboBox::Style, comboStyles, csDropDown))
            .With(Items<TCustomComboBox>([](TCustomComboBox& c) -> TStrings& { return c.Items(); })));
    DeclareClass(ClassOf<TComboBox>("TComboBox", "TCustomComboBox", "vcl/ComboBox.h"));
    // ActivePage is limited to TTabSheet, so a form cannot name some other control as the page. It
    // goes through SetActivePage, which is what brings a sheet into view; the sheets themselves
    // start with Visible false.
    DeclareClass(
        ClassOf<TPageControl>("TPageControl", "TWinControl", "vcl/PageControl.h")
            .With(TabStopByDefault())
            .With(Reference<TPageControl, TTabSheet>(
                "ActivePage", "TTabSheet", [](TPageControl& c, TTabSheet* page) { c.SetActivePage(page); }))
            .On(Event("OnChange", &TPageControl::OnChange)));
    // A sheet shows once its page control makes it the active page.
    return DeclareClass(
        ClassOf<TTabSheet>("TTabSheet", "TWinControl", "vcl/PageControl.h")
            .With(Flag<TTabSheet>("Visible", &TTabSheet::Visible, &TTabSheet::SetVisible, false)));
}();

} // namespace
