// Menus, the data-access components (declared here: the data layer knows no forms) and the
// data-aware controls.
#include "../DBCheckBox.h"
#include "../DBComboBox.h"
#include "../DBEdit.h"
#include "../DBGrid.h"
#include "../DBLookupComboBox.h"
#include "../DBMemo.h"
#include "../DBRadioGroup.h"
#include "../DBText.h"
#include "../Menus.h"
#include "ClassChoices.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

namespace {

// Works for any class with a SetDataSource method, which the compiler checks when the template is
// used. The grid takes this property alone, since it shows many fields; controls bound to one
// field get it through DataAware.
template <class T> TPropertyDeclaration DataSource() {
    return Reference<T, TDataSource>("DataSource", "TDataSource",
                                     [](T& c, TDataSource* ds) { c.SetDataSource(ds); });
}
// The field is kept as a name and passed on as text, so a form can be described without its
// dataset being open.
template <class T> TPropertyDeclaration DataField() {
    return Property<T>("DataField", TValueType::Text,
                       [](T& c, const std::string& v, TCustomForm&) { c.SetDataField(v); });
}
// Adds the two binding properties to a declaration and hands it back, so a caller can go on
// chaining With calls after it. T has to be written out at the call, because TClassDeclaration
// does not carry the control's type and the compiler could not deduce it.
template <class T> TClassDeclaration DataAware(TClassDeclaration d) {
    return std::move(d).With(DataSource<T>()).With(DataField<T>());
}
// For string lists that are public members, so a member pointer is enough to reach them. SetText
// replaces the whole statement; nothing is appended to the lines already there.
template <class T> TPropertyDeclaration Statement(const char* name, TStringList T::*lines) {
    return Property<T>(name, TValueType::Lines,
                       [lines](T& c, const std::string& v, TCustomForm&) { (c.*lines).SetText(v); });
}

// The table is static, so it outlives this call and anything the returned declaration keeps of it.
TPropertyDeclaration GridOptions() {
    static const TChoiceNames<TDBGridOption> names{{"dgEditing", dgEditing},
                                                   {"dgAlwaysShowEditor", dgAlwaysShowEditor},
                                                   {"dgTitles", dgTitles},
                                                   {"dgIndicator", dgIndicator},
                                                   {"dgColumnResize", dgColumnResize},
                                                   {"dgColLines", dgColLines},
                                                   {"dgRowLines", dgRowLines},
                                                   {"dgTabs", dgTabs},
                                                   {"dgRowSelect", dgRowSelect},
                                                   {"dgAlwaysShowSelection", dgAlwaysShowSelection},
                                                   {"dgConfirmDelete", dgConfirmDelete},
                                                   {"dgCancelOnExit", dgCancelOnExit},
                                                   {"dgMultiSelect", dgMultiSelect}};
    // The lambda returns the grid's own set by reference. Returning a copy would compile just as
    // well if the types allowed it, but the options read from a form would then be lost.
    TPropertyDeclaration p = ChoiceSet<TDBGrid, TDBGridOption>(
        "Options", [](TDBGrid& g) -> TDBGridOptions& { return g.Options; }, names);
    // The default is written as a form file writes a set. It names nine of the thirteen options;
    // dgAlwaysShowEditor, dgRowSelect, dgAlwaysShowSelection and dgMultiSelect are off unless a
    // form lists them. Because it is plain text, the compiler does not check these names against
    // the table above.
    p.Default = "[dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, "
                "dgConfirmDelete, dgCancelOnExit]";
    return p;
}

// The grid's columns, in the order they show, each as a form file writes it:
//     Columns = < item FieldName = 'DESCRICAO' Title.Caption = 'Descrição' Width = 341 end >
TPropertyDeclaration GridColumns() {
    using C = TColumn;
    // For values that are used as written. The caller passes a setter, so the text can go to a
    // member or through a method such as SetCaption.
    auto text = [](const char* name, std::function<void(C&, const std::string&)> set) {
        return TItemProperty<C>{{.Name = name, .Type = TValueType::Text}, std::move(set)};
    };
    // Only for columns' plain bool members: the value is stored directly, without a setter being
    // called.
    auto flag = [](const char* name, bool C::*member) {
        return TItemProperty<C>{{.Name = name, .Type = TValueType::Boolean},
                                [member](C& c, const std::string& v) { c.*member = DescribedBool(v); }};
    };
    // The same table supplies the names on offer and the reading of the value, so the two cannot
    // drift apart. The setter then gets a TAlignment and does not deal with text.
    auto alignment = [](const char* name, std::function<void(C&, TAlignment)> set) {
        return TItemProperty<C>{
            {.Name = name, .Type = TValueType::Choice, .Choices = ChoiceList(Alignments())},
            [set = std::move(set)](C& c, const std::string& v) { set(c, DescribedChoice(Alignments(), v)); }};
    };
    // The first function makes the next item: Add appends a column, and the properties of that
    // item are then set on it. The order of the items is therefore the order of the columns. In
    // the example above, one column is added and gets the field DESCRICAO, its caption and the
    // width 341. A dotted name such as "Title.Caption" is one property name here, and its setter
    // reaches into the title.
    return Collection<TDBGrid, C>(
        "Columns", [](TDBGrid& g) -> C& { return *g.Columns().Add(); },
        {text("FieldName", [](C& c, const std::string& v) { c.FieldName = v; }),
         text("Title.Caption", [](C& c, const std::string& v) { c.Title.SetCaption(v); }),
         alignment("Title.Alignment", [](C& c, TAlignment a) { c.Title.Alignment = a; }),
         alignment("Alignment", [](C& c, TAlignment a) { c.SetAlignment(a); }),
         {{.Name = "Width", .Type = TValueType::Integer},
          [](C& c, const std::string& v) { c.SetWidth(DescribedInt(v)); }},
         flag("Visible", &C::Visible),
         flag("ReadOnly", &C::ReadOnly)});
}

// Runs once at program start, like the block for the standard controls. TCustomEdit, TCustomMemo,
// TCustomCheckBox and TCustomComboBox are bases here but are declared in Controls.cpp. C++ does
// not fix which of two files is initialised first, so nothing in this block may count on those
// bases being registered already.
const bool declared = [] {
    DeclareClass(ClassOf<TPopupMenu>("TPopupMenu", "TComponent", "vcl/Menus.h")
                     .On(Event("OnPopup", &TPopupMenu::OnPopup)));
    // A menu item is no control and has no parent window, so In names the classes it may stand in
    // and how it is attached to them. ShortCut is written out in full because it has a value type
    // of its own: its text, such as "Ctrl+S", goes through TextToShortCut before it is stored.
    DeclareClass(
        ClassOf<TMenuItem>("TMenuItem", "TComponent", "vcl/Menus.h")
            .In({"TPopupMenu", "TMenuItem"},
                [](TComponent& c, TComponent& container) {
                    // The cast is unchecked and relies on this function being registered for
                    // TMenuItem alone.
                    auto& item = static_cast<TMenuItem&>(c);
                    // An item directly in a popup menu goes under the menu's root item; an item
                    // inside another item becomes an entry of its submenu. A container that is
                    // neither makes the cast to a reference throw std::bad_cast, so a class added
                    // to the list above needs a branch here too.
                    if (auto* menu = dynamic_cast<TPopupMenu*>(&container))
                        menu->Items()->Add(&item);
                    else
                        dynamic_cast<TMenuItem&>(container).Add(&item);
                })
            .With(Property<TMenuItem>(
                "Caption", TValueType::Text,
                [](TMenuItem& m, const std::string& v, TCustomForm&) { m.SetCaption(v); }))
            .With(Property<TMenuItem>("Hint", TValueType::Text,
                                      [](TMenuItem& m, const std::string& v, TCustomForm&) { m.Hint = v; }))
            .With(Flag("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true))
            .With(Flag("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true))
            .With(Flag("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false))
            .With({.Name = "ShortCut",
                   .Type = TValueType::ShortCut,
                   .Set = [](TComponent& c, const std::string& v,
                             TCustomForm&) { DeclaredAs<TMenuItem>(c).ShortCut = TextToShortCut(v); }})
            .On(Event("OnClick", &TMenuItem::OnClick)));

    // Kept in a variable, unlike the other classes, because its events are added in a loop before
    // it is declared. UpdateObject accepts the abstract update type in C++, while a form names a
    // TUpdateSQL for it.
    TClassDeclaration dataSet = ClassOf<TDataSet>("TDataSet", "TComponent", "db/DataSet.h", false)
                                    .With(Flag("CachedUpdates", &TDataSet::CachedUpdates, false))
                                    .With(Reference<TDataSet, TDataSetUpdateObject>(
                                        "UpdateObject", "TUpdateSQL",
                                        [](TDataSet& d, TDataSetUpdateObject* u) { d.SetUpdateObject(u); }));
    using D = TDataSet;
    // These seventeen events share one handler type, which lets one loop declare them. An event
    // with another signature does not fit this list and needs its own Event call.
    for (const auto& [name, member] : std::initializer_list<std::pair<const char*, TDataSetNotifyEvent D::*>>{
             {"BeforeOpen", &D::BeforeOpen},
             {"AfterOpen", &D::AfterOpen},
             {"BeforeClose", &D::BeforeClose},
             {"AfterClose", &D::AfterClose},
             {"BeforeInsert", &D::BeforeInsert},
             {"AfterInsert", &D::AfterInsert},
             {"BeforeEdit", &D::BeforeEdit},
             {"AfterEdit", &D::AfterEdit},
             {"BeforePost", &D::BeforePost},
             {"AfterPost", &D::AfterPost},
             {"BeforeCancel", &D::BeforeCancel},
             {"AfterCancel", &D::AfterCancel},
             {"BeforeDelete", &D::BeforeDelete},
             {"AfterDelete", &D::AfterDelete},
             {"BeforeScroll", &D::BeforeScroll},
             {"AfterScroll", &D::AfterScroll},
             {"OnNewRecord", &D::OnNewRecord}})
        dataSet.Events.push_back(Event(name, member));
    // The declaration is moved away here, so events have to be added before this line.
    DeclareClass(std::move(dataSet));
    // The database is found by name, not by a reference to a component: the text has to match the
    // DatabaseName of a TDatabase.
    DeclareClass(ClassOf<TDBDataSet>("TDBDataSet", "TDataSet", "db/Query.h", false)
                     .With(Property<TDBDataSet>(
                         "DatabaseName", TValueType::Text,
                         [](TDBDataSet& d, const std::string& v, TCustomForm&) { d.DatabaseName = v; })));
    DeclareClass(ClassOf<TQuery>("TQuery", "TDBDataSet", "db/Query.h").With(Statement("SQL", &TQuery::SQL)));
    // One statement for each kind of change to a record. A dataset with CachedUpdates uses them,
    // through its UpdateObject, when the kept changes are written to the database.
    DeclareClass(ClassOf<TUpdateSQL>("TUpdateSQL", "TComponent", "db/UpdateSQL.h")
                     .With(Statement("ModifySQL", &TUpdateSQL::ModifySQL))
                     .With(Statement("InsertSQL", &TUpdateSQL::InsertSQL))
                     .With(Statement("DeleteSQL", &TUpdateSQL::DeleteSQL)));
    // The link between controls and data: a control refers to a data source, which refers to a
    // dataset. The reference is typed as TDataSet, so a TQuery fits through its base.
    DeclareClass(ClassOf<TDataSource>("TDataSource", "TComponent", "db/DataSource.h")
                     .With(Reference<TDataSource, TDataSet>(
                         "DataSet", "TDataSet", [](TDataSource& s, TDataSet* d) { s.SetDataSet(d); })));

    DeclareClass(ClassOf<TDBGrid>("TDBGrid", "TWinControl", "vcl/DBGrid.h")
                     .With(TabStopByDefault())
                     .With(DataSource<TDBGrid>())
                     .With(Flag("ReadOnly", &TDBGrid::ReadOnly, false))
                     .With(GridOptions())
                     .With(GridColumns())
                     .On(Event("OnTitleClick", &TDBGrid::OnTitleClick))
                     .On(Event("OnCellClick", &TDBGrid::OnCellClick)));
    // The binding is declared on the base, with the base as the template argument. TDBEdit below
    // adds nothing and has it through its base name; the memo pair follows the same pattern.
    DeclareClass(DataAware<TCustomDBEdit>(
        ClassOf<TCustomDBEdit>("TCustomDBEdit", "TCustomEdit", "vcl/DBEdit.h", false)));
    DeclareClass(ClassOf<TDBEdit>("TDBEdit", "TCustomDBEdit", "vcl/DBEdit.h"));
    DeclareClass(DataAware<TCustomDBMemo>(
        ClassOf<TCustomDBMemo>("TCustomDBMemo", "TCustomMemo", "vcl/DBMemo.h", false)));
    DeclareClass(ClassOf<TDBMemo>("TDBMemo", "TCustomDBMemo", "vcl/DBMemo.h"));
    // AutoSize starts as false here, while a TLabel starts with true: a text that changes with
    // each record keeps the size the form gave it.
    DeclareClass(DataAware<TDBText>(ClassOf<TDBText>("TDBText", "TControl", "vcl/DBText.h"))
                     .With(Flag("AutoSize", &TDBText::AutoSize, false))
                     .With(Flag("Transparent", &TDBText::Transparent, false))
                     .With(Choice("Alignment", &TDBText::Alignment, Alignments(), taLeftJustify)));
    // The two values are the texts that stand for checked and unchecked in the field. A numeric
    // flag field, for example, uses "1" and "0". No default is declared for them here.
    DeclareClass(
        DataAware<TDBCheckBox>(ClassOf<TDBCheckBox>("TDBCheckBox", "TCustomCheckBox", "vcl/DBCheckBox.h"))
            .With(Flag("ReadOnly", &TDBCheckBox::ReadOnly, false))
            .With(Property<TDBCheckBox>(
                "ValueChecked", TValueType::Text,
                [](TDBCheckBox& c, const std::string& v, TCustomForm&) { c.ValueChecked = v; }))
            .With(Property<TDBCheckBox>(
                "ValueUnchecked", TValueType::Text,
                [](TDBCheckBox& c, const std::string& v, TCustomForm&) { c.ValueUnchecked = v; })));
    DeclareClass(
        DataAware<TDBComboBox>(ClassOf<TDBComboBox>("TDBComboBox", "TCustomComboBox", "vcl/DBComboBox.h")));
    DeclareClass(
        DataAware<TDBRadioGroup>(ClassOf<TDBRadioGroup>("TDBRadioGroup", "TWinControl", "vcl/DBRadioGroup.h")
                                     .With(TabStopByDefault())));
    // Two data sources meet in this control. DataSource and DataField name the record being
    // edited; ListSource, KeyField and ListField name the rows to choose from. If the edited field
    // holds CO, the row whose KeyField is CO is looked up and the text of its ListField is shown.
    // Choosing a row writes its key, not its text, to the edited field.
    return DeclareClass(
        DataAware<TDBLookupComboBox>(
            ClassOf<TDBLookupComboBox>("TDBLookupComboBox", "TWinControl", "vcl/DBLookupComboBox.h")
                .With(TabStopByDefault()))
            .With(Reference<TDBLookupComboBox, TDataSource>(
                "ListSource", "TDataSource",
                [](TDBLookupComboBox& c, TDataSource* ds) { c.SetListSource(ds); }))
            .With(Property<TDBLookupComboBox>(
                "KeyField", TValueType::Text,
                [](TDBLookupComboBox& c, const std::string& v, TCustomForm&) { c.KeyField = v; }))
            .With(Property<TDBLookupComboBox>(
                "ListField", TValueType::Text,
                [](TDBLookupComboBox& c, const std::string& v, TCustomForm&) { c.ListField = v; }))
            .With(Flag("ReadOnly", &TDBLookupComboBox::ReadOnly, false))
            .On(Event("OnCloseUp", &TDBLookupComboBox::OnCloseUp)));
}();

} // namespace
