#include "FormDescription.h"
#include "Bevel.h"
#include "Button.h"
#include "CheckBox.h"
#include "DBEdit.h"
#include "DBMemo.h"
#include "Edit.h"
#include "Label.h"
#include "ListBox.h"
#include "Memo.h"
#include "Menus.h"
#include "PageControl.h"
#include "Panel.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "rtl/StrUtils.h"

[[noreturn]] void BadDescribedValue(const std::string& value) {
    throw EFormDescription("invalid value '" + value + "'");
}

bool DescribedBool(const std::string& v) {
    if (SameText(v, "True")) return true;
    if (SameText(v, "False")) return false;
    BadDescribedValue(v);
}

int DescribedInt(const std::string& v) {
    try {
        size_t used = 0;
        const int n = std::stoi(v, &used, 0);
        if (used == v.size()) return n;
    } catch (const std::exception&) {
    }
    BadDescribedValue(v);
}

namespace {

std::map<std::string, TComponentFactory, std::less<>>& Kinds() {
    static std::map<std::string, TComponentFactory, std::less<>> kinds = [] {
        std::map<std::string, TComponentFactory, std::less<>> k;
        auto add = [&k]<class T>(const char* name, T*) { k[name] = [](TComponent* o) { return new T(o); }; };
        add("TPanel", static_cast<TPanel*>(nullptr));
        add("TGroupBox", static_cast<TGroupBox*>(nullptr));
        add("TBevel", static_cast<TBevel*>(nullptr));
        add("TToolBar", static_cast<TToolBar*>(nullptr));
        add("TToolButton", static_cast<TToolButton*>(nullptr));
        add("TSpeedButton", static_cast<TSpeedButton*>(nullptr));
        add("TButton", static_cast<TButton*>(nullptr));
        add("TLabel", static_cast<TLabel*>(nullptr));
        add("TEdit", static_cast<TEdit*>(nullptr));
        add("TMemo", static_cast<TMemo*>(nullptr));
        add("TListBox", static_cast<TListBox*>(nullptr));
        add("TCheckBox", static_cast<TCheckBox*>(nullptr));
        add("TPageControl", static_cast<TPageControl*>(nullptr));
        add("TTabSheet", static_cast<TTabSheet*>(nullptr));
        add("TPopupMenu", static_cast<TPopupMenu*>(nullptr));
        add("TMenuItem", static_cast<TMenuItem*>(nullptr));
        add("TDBGrid", static_cast<TDBGrid*>(nullptr));
        add("TDBEdit", static_cast<TDBEdit*>(nullptr));
        add("TDBMemo", static_cast<TDBMemo*>(nullptr));
        add("TDataSource", static_cast<TDataSource*>(nullptr));
        add("TQuery", static_cast<TQuery*>(nullptr));
        add("TUpdateSQL", static_cast<TUpdateSQL*>(nullptr));
        return k;
    }();
    return kinds;
}

template <class E> E Enum(const std::string& v, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [name, value] : names)
        if (SameText(v, name)) return value;
    BadDescribedValue(v);
}

