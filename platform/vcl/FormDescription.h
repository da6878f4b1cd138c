#pragma once
// Forms described as data, as the original's form resources: each component with its kind (class
// name), name, parent, caption, hint, bounds, further properties as text, and event handlers bound
// by name to a handler table the form class supplies. A form is built from its description once
// its constructor runs; a descendant form applies its own description on top, adding components
// and changing inherited ones (a component named again without a kind).
//
//     BuildForm(*this, {.Name = "F_Teste", .Caption = "Teste", .ClientWidth = 630, .ClientHeight = 341,
//                       .Properties = {{"KeyPreview", "True"}},
//                       .Handlers = {{"OnShow", "FormShow"}},
//                       .Components = {{.Kind = "TSpeedButton", .Name = "B_Sair", .Parent = "ToolBar1",
//                                       .Caption = "&Sair", .Bounds = {{0, 0, 67, 26}},
//                                       .Handlers = {{"OnClick", "B_SairClick"}}}}},
//               handlers);
//
// Properties are written as the form resource writes them: "True", "alTop", "clWhite", "[fsBold]",
// "Ctrl+Del", numbers, and component names for references (PopupMenu, DataSource, ActivePage).
// A description naming an unknown kind, property, value, parent or handler raises EFormDescription.
// Kinds, properties and events are those the classes declare (ComponentClasses.h). Screens write
// form files (*.form) that the build turns into descriptions (docs/forms.md).
#include "CustomForm.h"
#include "DBGrid.h"
#include "db/DataSet.h"
#include "rtl/Exceptions.h"
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EFormDescription : public Exception {
    using Exception::Exception;
};

// Property values as descriptions write them ("True"/"False", integers); anything else raises
// EFormDescription naming the value. Shared by every library that registers kinds.
[[noreturn]] void BadDescribedValue(const std::string& value);
bool DescribedBool(const std::string& v);
int DescribedInt(const std::string& v);

struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Name/value pairs in the order written: properties, or events with the names of their handlers.
using TDescribedValues = std::vector<std::pair<std::string, std::string>>;

struct TComponentDescription {
    std::string Kind = {}; // class name; empty: a component already on the form, whose settings change
    std::string Name = {};
    std::string Parent = {}; // the parent control (empty: the form); for a menu item its menu or item
    std::optional<std::string> Caption = {};
    std::optional<std::string> Hint = {};
    std::optional<TBounds> Bounds = {};
    TDescribedValues Properties = {};
    TDescribedValues Handlers = {};
};

struct TFormDescription {
    std::string Name = {};
    std::optional<std::string> Caption = {};
    int ClientWidth = 0, ClientHeight = 0; // 0: unchanged
    TDescribedValues Properties = {};
    TDescribedValues Handlers = {};
    std::vector<TComponentDescription> Components = {};
};

// A handler of any event type (TNotifyEvent, TKeyEvent, ... or another library's); binding it to an
// event of another type raises EFormDescription.
using THandler = std::any;
// The handlers of a form class by name. Entries normally call virtual methods, so a descendant that
// overrides a handler is reached through the binding of its base.
using THandlerTable = std::map<std::string, THandler, std::less<>>;

// A handler of type Event calling `method` of `form` (the form compiler's handler tables).
template <class Event, class Form, class Method> Event FormHandler(Form& form, Method method) {
    return Event([&form, method](auto&&... args) { (form.*method)(std::forward<decltype(args)>(args)...); });
}

// Builds the components of the description on `form` (owned by it), then sets every property and
// binds every handler.
void BuildForm(TCustomForm& form, const TFormDescription& description, const THandlerTable& handlers);

// Makes a component of a kind; each class declares its own (ComponentClasses.h).
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

// The component of the form with that name, of class T (raises EFormDescription otherwise).
template <class T> T* DescribedComponent(const TCustomForm& form, std::string_view name) {
    auto* typed = dynamic_cast<T*>(form.FindComponent(name));
    if (!typed)
        throw EFormDescription(form.Name() + " has no component " + std::string(name) +
                               " of the expected kind");
    return typed;
}
