// The grid pack in form descriptions: the grid control, its levels, DB table views and their
// columns, with the properties their form resources write. A level names its grid ("Grid") and view
// ("GridView"); a column names its view ("GridView"). Registered when the library loads; the view's
// events (cell drawing, double clicks) are assigned by the form's code.
#include "cxGrid.h"
#include "rtl/StrUtils.h"
#include "vcl/FormDescription.h"

namespace {

// Looks the name up among the form's components when the property is applied, so the named
// component must exist by then. An unknown name and a component of another class both leave the
// cast null and raise the same exception, so callers can use the result without a check.
template <class T> T* Named(TCustomForm& form, const std::string& name) {
    auto* typed = dynamic_cast<T*>(form.FindComponent(name));
    if (!typed) throw EFormDescription("no component '" + name + "' of the expected kind");
    return typed;
}

// A property of components of class T.
template <class T>
void Property(const char* name, std::function<void(T&, const std::string&, TCustomForm&)> set) {
    // The setter is stored with its class test. One name can therefore serve several classes:
    // "GridView" is registered below for levels and for columns, and each setter answers false,
    // touching nothing, for a component that is not its own.
    RegisterDescribedProperty(name,
                              [set = std::move(set)](TComponent& c, const std::string& v, TCustomForm& f) {
                                  auto* typed = dynamic_cast<T*>(&c);
                                  if (!typed) return false;
                                  set(*typed, v, f);
                                  return true;
                              });
}
// The accessor returns a reference to the member, and the text is parsed before that reference is
// fetched and written. A value that fails to parse leaves the member as it was.
template <class T> void Flag(const char* name, std::function<bool&(T&)> member) {
    Property<T>(name, [member = std::move(member)](T& c, const std::string& v, TCustomForm&) {
        member(c) = DescribedBool(v);
    });
}
template <class T> void Number(const char* name, std::function<int&(T&)> member) {
    Property<T>(name, [member = std::move(member)](T& c, const std::string& v, TCustomForm&) {
        member(c) = DescribedInt(v);
    });
}

// V is the common base of the table views, and the class test is a dynamic_cast, so these
// properties also apply to views of derived classes.
void RegisterViewProperties() {
    using V = TcxCustomGridTableView;
    Property<V>("DataController.DataSource", [](V& v, const std::string& name, TCustomForm& f) {
        v.DataController().SetDataSource(Named<TDataSource>(f, name));
    });
    Property<V>("DataController.KeyFieldNames", [](V& v, const std::string& value, TCustomForm&) {
        v.DataController().KeyFieldNames = value;
    });
    Flag<V>("OptionsView.GroupByBox", [](V& v) -> bool& { return v.OptionsView.GroupByBox; });
    Flag<V>("OptionsView.ColumnAutoWidth", [](V& v) -> bool& { return v.OptionsView.ColumnAutoWidth; });
    Flag<V>("OptionsView.Indicator", [](V& v) -> bool& { return v.OptionsView.Indicator; });
    Flag<V>("OptionsData.Editing", [](V& v) -> bool& { return v.OptionsData.Editing; });
    Flag<V>("OptionsData.Inserting", [](V& v) -> bool& { return v.OptionsData.Inserting; });
    Flag<V>("OptionsData.Deleting", [](V& v) -> bool& { return v.OptionsData.Deleting; });
    Flag<V>("OptionsSelection.MultiSelect", [](V& v) -> bool& { return v.OptionsSelection.MultiSelect; });
}

// The editor properties below depend on order: "PropertiesClassName" must be applied before any
// "Properties." entry, because it replaces the whole properties object and with it values already
// set there.
void RegisterColumnProperties() {
    using C = TcxGridColumn;
    Property<C>("GridView", [](C& c, const std::string& name, TCustomForm& f) {
        c.SetGridView(Named<TcxCustomGridTableView>(f, name));
    });
    Property<C>("Caption", [](C& c, const std::string& v, TCustomForm&) { c.Caption = v; });
    Property<C>("DataBinding.FieldName",
                [](C& c, const std::string& v, TCustomForm&) { c.DataBinding.FieldName = v; });
    Number<C>("Width", [](C& c) -> int& { return c.Width; });
    Number<C>("MinWidth", [](C& c) -> int& { return c.MinWidth; });
    Flag<C>("Visible", [](C& c) -> bool& { return c.Visible; });
    Flag<C>("Options.Editing", [](C& c) -> bool& { return c.Options.Editing; });
    Flag<C>("Options.Focusing", [](C& c) -> bool& { return c.Options.Focusing; });
    // Only these three class names are accepted; another goes to BadDescribedValue, and the column
    // keeps the properties it had.
    Property<C>("PropertiesClassName", [](C& c, const std::string& v, TCustomForm&) {
        if (v == "TcxCheckBoxProperties")
            c.SetPropertiesClass<TcxCheckBoxProperties>();
        else if (v == "TcxTextEditProperties")
            c.SetPropertiesClass<TcxTextEditProperties>();
        else if (v == "TcxButtonEditProperties")
            c.SetPropertiesClass<TcxButtonEditProperties>();
        else
            BadDescribedValue(v);
    });
    // ReadOnly is reached through the base properties class, so it works for every editor kind,
    // unlike the check box values below.
    Flag<C>("Properties.ReadOnly", [](C& c) -> bool& { return c.Properties()->ReadOnly; });
    // Shared by the three check box properties. It raises when the column's current editor is of
    // another kind, for example when ValueChecked is applied to a text edit column.
    auto checkBox = [](C& c) -> TcxCheckBoxProperties& {
        auto* p = c.PropertiesAs<TcxCheckBoxProperties>();
        if (!p) throw EFormDescription("the column is no check box column");
        return *p;
    };
    Property<C>("Properties.ValueChecked",
                [checkBox](C& c, const std::string& v, TCustomForm&) { checkBox(c).ValueChecked = v; });
    Property<C>("Properties.ValueUnchecked",
                [checkBox](C& c, const std::string& v, TCustomForm&) { checkBox(c).ValueUnchecked = v; });
    Flag<C>("Properties.ImmediatePost", [checkBox](C& c) -> bool& { return checkBox(c).ImmediatePost; });
}

// The lambda runs once, during static initialisation; the constant exists only to give it a place
// to run. The factories hand the new component its owner, and names that link components are
// resolved later by the property setters.
const bool registered = [] {
    RegisterComponentKind("TcxGrid", [](TComponent* owner) { return new TcxGrid(owner); });
    RegisterComponentKind("TcxGridLevel", [](TComponent* owner) { return new TcxGridLevel(owner); });
    RegisterComponentKind("TcxGridDBTableView",
                          [](TComponent* owner) { return new TcxGridDBTableView(owner); });
    RegisterComponentKind("TcxGridDBColumn", [](TComponent* owner) { return new TcxGridDBColumn(owner); });
    // The link is made from the grid's side: the grid is looked up and given the level.
    Property<TcxGridLevel>("Grid", [](TcxGridLevel& l, const std::string& name, TCustomForm& f) {
        Named<TcxGrid>(f, name)->AddLevel(&l);
    });
    Property<TcxGridLevel>("GridView", [](TcxGridLevel& l, const std::string& name, TCustomForm& f) {
        l.SetGridView(Named<TcxCustomGridTableView>(f, name));
    });
    RegisterViewProperties();
    RegisterColumnProperties();
    return true;
}();

} // namespace