// "[a, b]" as the items a and b.
std::vector<std::string> SetItems(const std::string& v) {
    const std::string t = Trim(v);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') BadDescribedValue(v);
    std::vector<std::string> items;
    std::string item;
    for (char c : t.substr(1, t.size() - 2)) {
        if (c == ',') {
            items.push_back(Trim(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!Trim(item).empty()) items.push_back(Trim(item));
    return items;
}

TColor Color(const std::string& v) {
    static const std::pair<const char*, TColor> names[] = {{"clBlack", clBlack},
                                                           {"clMaroon", clMaroon},
                                                           {"clGreen", clGreen},
                                                           {"clOlive", clOlive},
                                                           {"clNavy", clNavy},
                                                           {"clPurple", clPurple},
                                                           {"clTeal", clTeal},
                                                           {"clGray", clGray},
                                                           {"clSilver", clSilver},
                                                           {"clRed", clRed},
                                                           {"clLime", clLime},
                                                           {"clYellow", clYellow},
                                                           {"clBlue", clBlue},
                                                           {"clFuchsia", clFuchsia},
                                                           {"clAqua", clAqua},
                                                           {"clWhite", clWhite},
                                                           {"clBtnFace", clBtnFace},
                                                           {"clWindow", clWindow},
                                                           {"clWindowText", clWindowText},
                                                           {"clMenu", clMenu},
                                                           {"clBtnText", clBtnText},
                                                           {"clHighlight", clHighlight},
                                                           {"clHighlightText", clHighlightText},
                                                           {"clGrayText", clGrayText}};
    for (const auto& [name, value] : names)
        if (SameText(v, name)) return value;
    return DescribedInt(v);
}

template <class T> T* Named(TCustomForm& form, const std::string& name) {
    auto* typed = dynamic_cast<T*>(form.FindComponent(name));
    if (!typed) throw EFormDescription("no component '" + name + "' of the expected kind");
    return typed;
}

struct Property {
    std::string name;
    TPropertySetter set;
};

// A setter for components of class T.
template <class T> TPropertySetter For(std::function<void(T&, const std::string&, TCustomForm&)> set) {
    return [set = std::move(set)](TComponent& c, const std::string& v, TCustomForm& form) {
        auto* typed = dynamic_cast<T*>(&c);
        if (!typed) return false;
        set(*typed, v, form);
        return true;
    };
}
template <class T> TPropertySetter For(std::function<void(T&, const std::string&)> set) {
    return For<T>(std::function<void(T&, const std::string&, TCustomForm&)>(
        [set = std::move(set)](T& c, const std::string& v, TCustomForm&) { set(c, v); }));
}
template <class T> TPropertySetter Flag(bool T::*member) {
    return For<T>(std::function<void(T&, const std::string&)>(
        [member](T& c, const std::string& v) { c.*member = DescribedBool(v); }));
}
template <class T> TPropertySetter Number(int T::*member) {
    return For<T>(std::function<void(T&, const std::string&)>(
        [member](T& c, const std::string& v) { c.*member = DescribedInt(v); }));
}
template <class T, class V>
TPropertySetter Setter(void (T::*method)(V), std::function<V(const std::string&)> parse) {
    return For<T>(std::function<void(T&, const std::string&)>(
        [method, parse = std::move(parse)](T& c, const std::string& v) { (c.*method)(parse(v)); }));
}
// The same property of several unrelated classes: the first setter that knows the component.
TPropertySetter AnyOf(std::vector<TPropertySetter> setters) {
    return [setters = std::move(setters)](TComponent& c, const std::string& v, TCustomForm& form) {
        for (const auto& s : setters)
            if (s(c, v, form)) return true;
        return false;
    };
}

TFontStyles FontStyles(const std::string& v) {
    TFontStyles styles;
    for (const auto& s : SetItems(v))
        styles << Enum<TFontStyle>(s, {{"fsBold", fsBold},
                                       {"fsItalic", fsItalic},
                                       {"fsUnderline", fsUnderline},
                                       {"fsStrikeOut", fsStrikeOut}});
    return styles;
}

std::vector<Property>& Properties() {
    static std::vector<Property> props = [] {
        std::vector<Property> p;
        using F = TCustomForm;
        p.push_back({"Align", For<TControl>(std::function<void(TControl&, const std::string&)>(
                                  [](TControl& c, const std::string& v) {
                                      c.Align = Enum<TAlign>(v, {{"alNone", alNone},
                                                                 {"alTop", alTop},
                                                                 {"alBottom", alBottom},
                                                                 {"alLeft", alLeft},
                                                                 {"alRight", alRight},
                                                                 {"alClient", alClient}});
                                  }))});
        p.push_back({"Color", For<TControl>(std::function<void(TControl&, const std::string&)>(
                                  [](TControl& c, const std::string& v) { c.Color = Color(v); }))});
        p.push_back({"Enabled", AnyOf({Setter<TControl, bool>(&TControl::SetEnabled, DescribedBool),
                                       Setter<TMenuItem, bool>(&TMenuItem::SetEnabled, DescribedBool)})});
        p.push_back({"Visible", AnyOf({Setter<TControl, bool>(&TControl::SetVisible, DescribedBool),
                                       Setter<TMenuItem, bool>(&TMenuItem::SetVisible, DescribedBool)})});
        p.push_back({"Font.Name", For<TControl>(std::function<void(TControl&, const std::string&)>(
                                      [](TControl& c, const std::string& v) { c.Font.Name = v; }))});
        p.push_back({"Font.Color", For<TControl>(std::function<void(TControl&, const std::string&)>(
                                       [](TControl& c, const std::string& v) { c.Font.Color = Color(v); }))});
        p.push_back({"Font.Height",
                     For<TControl>(std::function<void(TControl&, const std::string&)>(
                         [](TControl& c, const std::string& v) { c.Font.Height = DescribedInt(v); }))});
        p.push_back(
            {"Font.Style", For<TControl>(std::function<void(TControl&, const std::string&)>(
                               [](TControl& c, const std::string& v) { c.Font.Style = FontStyles(v); }))});
        p.push_back({"ParentFont", Flag(&TControl::ParentFont)});
        p.push_back({"ParentColor", Flag(&TControl::ParentColor)});
        p.push_back({"ShowHint", Flag(&TControl::ShowHint)});
        p.push_back({"ParentShowHint", Flag(&TControl::ParentShowHint)});
        p.push_back({"TabStop", Flag(&TWinControl::TabStop)});
        p.push_back({"TabOrder", Setter<TWinControl, int>(&TWinControl::SetTabOrder, DescribedInt)});
        p.push_back({"PopupMenu", For<TControl>(std::function<void(TControl&, const std::string&, F&)>(
                                      [](TControl& c, const std::string& v, F& form) {
                                          c.SetPopupMenu(Named<TPopupMenu>(form, v));
                                      }))});
        p.push_back(
            {"Position", For<F>(std::function<void(F&, const std::string&)>([](F& f, const std::string& v) {
                 f.Position = Enum<TPosition>(v, {{"poDesigned", poDesigned},
                                                  {"poScreenCenter", poScreenCenter},
                                                  {"poMainFormCenter", poMainFormCenter},
                                                  {"poOwnerFormCenter", poOwnerFormCenter}});
             }))});
        p.push_back(
            {"BorderStyle",
             AnyOf(
                 {For<F>(std::function<void(F&, const std::string&)>([](F& f, const std::string& v) {
                      f.BorderStyle = Enum<TFormBorderStyle>(v, {{"bsNone", bsNone},
                                                                 {"bsSingle", bsSingle},
                                                                 {"bsSizeable", bsSizeable},
                                                                 {"bsDialog", bsDialog},
                                                                 {"bsToolWindow", bsToolWindow}});
                  })),
                  For<TPanel>(
                      std::function<void(TPanel&, const std::string&)>([](TPanel& c, const std::string& v) {
                          c.BorderStyle = Enum<TBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle}});
                      })),
                  For<TCustomEdit>(std::function<void(TCustomEdit&, const std::string&)>(
                      [](TCustomEdit& c, const std::string& v) {
                          c.BorderStyle = Enum<TBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle}});
                      }))})});
        p.push_back({"BorderIcons",
                     For<F>(std::function<void(F&, const std::string&)>([](F& f, const std::string& v) {
                         TBorderIcons icons;
                         for (const auto& s : SetItems(v))
                             icons << Enum<TBorderIcon>(s, {{"biSystemMenu", biSystemMenu},
                                                            {"biMinimize", biMinimize},
                                                            {"biMaximize", biMaximize},
                                                            {"biHelp", biHelp}});
                         f.BorderIcons = icons;
                     }))});
        p.push_back({"KeyPreview", Flag(&F::KeyPreview)});
        p.push_back({"BevelOuter", For<TPanel>(std::function<void(TPanel&, const std::string&)>(
                                       [](TPanel& c, const std::string& v) {
                                           c.BevelOuter = Enum<TBevelCut>(v, {{"bvNone", bvNone},
                                                                              {"bvLowered", bvLowered},
                                                                              {"bvRaised", bvRaised},
                                                                              {"bvSpace", bvSpace}});
                                       }))});
        p.push_back({"Shape", For<TBevel>(std::function<void(TBevel&, const std::string&)>(
                                  [](TBevel& c, const std::string& v) {
                                      c.Shape = Enum<TBevelShape>(v, {{"bsBox", bsBox},
                                                                      {"bsFrame", bsFrame},
                                                                      {"bsTopLine", bsTopLine},
                                                                      {"bsBottomLine", bsBottomLine},
                                                                      {"bsLeftLine", bsLeftLine},
                                                                      {"bsRightLine", bsRightLine},
                                                                      {"bsSpacer", bsSpacer}});
                                  }))});
        p.push_back({"ButtonWidth", Number(&TToolBar::ButtonWidth)});
        p.push_back({"ButtonHeight", Number(&TToolBar::ButtonHeight)});
        p.push_back({"ShowCaptions", Flag(&TToolBar::ShowCaptions)});
        p.push_back({"Flat", AnyOf({Flag(&TToolBar::Flat), Flag(&TSpeedButton::Flat)})});
        p.push_back({"Style", For<TToolButton>(std::function<void(TToolButton&, const std::string&)>(
                                  [](TToolButton& c, const std::string& v) {
                                      c.Style = Enum<TToolButtonStyle>(v, {{"tbsButton", tbsButton},
                                                                           {"tbsCheck", tbsCheck},
                                                                           {"tbsSeparator", tbsSeparator},
                                                                           {"tbsDivider", tbsDivider}});
                                  }))});
        p.push_back({"Layout", For<TSpeedButton>(std::function<void(TSpeedButton&, const std::string&)>(
                                   [](TSpeedButton& c, const std::string& v) {
                                       c.Layout = Enum<TButtonLayout>(v, {{"blGlyphLeft", blGlyphLeft},
                                                                          {"blGlyphRight", blGlyphRight},
                                                                          {"blGlyphTop", blGlyphTop},
                                                                          {"blGlyphBottom", blGlyphBottom}});
                                   }))});
        p.push_back({"ShortCut", For<TMenuItem>(std::function<void(TMenuItem&, const std::string&)>(
                                     [](TMenuItem& c, const std::string& v) {
                                         c.ShortCut = TextToShortCut(v);
                                         if (c.ShortCut == scNone) BadDescribedValue(v);
                                     }))});
        p.push_back({"ModalResult", For<TButton>(std::function<void(TButton&, const std::string&)>(
                                        [](TButton& c, const std::string& v) {
                                            c.ModalResult = Enum<TModalResult>(
                                                v,
                                                {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}});
                                        }))});
        p.push_back({"Default", Flag(&TButton::Default)});
        p.push_back({"Cancel", Flag(&TButton::Cancel)});
        p.push_back({"Sorted", Setter<TCustomListBox, bool>(&TCustomListBox::SetSorted, DescribedBool)});
        p.push_back({"ReadOnly", AnyOf({Flag(&TCustomEdit::ReadOnly), Flag(&TDBGrid::ReadOnly)})});
        p.push_back({"ScrollBars", For<TCustomMemo>(std::function<void(TCustomMemo&, const std::string&)>(
                                       [](TCustomMemo& c, const std::string& v) {
                                           c.ScrollBars =
                                               Enum<TScrollStyle>(v, {{"ssNone", ssNone},
                                                                      {"ssHorizontal", ssHorizontal},
                                                                      {"ssVertical", ssVertical},
                                                                      {"ssBoth", ssBoth}});
                                       }))});
        p.push_back(
            {"Checked", AnyOf({Setter<TCustomCheckBox, bool>(&TCustomCheckBox::SetChecked, DescribedBool),
                               Setter<TMenuItem, bool>(&TMenuItem::SetChecked, DescribedBool)})});
        p.push_back({"AutoSize", Flag(&TLabel::AutoSize)});
        p.push_back({"Transparent", AnyOf({Flag(&TLabel::Transparent), Flag(&TSpeedButton::Transparent)})});
        p.push_back(
            {"ActivePage", For<TPageControl>(std::function<void(TPageControl&, const std::string&, F&)>(
                               [](TPageControl& c, const std::string& v, F& form) {
                                   c.SetActivePage(Named<TTabSheet>(form, v));
                               }))});
        p.push_back({"DatabaseName", For<TDBDataSet>(std::function<void(TDBDataSet&, const std::string&)>(
                                         [](TDBDataSet& c, const std::string& v) { c.DatabaseName = v; }))});
        p.push_back({"CachedUpdates", Flag(&TDataSet::CachedUpdates)});
        p.push_back({"SQL", For<TQuery>(std::function<void(TQuery&, const std::string&)>(
                                [](TQuery& c, const std::string& v) { c.SQL.SetText(v); }))});
        p.push_back({"UpdateObject", For<TDataSet>(std::function<void(TDataSet&, const std::string&, F&)>(
                                         [](TDataSet& c, const std::string& v, F& form) {
                                             c.SetUpdateObject(Named<TDataSetUpdateObject>(form, v));
                                         }))});
        p.push_back({"ModifySQL", For<TUpdateSQL>(std::function<void(TUpdateSQL&, const std::string&)>(
                                      [](TUpdateSQL& c, const std::string& v) { c.ModifySQL.SetText(v); }))});
        p.push_back({"InsertSQL", For<TUpdateSQL>(std::function<void(TUpdateSQL&, const std::string&)>(
                                      [](TUpdateSQL& c, const std::string& v) { c.InsertSQL.SetText(v); }))});
        p.push_back({"DeleteSQL", For<TUpdateSQL>(std::function<void(TUpdateSQL&, const std::string&)>(
                                      [](TUpdateSQL& c, const std::string& v) { c.DeleteSQL.SetText(v); }))});
        p.push_back({"DataSet", For<TDataSource>(std::function<void(TDataSource&, const std::string&, F&)>(
                                    [](TDataSource& c, const std::string& v, F& form) {
                                        c.SetDataSet(Named<TDataSet>(form, v));
                                    }))});
        p.push_back({"DataSource",
                     AnyOf({For<TDBGrid>(std::function<void(TDBGrid&, const std::string&, F&)>(
                                [](TDBGrid& c, const std::string& v, F& form) {
                                    c.SetDataSource(Named<TDataSource>(form, v));
                                })),
                            For<TCustomDBEdit>(std::function<void(TCustomDBEdit&, const std::string&, F&)>(
                                [](TCustomDBEdit& c, const std::string& v, F& form) {
                                    c.SetDataSource(Named<TDataSource>(form, v));
                                })),
                            For<TCustomDBMemo>(std::function<void(TCustomDBMemo&, const std::string&, F&)>(
                                [](TCustomDBMemo& c, const std::string& v, F& form) {
                                    c.SetDataSource(Named<TDataSource>(form, v));
                                }))})});
        p.push_back(
            {"DataField", AnyOf({For<TCustomDBEdit>(std::function<void(TCustomDBEdit&, const std::string&)>(
                                     [](TCustomDBEdit& c, const std::string& v) { c.SetDataField(v); })),
                                 For<TCustomDBMemo>(std::function<void(TCustomDBMemo&, const std::string&)>(
                                     [](TCustomDBMemo& c, const std::string& v) { c.SetDataField(v); }))})});
        return p;
    }();
    return props;
}

