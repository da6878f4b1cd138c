// TComponent, TControl, TWinControl and the forms: what every form file may set on them.
#include "../ComponentClasses.h"
#include "../Menus.h"
#include "ClassChoices.h"

namespace {

// This table and the ones after it must stand above declared: the statics of one file are set up
// from top to bottom, and the lambda below reads them as it runs.
const TChoiceNames<TFontStyle> fontStyles = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const TChoiceNames<TPosition> positions = {{"poDesigned", poDesigned},
                                           {"poScreenCenter", poScreenCenter},
                                           {"poMainFormCenter", poMainFormCenter},
                                           {"poOwnerFormCenter", poOwnerFormCenter}};
// Forms have five border styles, so they do not share ControlBorders, which has two.
const TChoiceNames<TFormBorderStyle> formBorders = {{"bsNone", bsNone},
                                                    {"bsSingle", bsSingle},
                                                    {"bsSizeable", bsSizeable},
                                                    {"bsDialog", bsDialog},
                                                    {"bsToolWindow", bsToolWindow}};
const TChoiceNames<TCursor> cursors = {{"crDefault", crDefault},     {"crArrow", crArrow},
                                       {"crIBeam", crIBeam},         {"crHourGlass", crHourGlass},
                                       {"crHandPoint", crHandPoint}, {"crSQLWait", crSQLWait}};
// These are members of a set, so BorderIcons can hold several at once, whereas a position or a
// cursor is a single value.
const TChoiceNames<TBorderIcon> borderIcons = {{"biSystemMenu", biSystemMenu},
                                               {"biMinimize", biMinimize},
                                               {"biMaximize", biMaximize},
                                               {"biHelp", biHelp}};

// The value may be a name or a number, as DescribedColor takes both; ColorNames supplies only the
// names to choose from.
TPropertyDeclaration FontColor() {
    auto p = Property<TControl>(
        "Font.Color", TValueType::Color,
        [](TControl& c, const std::string& v, TCustomForm&) { c.Font.Color = DescribedColor(v); },
        ColorNames());
    return p;
}

// Declares one of the four bounds. The member pointer says which, and is copied into the lambda
// because the lambda outlives this call.
TPropertyDeclaration Bound(const char* name, int TControl::*member) {
    return Property<TControl>(name, TValueType::Integer,
                              [member](TControl& c, const std::string& v, TCustomForm&) {
                                  // The field is written first and then passed on with the other
                                  // three: "120" for Width, on a control at 8, 8 with height 22,
                                  // ends in SetBounds(8, 8, 120, 22). This way the bounds can be
                                  // given one at a time, and each still goes through SetBounds.
                                  c.*member = DescribedInt(v);
                                  c.SetBounds(c.Left, c.Top, c.Width, c.Height);
                              });
}

// The lambda is called on the spot as the file's statics are set up, and the variable is there to
// make that happen. Base classes come first: the second argument names a class declared further
// up, and is empty for TComponent, which has no base here.
const bool declared = [] {
    DeclareClass(ClassOf<TComponent>("TComponent", "", "rtl/Component.h", false));
    // Properties with effects beyond their field go through a setter: Enabled and Visible are
    // given getter and setter, so that a windowed control gives up the focus when it is disabled
    // or hidden, and Caption and PopupMenu call theirs. Hint, Color and the font properties are
    // written straight to the field. A constant at the end, such as alNone or true, is the
    // default.
    DeclareClass(
        ClassOf<TControl>("TControl", "TComponent", "vcl/Control.h", false)
            .In({"TWinControl"},
                [](TComponent& c, TComponent& parent) {
                    // The static_cast relies on this declaration being applied to a TControl. The
                    // parent is checked: one that is not a TWinControl makes the reference cast
                    // throw std::bad_cast.
                    static_cast<TControl&>(c).SetParent(&dynamic_cast<TWinControl&>(parent));
                })
            .With(
                Property<TControl>("Caption", TValueType::Text,
                                   [](TControl& c, const std::string& v, TCustomForm&) { c.SetCaption(v); }))
            .With(Property<TControl>("Hint", TValueType::Text,
                                     [](TControl& c, const std::string& v, TCustomForm&) { c.Hint = v; }))
            .With(Bound("Left", &TControl::Left))
            .With(Bound("Top", &TControl::Top))
            .With(Bound("Width", &TControl::Width))
            .With(Bound("Height", &TControl::Height))
            .With(Choice("Align", &TControl::Align, Aligns(), alNone))
            .With(Choice("Cursor", &TControl::Cursor, cursors, crDefault))
            .With(Property<TControl>(
                "Color", TValueType::Color,
                [](TControl& c, const std::string& v, TCustomForm&) { c.Color = DescribedColor(v); },
                ColorNames()))
            .With(Flag("Enabled", &TControl::Enabled, &TControl::SetEnabled, true))
            .With(Flag("Visible", &TControl::Visible, &TControl::SetVisible, true))
            .With(
                Property<TControl>("Font.Name", TValueType::Text,
                                   [](TControl& c, const std::string& v, TCustomForm&) { c.Font.Name = v; }))
            .With(FontColor())
            .With(Property<TControl>(
                "Font.Height", TValueType::Integer,
                [](TControl& c, const std::string& v, TCustomForm&) { c.Font.Height = DescribedInt(v); }))
            .With(ChoiceSet<TControl, TFontStyle>(
                "Font.Style", [](TControl& c) -> TFontStyles& { return c.Font.Style; }, fontStyles))
            .With(Flag("ParentFont", &TControl::ParentFont, true))
            .With(Flag("ParentColor", &TControl::ParentColor, false))
            .With(Flag("ShowHint", &TControl::ShowHint, false))
            .With(Flag("ParentShowHint", &TControl::ParentShowHint, true))
            .With(Reference<TControl, TPopupMenu>("PopupMenu", "TPopupMenu",
                                                  [](TControl& c, TPopupMenu* m) { c.SetPopupMenu(m); }))
            .On(Event("OnClick", &TControl::OnClick))
            .On(Event("OnDblClick", &TControl::OnDblClick))
            .On(Event("OnEnter", &TControl::OnEnter))
            .On(Event("OnExit", &TControl::OnExit))
            .On(Event("OnChange", &TControl::OnChange))
            .On(Event("OnKeyPress", &TControl::OnKeyPress))
            .On(Event("OnKeyDown", &TControl::OnKeyDown))
            .On(Event("OnKeyUp", &TControl::OnKeyUp)));
    // TabStop is a plain field and can be set at any time, whereas TabOrder is a place in the
    // parent's list and has to go through SetTabOrder.
    DeclareClass(ClassOf<TWinControl>("TWinControl", "TControl", "vcl/WinControl.h", false)
                     .With(Flag("TabStop", &TWinControl::TabStop, false))
                     .With(Property<TWinControl>("TabOrder", TValueType::Integer,
                                                 [](TWinControl& c, const std::string& v, TCustomForm&) {
                                                     // Has an effect only once the control has a parent,
                                                     // and is clamped to the windowed siblings present by
                                                     // then: a control with no such siblings that asks
                                                     // for 2 gets 0.
                                                     c.SetTabOrder(DescribedInt(v));
                                                 })));
    // What forms add to the properties of TControl and TWinControl. Position, BorderStyle and
    // KeyPreview are plain fields, while BorderIcons is handed out by reference so that the set is
    // changed in place. In the lambdas, f is the component being set; the unnamed form parameter
    // is not needed.
    DeclareClass(
        ClassOf<TCustomForm>("TCustomForm", "TWinControl", "vcl/CustomForm.h", false)
            .With(Property<TCustomForm>("ClientWidth", TValueType::Integer,
                                        [](TCustomForm& f, const std::string& v, TCustomForm&) {
                                            // The client size has its own setter, unlike Width and
                                            // Height, which Bound writes to the field before
                                            // calling SetBounds.
                                            f.SetClientWidth(DescribedInt(v));
                                        }))
            .With(Property<TCustomForm>("ClientHeight", TValueType::Integer,
                                        [](TCustomForm& f, const std::string& v, TCustomForm&) {
                                            f.SetClientHeight(DescribedInt(v));
                                        }))
            .With(Choice("Position", &TCustomForm::Position, positions, poDesigned))
            .With(Choice("BorderStyle", &TCustomForm::BorderStyle, formBorders, bsSizeable))
            .With(ChoiceSet<TCustomForm, TBorderIcon>(
                "BorderIcons", [](TCustomForm& f) -> TBorderIcons& { return f.BorderIcons; }, borderIcons))
            .With(Flag("KeyPreview", &TCustomForm::KeyPreview, false))
            .On(Event("OnCreate", &TCustomForm::OnCreate))
            .On(Event("OnShow", &TCustomForm::OnShow))
            .On(Event("OnHide", &TCustomForm::OnHide))
            .On(Event("OnActivate", &TCustomForm::OnActivate))
            .On(Event("OnDeactivate", &TCustomForm::OnDeactivate))
            .On(Event("OnDestroy", &TCustomForm::OnDestroy))
            .On(Event("OnClose", &TCustomForm::OnClose))
            .On(Event("OnCloseQuery", &TCustomForm::OnCloseQuery)));
    // TForm adds no properties or events to TCustomForm. The result of this last call becomes the
    // value of declared.
    return DeclareClass(ClassOf<TForm>("TForm", "TCustomForm", "vcl/CustomForm.h", false));
}();

} // namespace
