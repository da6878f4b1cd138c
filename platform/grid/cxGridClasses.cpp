// The grid pack's classes for form files: the grid, its levels, table views and columns, and the
// pack's data-aware editors. A level and a view sit inside their grid and a column inside its view,
// or at the form's level naming them through the properties "Grid" and "GridView". The views'
// drawing events are assigned by the form's code.
#include "cxDateEdit.h"
#include "cxGrid.h"
#include "cxLookupComboBox.h"
#include "cxRadioGroup.h"
#include "cxSpinEdit.h"
#include "vcl/ComponentClasses.h"

namespace {

// Must stay above `declared`: objects of one file are initialised in the order they are defined,
// and DeclareColumns reads this table while `declared` is being initialised.
const TChoiceNames<TAlignment> alignments = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

// Declares a text property held in a nested object. The accessor returns a reference to the
// string, and the setter assigns through it, so a setter with effects of its own is not run; such
// properties are declared with Property instead. Neither Default nor Get is filled in here, unlike
// in Switch.
template <class T> TPropertyDeclaration Text(const char* name, std::function<std::string&(T&)> member) {
    return Property<T>(
        name, TValueType::Text,
        [member = std::move(member)](T& c, const std::string& v, TCustomForm&) { member(c) = v; });
}
// Declares a boolean property held in a nested object, with one accessor serving both the setter
// and Get. `def` has to match the value the member has in a newly made object, since it is
// declared as the property's default.
template <class T> TPropertyDeclaration Switch(const char* name, std::function<bool&(T&)> member, bool def) {
    TPropertyDeclaration p =
        Property<T>(name, TValueType::Boolean,
                    [member](T& c, const std::string& v, TCustomForm&) { member(c) = DescribedBool(v); });
    p.Default = DescribedText(def);
    // The accessor takes a non-const object, hence the const_cast; the member is only read here.
    // Default and Get both go through DescribedText, so the two have the same form.
    p.Get = [member](const TComponent& c) { return DescribedText(member(const_cast<T&>(DeclaredAs<T>(c)))); };
    return p;
}

// A new column starts with text edit properties, so PropertiesClassName must be applied before any
// property that comes through here. Otherwise the column has no check box properties and the form
// description is refused with this error.
TcxCheckBoxProperties& CheckBoxProperties(TcxGridColumn& c) {
    auto* p = c.PropertiesAs<TcxCheckBoxProperties>();
    if (!p) throw EFormDescription("the column is no check box column");
    return *p;
}

// Declares the shared properties once on TcxCustomGridTableView; the two classes after it name
// their base and add none of their own. Dotted names such as OptionsView.Footer reach into the
// view's nested option objects.
void DeclareViews() {
    using V = TcxCustomGridTableView;
    // In() gets no joining function here, unlike for levels and columns: placing a view inside a
    // grid does not link the two. The link is made by the GridView property of a level.
    DeclareClass(
        ClassOf<V>("TcxCustomGridTableView", "TComponent", "grid/cxGridTableView.h", false)
            .In({"TcxGrid", "TCustomForm"})
            .With(Reference<V, TDataSource>(
                "DataController.DataSource", "TDataSource",
                [](V& v, TDataSource* ds) { v.DataController().SetDataSource(ds); }))
            .With(Property<V>("DataController.KeyFieldNames", TValueType::Text,
                              [](V& v, const std::string& value, TCustomForm&) {
                                  v.DataController().KeyFieldNames = value;
                              }))
            .With(Switch<V>(
                "OptionsView.GroupByBox", [](V& v) -> bool& { return v.OptionsView.GroupByBox; }, true))
            .With(Switch<V>(
                "OptionsView.ColumnAutoWidth", [](V& v) -> bool& { return v.OptionsView.ColumnAutoWidth; },
                false))
            .With(Switch<V>(
                "OptionsView.Indicator", [](V& v) -> bool& { return v.OptionsView.Indicator; }, false))
            .With(Switch<V>(
                "OptionsView.Footer", [](V& v) -> bool& { return v.OptionsView.Footer; }, false))
            .With(Switch<V>(
                "OptionsData.Editing", [](V& v) -> bool& { return v.OptionsData.Editing; }, true))
            .With(Switch<V>(
                "OptionsData.Inserting", [](V& v) -> bool& { return v.OptionsData.Inserting; }, true))
            .With(Switch<V>(
                "OptionsData.Deleting", [](V& v) -> bool& { return v.OptionsData.Deleting; }, true))
            .With(Switch<V>(
                "OptionsData.CancelOnExit", [](V& v) -> bool& { return v.OptionsData.CancelOnExit; }, true))
            .With(Switch<V>(
                "OptionsSelection.CellMultiSelect",
                [](V& v) -> bool& { return v.OptionsSelection.CellMultiSelect; }, false))
            .With(Switch<V>(
                "OptionsSelection.MultiSelect", [](V& v) -> bool& { return v.OptionsSelection.MultiSelect; },
                false)));
    DeclareClass(
        ClassOf<TcxGridTableView>("TcxGridTableView", "TcxCustomGridTableView", "grid/cxGridTableView.h"));
    DeclareClass(
        ClassOf<TcxGridDBTableView>("TcxGridDBTableView", "TcxGridTableView", "grid/cxGridTableView.h"));
}

// Declares the column with its place in a view, its data binding and its in-place editor.
// Properties.ReadOnly works with any properties class, while ValueChecked, ValueUnchecked and
// ImmediatePost need a check box column.
void DeclareColumns() {
    using C = TcxGridColumn;
    DeclareClass(
        ClassOf<C>("TcxGridColumn", "TComponent", "grid/cxGridColumn.h")
            .In({"TcxCustomGridTableView", "TCustomForm"},
                [](TComponent& c, TComponent& container) {
                    // The container may also be the form, for which the cast gives null. The
                    // column then has no view until its GridView property names one.
                    if (auto* view = dynamic_cast<TcxCustomGridTableView*>(&container))
                        static_cast<C&>(c).SetGridView(view);
                })
            .With(Reference<C, TcxCustomGridTableView>(
                "GridView", "TcxCustomGridTableView",
                [](C& c, TcxCustomGridTableView* v) { c.SetGridView(v); }))
            .With(Text<C>("Caption", [](C& c) -> std::string& { return c.Caption; }))
            .With(Text<C>("DataBinding.FieldName",
                          [](C& c) -> std::string& { return c.DataBinding.FieldName; }))
            .With(Number("Width", &C::Width, 64))
            .With(Number("MinWidth", &C::MinWidth, 20))
            .With(Choice("HeaderAlignmentHorz", &C::HeaderAlignmentHorz, alignments, taLeftJustify))
            .With(Choice("FooterAlignmentHorz", &C::FooterAlignmentHorz, alignments, taLeftJustify))
            .With(Flag("Visible", &C::Visible, true))
            .With(Switch<C>(
                "Options.Editing", [](C& c) -> bool& { return c.Options.Editing; }, true))
            .With(Switch<C>(
                "Options.Focusing", [](C& c) -> bool& { return c.Options.Focusing; }, true))
            .With(Property<C>("PropertiesClassName", TValueType::Choice,
                              [](C& c, const std::string& v, TCustomForm&) {
                                  // The last branch takes every name other than the two tested,
                                  // which is right only because the list of choices below holds
                                  // exactly one more, TcxButtonEditProperties. A class added to
                                  // that list needs a branch of its own, or its columns would get
                                  // button edit properties.
                                  if (v == "TcxCheckBoxProperties")
                                      c.SetPropertiesClass<TcxCheckBoxProperties>();
                                  else if (v == "TcxTextEditProperties")
                                      c.SetPropertiesClass<TcxTextEditProperties>();
                                  else
                                      c.SetPropertiesClass<TcxButtonEditProperties>();
                              },
                              {"TcxCheckBoxProperties", "TcxTextEditProperties", "TcxButtonEditProperties"}))
            .With(Switch<C>(
                "Properties.ReadOnly", [](C& c) -> bool& { return c.Properties()->ReadOnly; }, false))
            .With(Property<C>(
                "Properties.ValueChecked", TValueType::Text,
                [](C& c, const std::string& v, TCustomForm&) { CheckBoxProperties(c).ValueChecked = v; }))
            .With(Property<C>(
                "Properties.ValueUnchecked", TValueType::Text,
                [](C& c, const std::string& v, TCustomForm&) { CheckBoxProperties(c).ValueUnchecked = v; }))
            .With(Property<C>("Properties.ImmediatePost", TValueType::Boolean,
                              [](C& c, const std::string& v, TCustomForm&) {
                                  // Parsed into a boolean, whereas ValueChecked and ValueUnchecked
                                  // above are stored as the text given: a described 1 becomes the
                                  // text "1", not a number.
                                  CheckBoxProperties(c).ImmediatePost = DescribedBool(v);
                              })));
    // Adds no properties, only the class name and its base, so a new column property belongs in
    // the declaration above.
    DeclareClass(ClassOf<TcxGridDBColumn>("TcxGridDBColumn", "TcxGridColumn", "grid/cxGridColumn.h"));
}

// The pack's data-aware editors bind through DataBinding.
template <class T> TClassDeclaration Bound(TClassDeclaration d) {
    // Takes the declaration by value and moves it on, so the caller can go on chaining With and
    // On. T must have a DataBinding() that offers SetDataSource and SetDataField. The field name
    // goes through SetDataField rather than into a string, because the setter also runs the
    // editor's refresh callback.
    return std::move(d)
        .With(Reference<T, TDataSource>("DataBinding.DataSource", "TDataSource",
                                        [](T& c, TDataSource* ds) { c.DataBinding().SetDataSource(ds); }))
        .With(Property<T>("DataBinding.DataField", TValueType::Text,
                          [](T& c, const std::string& v, TCustomForm&) { c.DataBinding().SetDataField(v); }));
}

// Declares the standalone editors. The two text boxes hold only their own text, while the radio
// group, lookup box and spin box are wrapped in Bound and so also take a data source and a field.
void DeclareEditors() {
    DeclareClass(ClassOf<TcxTextEdit>("TcxTextEdit", "TCustomEdit", "grid/cxTextEdit.h"));
    // Date: the day as a number (36526 is 1 January 2000), whatever the date format.
    DeclareClass(ClassOf<TcxDateEdit>("TcxDateEdit", "TcxTextEdit", "grid/cxDateEdit.h")
                     .With(Property<TcxDateEdit>("Date", TValueType::Real,
                                                 [](TcxDateEdit& c, const std::string& v, TCustomForm&) {
                                                     // std::stod throws on text that does not start with
                                                     // a number and ignores what follows one. SetDate
                                                     // then writes the day into the box in the short date
                                                     // format, so the box keeps text and not the number.
                                                     c.SetDate(TDateTime(std::stod(v)));
                                                 })));
    using R = TcxDBRadioGroup;
    // Bound adds the two binding properties first, and the group's own are chained after them.
    // Properties.OnChange is declared with On as an event, giving access to the handler itself so
    // that a form can assign it.
    DeclareClass(
        Bound<R>(ClassOf<R>("TcxDBRadioGroup", "TWinControl", "grid/cxRadioGroup.h"))
            .With(Property<R>("Properties.Items", TValueType::Items,
                              [](R& c, const std::string& v, TCustomForm&) {
                                  // Items are added one after another in the order described, each
                                  // with its caption and the value that goes with it. Nothing is
                                  // cleared first, so items already in the group stay in front.
                                  for (const auto& [caption, value] : DescribedItems(v))
                                      c.Properties().AddItem(caption, value);
                              }))
            .On(Event<R, TNotifyEvent>("Properties.OnChange", "TNotifyEvent",
                                       [](R& c) -> TNotifyEvent& { return c.Properties().OnChange; }))
            .With(Property<R>(
                "Properties.Columns", TValueType::Integer,
                [](R& c, const std::string& v, TCustomForm&) { c.Properties().Columns = DescribedInt(v); })));
    using L = TcxDBLookupComboBox;
    // Two data sources meet here: DataBinding.DataSource with its field is what the box edits, and
    // Properties.ListSource supplies the list. The list source goes through SetListSource, while
    // the key and list field names are assigned straight to their strings.
    DeclareClass(
        Bound<L>(ClassOf<L>("TcxDBLookupComboBox", "TWinControl", "grid/cxLookupComboBox.h"))
            .With(Reference<L, TDataSource>("Properties.ListSource", "TDataSource",
                                            [](L& c, TDataSource* ds) { c.Properties().SetListSource(ds); }))
            .With(Text<L>("Properties.KeyFieldNames",
                          [](L& c) -> std::string& { return c.Properties().KeyFieldNames; }))
            .With(Text<L>("Properties.ListFieldNames",
                          [](L& c) -> std::string& { return c.Properties().ListFieldNames; }))
            .With(Switch<L>(
                "Properties.ShowHeader", [](L& c) -> bool& { return c.Properties().ShowHeader; }, true)));
    using S = TcxDBSpinEdit;
    // The bounds are two separate integer properties, so a form may give one alone and the other
    // keeps the value the properties object began with.
    DeclareClass(Bound<S>(ClassOf<S>("TcxDBSpinEdit", "TCustomDBEdit", "grid/cxSpinEdit.h"))
                     .With(Property<S>("Properties.MinValue", TValueType::Integer,
                                       [](S& c, const std::string& v, TCustomForm&) {
                                           // Stored as given; this setter does not compare it with
                                           // MaxValue, which may be applied later.
                                           c.Properties().MinValue = DescribedInt(v);
                                       }))
                     .With(Property<S>("Properties.MaxValue", TValueType::Integer,
                                       [](S& c, const std::string& v, TCustomForm&) {
                                           c.Properties().MaxValue = DescribedInt(v);
                                       })));
}

// Initialising this constant runs the lambda, which is what declares the classes; the value itself
// carries nothing. It happens during static initialisation, whose order between source files is
// not fixed, so DeclareClass must work whichever file comes first. If this object file is put in a
// static library, the link must be made to include it, as nothing here can be named from outside.
const bool declared = [] {
    const TChoiceNames<TcxLookAndFeelKind> lookAndFeels = {{"lfStandard", lfStandard},
                                                           {"lfFlat", lfFlat},
                                                           {"lfUltraFlat", lfUltraFlat},
                                                           {"lfOffice11", lfOffice11}};
    DeclareClass(ClassOf<TcxGrid>("TcxGrid", "TWinControl", "grid/cxGrid.h")
                     .With(Property<TcxGrid>(
                         "LookAndFeel.Kind", TValueType::Choice,
                         [lookAndFeels](TcxGrid& g, const std::string& v, TCustomForm&) {
                             // The table is captured by value because it is local to the
                             // initialiser, while this setter runs later, when a form is built.
                             g.LookAndFeel.Kind = DescribedChoice(lookAndFeels, v);
                         },
                         ChoiceList(lookAndFeels))));
    DeclareClass(ClassOf<TcxGridLevel>("TcxGridLevel", "TComponent", "grid/cxGrid.h")
                     .In({"TcxGrid", "TCustomForm"},
                         [](TComponent& l, TComponent& container) {
                             // Inside a grid the level joins it at once. At the form's level the
                             // cast gives null, and the Grid property does the joining. Should
                             // both happen for one grid, AddLevel ignores the second call.
                             if (auto* grid = dynamic_cast<TcxGrid*>(&container))
                                 grid->AddLevel(&static_cast<TcxGridLevel&>(l));
                         })
                     .With(Reference<TcxGridLevel, TcxGrid>(
                         "Grid", "TcxGrid", [](TcxGridLevel& l, TcxGrid* g) { g->AddLevel(&l); }))
                     .With(Reference<TcxGridLevel, TcxCustomGridTableView>(
                         "GridView", "TcxCustomGridTableView",
                         [](TcxGridLevel& l, TcxCustomGridTableView* v) { l.SetGridView(v); })));
    // The level's GridView property above already names TcxCustomGridTableView, which is declared
    // only in this call. Classes refer to each other by name, so such a reference may come before
    // the declaration.
    DeclareViews();
    DeclareColumns();
    DeclareEditors();
    return true;
}();

} // namespace