void SetProperty(TComponent& c, const std::string& name, const std::string& value, TCustomForm& form) {
    for (const auto& p : Properties())
        if (p.name == name && p.set(c, value, form)) return;
    throw EFormDescription("unknown property '" + name + "'");
}

template <class E> void Bind(E& event, const THandler& handler) {
    const E* typed = std::get_if<E>(&handler);
    if (!typed) throw EFormDescription("the handler does not fit the event");
    event = *typed;
}

void BindHandler(TComponent& c, const std::string& event, const THandler& h) {
    if (auto* f = dynamic_cast<TCustomForm*>(&c)) {
        static const std::pair<const char*, TNotifyEvent TCustomForm::*> formEvents[] = {
            {"OnCreate", &TCustomForm::OnCreate},
            {"OnShow", &TCustomForm::OnShow},
            {"OnHide", &TCustomForm::OnHide},
            {"OnActivate", &TCustomForm::OnActivate},
            {"OnDeactivate", &TCustomForm::OnDeactivate},
            {"OnDestroy", &TCustomForm::OnDestroy}};
        for (const auto& [name, member] : formEvents)
            if (event == name) return Bind(f->*member, h);
        if (event == "OnClose") return Bind(f->OnClose, h);
        if (event == "OnCloseQuery") return Bind(f->OnCloseQuery, h);
    }
    if (auto* pc = dynamic_cast<TPageControl*>(&c); pc && event == "OnChange") return Bind(pc->OnChange, h);
    if (auto* grid = dynamic_cast<TDBGrid*>(&c)) {
        if (event == "OnTitleClick") return Bind(grid->OnTitleClick, h);
        if (event == "OnCellClick") return Bind(grid->OnCellClick, h);
    }
    if (auto* control = dynamic_cast<TControl*>(&c)) {
        static const std::pair<const char*, TNotifyEvent TControl::*> notify[] = {
            {"OnClick", &TControl::OnClick},
            {"OnDblClick", &TControl::OnDblClick},
            {"OnEnter", &TControl::OnEnter},
            {"OnExit", &TControl::OnExit},
            {"OnChange", &TControl::OnChange}};
        for (const auto& [name, member] : notify)
            if (event == name) return Bind(control->*member, h);
        if (event == "OnKeyPress") return Bind(control->OnKeyPress, h);
        if (event == "OnKeyDown") return Bind(control->OnKeyDown, h);
        if (event == "OnKeyUp") return Bind(control->OnKeyUp, h);
    }
    if (auto* item = dynamic_cast<TMenuItem*>(&c); item && event == "OnClick") return Bind(item->OnClick, h);
    if (auto* menu = dynamic_cast<TPopupMenu*>(&c); menu && event == "OnPopup") return Bind(menu->OnPopup, h);
    if (auto* ds = dynamic_cast<TDataSet*>(&c)) {
        static const std::pair<const char*, TDataSetNotifyEvent TDataSet::*> dataSetEvents[] = {
            {"BeforeOpen", &TDataSet::BeforeOpen},     {"AfterOpen", &TDataSet::AfterOpen},
            {"BeforeClose", &TDataSet::BeforeClose},   {"AfterClose", &TDataSet::AfterClose},
            {"BeforeInsert", &TDataSet::BeforeInsert}, {"AfterInsert", &TDataSet::AfterInsert},
            {"BeforeEdit", &TDataSet::BeforeEdit},     {"AfterEdit", &TDataSet::AfterEdit},
            {"BeforePost", &TDataSet::BeforePost},     {"AfterPost", &TDataSet::AfterPost},
            {"BeforeCancel", &TDataSet::BeforeCancel}, {"AfterCancel", &TDataSet::AfterCancel},
            {"BeforeDelete", &TDataSet::BeforeDelete}, {"AfterDelete", &TDataSet::AfterDelete},
            {"BeforeScroll", &TDataSet::BeforeScroll}, {"AfterScroll", &TDataSet::AfterScroll},
            {"OnNewRecord", &TDataSet::OnNewRecord}};
        for (const auto& [name, member] : dataSetEvents)
            if (event == name) return Bind(ds->*member, h);
    }
    throw EFormDescription("unknown event");
}

