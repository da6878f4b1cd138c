#pragma once
// The component classes a form file may name. Each class declares once, beside its own kind, what
// a form may set on it: its properties (name, type, default as a form file writes it), its events
// (name and handler type), the classes it may be nested in and how it joins that container. The
// form loader (BuildForm) sets and binds through these declarations; the form compiler checks form
// files against the same declarations at build time, so a name the loader would refuse never gets
// past the build.
//
//     const bool declared = DeclareClass(ClassOf<TBevel>("TBevel", "TControl", "vcl/Bevel.h")
//         .With(Choice("Shape", &TBevel::Shape, {{"bsBox", bsBox}, {"bsFrame", bsFrame}}, bsBox)));
#include "FormDescription.h"
#include "Set.h"
#include "rtl/StrUtils.h"
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Items: one per line, "Caption=Value" with the value a number or a 'quoted' text. Real: a number
// that may have a fraction (6.35). Collection: items of a class that is no component (a grid's
// columns), each with the properties the declaration's ItemProperties allow.
enum class TValueType {
    Boolean,
    Integer,
    Real,
    Text,
    Lines,
    Choice,
    ChoiceSet,
    Color,
    ShortCut,
    Reference,
    Items,
    Collection
};

struct TPropertyDeclaration {
    std::string Name;
    TValueType Type = TValueType::Text;
    std::string Default = {};              // as a form file writes it; empty when none applies
    std::vector<std::string> Choices = {}; // Choice, ChoiceSet: the names allowed
    std::string ReferenceClass = {};       // Reference: the class the named component must have
    std::vector<TPropertyDeclaration> ItemProperties = {}; // Collection: what an item may set
    // Sets the value (already checked against the type) on a component of the declaring class.
    std::function<void(TComponent&, const std::string& value, TCustomForm& form)> Set = {};
    // The current value as a form file writes it (null when not read back).
    std::function<std::string(const TComponent&)> Get = {};
};

struct TEventDeclaration {
    std::string Name;
    std::string HandlerType; // the C++ type of its handler (TNotifyEvent, TKeyEvent, ...)
    std::function<void(TComponent&, const THandler&)> Bind = {};
};

struct TClassDeclaration {
    std::string Name;
    std::string Base;                                        // empty for TComponent
    std::string Header;                                      // the header that declares the C++ class
    TComponentFactory Create = {};                           // null: never named as a kind
    std::function<bool(const TComponent&)> Is = {};          // whether a component is of this class
    std::vector<std::string> Containers = {};                // classes it may be nested in
    std::function<void(TComponent&, TComponent&)> Join = {}; // joins a component to its container
    std::vector<TPropertyDeclaration> Properties = {};
    std::vector<TEventDeclaration> Events = {};

    TClassDeclaration&& With(TPropertyDeclaration p) && {
        Properties.push_back(std::move(p));
        return std::move(*this);
    }
    TClassDeclaration&& On(TEventDeclaration e) && {
        Events.push_back(std::move(e));
        return std::move(*this);
    }
    // Components of this class go in one of `containers` and join it through `join` (may be null).
    TClassDeclaration&& In(std::vector<std::string> containers,
                           std::function<void(TComponent&, TComponent&)> join = {}) && {
        Containers = std::move(containers);
        Join = std::move(join);
        return std::move(*this);
    }
};

// Adds a class (a later declaration of the same name replaces it). Returns true, for static
// initialisers.
bool DeclareClass(TClassDeclaration declaration);
const TClassDeclaration* FindClassDeclaration(std::string_view name);
// Every declared class, by name.
std::vector<const TClassDeclaration*> DeclaredClasses();
// Whether class `name` is `base` or derives from it, as declared.
bool DeclaredInheritsFrom(std::string_view name, std::string_view base);
// The property or event of that name of class `name` or the nearest base declaring it.
const TPropertyDeclaration* FindDeclaredProperty(std::string_view name, std::string_view property);
const TEventDeclaration* FindDeclaredEvent(std::string_view name, std::string_view event);
// The nearest declaration in the chain of class `name` that says where its components go.
const TClassDeclaration* FindPlacement(std::string_view name);
// The declared class of a component: the most derived declared class it is.
const TClassDeclaration* DeclaredClassOf(const TComponent& component);

// "[a, b]" as the items a and b.
std::vector<std::string> DescribedSetItems(const std::string& value);
// The items of an Items value in order, each its caption and its value (an integer or a text).
std::vector<std::pair<std::string, Variant>> DescribedItems(const std::string& value);
// A Collection value: its items in order, each its properties by name with their values as a form
// file writes them (checked against the item properties).
using TDescribedItem = std::vector<std::pair<std::string, std::string>>;
std::string DescribedCollectionText(const std::vector<TDescribedItem>& items);
std::vector<TDescribedItem> DescribedCollection(const std::string& value);
// Raises EFormDescription unless `value` is written as the property's type allows.
void CheckDescribedValue(const TPropertyDeclaration& property, const std::string& value);