void Configure(TComponent& c, const TDescribedValues& properties, const TDescribedValues& handlers,
               const THandlerTable& table, TCustomForm& form) {
    for (const auto& [name, value] : properties) {
        try {
            SetProperty(c, name, value, form);
        } catch (const EFormDescription& e) {
            throw EFormDescription(c.Name() + "." + name + ": " + e.Message());
        }
    }
    for (const auto& [event, handlerName] : handlers) {
        const auto found = table.find(handlerName);
        if (found == table.end())
            throw EFormDescription(c.Name() + "." + event + ": no handler '" + handlerName + "'");
        try {
            BindHandler(c, event, found->second);
        } catch (const EFormDescription& e) {
            throw EFormDescription(c.Name() + "." + event + " = " + handlerName + ": " + e.Message());
        }
    }
}

void Place(TComponent& c, const TComponentDescription& d, TCustomForm& form) {
    if (auto* item = dynamic_cast<TMenuItem*>(&c)) {
        TComponent* parent = form.FindComponent(d.Parent);
        if (auto* menu = dynamic_cast<TPopupMenu*>(parent))
            menu->Items()->Add(item);
        else if (auto* parentItem = dynamic_cast<TMenuItem*>(parent))
            parentItem->Add(item);
        else
            throw EFormDescription(d.Name + ": no menu '" + d.Parent + "'");
        if (d.Caption) item->SetCaption(*d.Caption);
        if (d.Hint) item->Hint = *d.Hint;
        return;
    }
    auto* control = dynamic_cast<TControl*>(&c);
    if (!control) {
        if (d.Caption || d.Hint || d.Bounds || !d.Parent.empty())
            throw EFormDescription(d.Name + ": a " + c.ClassName() +
                                   " has no caption, hint, bounds or parent");
        return;
    }
    if (!d.Kind.empty()) {
        TWinControl* parent = &form;
        if (!d.Parent.empty()) {
            parent = dynamic_cast<TWinControl*>(form.FindComponent(d.Parent));
            if (!parent) throw EFormDescription(d.Name + ": no parent '" + d.Parent + "'");
        }
        control->SetParent(parent);
    }
    if (d.Caption) control->SetCaption(*d.Caption);
    if (d.Hint) control->Hint = *d.Hint;
    if (d.Bounds) control->SetBounds(d.Bounds->Left, d.Bounds->Top, d.Bounds->Width, d.Bounds->Height);
}

} // namespace

void BuildForm(TCustomForm& form, const TFormDescription& description, const THandlerTable& handlers) {
    if (!description.Name.empty()) form.SetName(description.Name);
    if (description.Caption) form.SetCaption(*description.Caption);
    if (description.ClientWidth) form.SetClientWidth(description.ClientWidth);
    if (description.ClientHeight) form.SetClientHeight(description.ClientHeight);
    // Components first, in order (a parent before its children), so that properties and handlers may
    // name any of them.
    std::vector<TComponent*> built;
    for (const auto& d : description.Components) {
        TComponent* c = nullptr;
        if (d.Kind.empty()) {
            c = form.FindComponent(d.Name);
            if (!c) throw EFormDescription(form.Name() + ": no inherited component '" + d.Name + "'");
        } else {
            const auto kind = Kinds().find(d.Kind);
            if (kind == Kinds().end()) throw EFormDescription(d.Name + ": unknown kind '" + d.Kind + "'");
            if (form.FindComponent(d.Name))
                throw EFormDescription(form.Name() + ": '" + d.Name + "' described twice");
            c = kind->second(&form);
            c->SetName(d.Name);
        }
        Place(*c, d, form);
        built.push_back(c);
    }
    for (size_t i = 0; i < built.size(); ++i)
        Configure(*built[i], description.Components[i].Properties, description.Components[i].Handlers,
                  handlers, form);
    Configure(form, description.Properties, description.Handlers, handlers, form);
}

void RegisterComponentKind(const std::string& kind, TComponentFactory factory) {
    Kinds()[kind] = std::move(factory);
}

void RegisterDescribedProperty(const std::string& property, TPropertySetter setter) {
    Properties().push_back({property, std::move(setter)});
}