// Helpers for the declarations.

template <class T>
TClassDeclaration ClassOf(std::string name, std::string base, std::string header, bool creatable = true) {
    TClassDeclaration d{.Name = std::move(name), .Base = std::move(base), .Header = std::move(header)};
    if constexpr (!std::is_abstract_v<T>)
        if (creatable) d.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    d.Is = [](const TComponent& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return d;
}

template <class T> T& DeclaredAs(TComponent& c) {
    auto* typed = dynamic_cast<T*>(&c);
    if (!typed) throw EFormDescription("'" + c.Name() + "' is not of the declaring class");
    return *typed;
}
template <class T> const T& DeclaredAs(const TComponent& c) {
    return DeclaredAs<T>(const_cast<TComponent&>(c));
}

// A property set from its text by `set`, of any type.
template <class T>
TPropertyDeclaration Property(std::string name, TValueType type,
                              std::function<void(T&, const std::string&, TCustomForm&)> set,
                              std::vector<std::string> choices = {}) {
    return {.Name = std::move(name),
            .Type = type,
            .Choices = std::move(choices),
            .Set = [set = std::move(set)](TComponent& c, const std::string& v, TCustomForm& f) {
                set(DeclaredAs<T>(c), v, f);
            }};
}

inline std::string DescribedText(bool v) {
    return v ? "True" : "False";
}

template <class T> TPropertyDeclaration Flag(std::string name, bool T::*member, bool def) {
    TPropertyDeclaration p{
        .Name = std::move(name), .Type = TValueType::Boolean, .Default = DescribedText(def)};
    p.Set = [member](TComponent& c, const std::string& v, TCustomForm&) {
        DeclaredAs<T>(c).*member = DescribedBool(v);
    };
    p.Get = [member](const TComponent& c) { return DescribedText(DeclaredAs<T>(c).*member); };
    return p;
}
template <class T>
TPropertyDeclaration Flag(std::string name, bool (T::*get)() const, void (T::*set)(bool), bool def) {
    TPropertyDeclaration p{
        .Name = std::move(name), .Type = TValueType::Boolean, .Default = DescribedText(def)};
    p.Set = [set](TComponent& c, const std::string& v, TCustomForm&) {
        (DeclaredAs<T>(c).*set)(DescribedBool(v));
    };
    p.Get = [get](const TComponent& c) { return DescribedText((DeclaredAs<T>(c).*get)()); };
    return p;
}

template <class T> TPropertyDeclaration Number(std::string name, int T::*member, int def) {
    TPropertyDeclaration p{
        .Name = std::move(name), .Type = TValueType::Integer, .Default = std::to_string(def)};
    p.Set = [member](TComponent& c, const std::string& v, TCustomForm&) {
        DeclaredAs<T>(c).*member = DescribedInt(v);
    };
    p.Get = [member](const TComponent& c) { return std::to_string(DeclaredAs<T>(c).*member); };
    return p;
}

template <class E> using TChoiceNames = std::vector<std::pair<std::string, E>>;

template <class E> E DescribedChoice(const TChoiceNames<E>& names, const std::string& v) {
    for (const auto& [name, value] : names)
        if (SameText(name, v)) return value;
    BadDescribedValue(v);
}
template <class E> std::vector<std::string> ChoiceList(const TChoiceNames<E>& names) {
    std::vector<std::string> list;
    for (const auto& n : names)
        list.push_back(n.first);
    return list;
}
template <class E> std::string ChoiceName(const TChoiceNames<E>& names, E value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return {};
}

// An enumerated member, written by its names.
template <class T, class E>
TPropertyDeclaration Choice(std::string name, E T::*member, TChoiceNames<E> names, E def) {
    TPropertyDeclaration p{.Name = std::move(name),
                           .Type = TValueType::Choice,
                           .Default = ChoiceName(names, def),
                           .Choices = ChoiceList(names)};
    p.Set = [member, names](TComponent& c, const std::string& v, TCustomForm&) {
        DeclaredAs<T>(c).*member = DescribedChoice(names, v);
    };
    p.Get = [member, names](const TComponent& c) { return ChoiceName(names, DeclaredAs<T>(c).*member); };
    return p;
}

// A set, written by the names of its members: [fsBold, fsItalic].
template <class T, class E>
TPropertyDeclaration ChoiceSet(std::string name, std::function<TSet<E>&(T&)> member, TChoiceNames<E> names) {
    TPropertyDeclaration p{
        .Name = std::move(name), .Type = TValueType::ChoiceSet, .Choices = ChoiceList(names)};
    p.Set = [member, names](TComponent& c, const std::string& v, TCustomForm&) {
        TSet<E> set;
        for (const auto& item : DescribedSetItems(v))
            set << DescribedChoice(names, item);
        member(DeclaredAs<T>(c)) = set;
    };
    p.Get = [member, names](const TComponent& c) {
        const TSet<E> set = member(const_cast<T&>(DeclaredAs<T>(c)));
        std::string text;
        for (const auto& [itemName, item] : names)
            if (set.Contains(item)) text += (text.empty() ? "" : ", ") + itemName;
        return "[" + text + "]";
    };
    return p;
}

// A property naming another component of the form, of class R (declared as `refClass`).
template <class T, class R>
TPropertyDeclaration Reference(std::string name, std::string refClass, std::function<void(T&, R*)> set) {
    return {.Name = std::move(name),
            .Type = TValueType::Reference,
            .ReferenceClass = std::move(refClass),
            .Set = [set = std::move(set)](TComponent& c, const std::string& v, TCustomForm& form) {
                auto* referred = dynamic_cast<R*>(form.FindComponent(v));
                if (!referred) throw EFormDescription("no component '" + v + "' of the expected kind");
                set(DeclaredAs<T>(c), referred);
            }};
}

// The C++ name of a handler type, for the form compiler.
template <class E> constexpr const char* HandlerTypeName() {
    if constexpr (std::is_same_v<E, TNotifyEvent>)
        return "TNotifyEvent";
    else if constexpr (std::is_same_v<E, TKeyPressEvent>)
        return "TKeyPressEvent";
    else if constexpr (std::is_same_v<E, TKeyEvent>)
        return "TKeyEvent";
    else if constexpr (std::is_same_v<E, TCloseEvent>)
        return "TCloseEvent";
    else if constexpr (std::is_same_v<E, TCloseQueryEvent>)
        return "TCloseQueryEvent";
    else if constexpr (std::is_same_v<E, TDBGridClickEvent>)
        return "TDBGridClickEvent";
    else if constexpr (std::is_same_v<E, TDataSetNotifyEvent>)
        return "TDataSetNotifyEvent";
    else
        static_assert(sizeof(E) == 0, "name the handler type with Event(name, type, bind)");
}

template <class E> void BindDescribedHandler(E& event, const THandler& handler) {
    const E* typed = std::any_cast<E>(&handler);
    if (!typed) throw EFormDescription("the handler does not fit the event");
    event = *typed;
}

template <class T, class E> TEventDeclaration Event(std::string name, E T::*member) {
    return {.Name = std::move(name),
            .HandlerType = HandlerTypeName<E>(),
            .Bind = [member](TComponent& c, const THandler& h) {
                BindDescribedHandler(DeclaredAs<T>(c).*member, h);
            }};
}
// An event of a handler type HandlerTypeName does not know (another library's).
template <class T, class E>
TEventDeclaration Event(std::string name, std::string handlerType, std::function<E&(T&)> member) {
    return {.Name = std::move(name),
            .HandlerType = std::move(handlerType),
            .Bind = [member = std::move(member)](TComponent& c, const THandler& h) {
                BindDescribedHandler(member(DeclaredAs<T>(c)), h);
            }};
}

// A property of a collection's items: what a form file may write, and how it sets an item.
template <class I> struct TItemProperty {
    TPropertyDeclaration Declaration; // name, type, choices
    std::function<void(I&, const std::string&)> Set;
};

// A collection of items of class I that `add` appends to a component of class T, one per item of
// the value, each item's properties set in the order written.
template <class T, class I>
TPropertyDeclaration Collection(std::string name, std::function<I&(T&)> add,
                                std::vector<TItemProperty<I>> items) {
    TPropertyDeclaration p{.Name = std::move(name), .Type = TValueType::Collection};
    for (const auto& item : items)
        p.ItemProperties.push_back(item.Declaration);
    p.Set = [add = std::move(add), items = std::move(items)](TComponent& c, const std::string& v,
                                                             TCustomForm&) {
        T& owner = DeclaredAs<T>(c);
        for (const TDescribedItem& described : DescribedCollection(v)) {
            I& item = add(owner);
            for (const auto& [property, value] : described)
                for (const auto& declared : items)
                    if (declared.Declaration.Name == property) declared.Set(item, value);
        }
    };
    return p;
}
