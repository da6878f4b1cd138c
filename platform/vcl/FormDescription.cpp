/*
 * Turns a form description into live components in two passes. The first creates or finds each
 * component and places it in its container; the second sets properties and binds handlers, when
 * every name can be resolved. What a class accepts is looked up in its declarations, and a
 * mismatch raises EFormDescription, with Configure adding the component and member name to the
 * message. An exception stops the build where it stands; nothing here undoes the steps already
 * taken.
 */
#include "FormDescription.h"
#include "ComponentClasses.h"
#include "Menus.h"
#include "rtl/StrUtils.h"

[[noreturn]] void BadDescribedValue(const std::string& value) {
    throw EFormDescription("invalid value '" + value + "'");
}

bool DescribedBool(const std::string& v) {
    if (SameText(v, "True")) return true;
    if (SameText(v, "False")) return false;
    BadDescribedValue(v);
}

// Base 0 lets the prefix choose the radix: "0x10" gives 16 and "010" gives 8. Text left over, as
// in "12px", fails the length check, and stoi's exceptions for non-numeric or overflowing text are
// caught, so these all end in BadDescribedValue.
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

const TClassDeclaration& ClassOf(const TComponent& c) {
    const TClassDeclaration* declared = DeclaredClassOf(c);
    if (!declared) throw EFormDescription("no declared class for a " + c.ClassName());
    return *declared;
}

void SetProperty(TComponent& c, const std::string& name, const std::string& value, TCustomForm& form) {
    const TPropertyDeclaration* p = FindDeclaredProperty(ClassOf(c).Name, name);
    if (!p || !p->Set) throw EFormDescription("unknown property '" + name + "'");
    // The value is checked against the declaration before the setter sees it.
    CheckDescribedValue(*p, value);
    p->Set(c, value, form);
}

void BindHandler(TComponent& c, const std::string& event, const THandler& h) {
    const TEventDeclaration* e = FindDeclaredEvent(ClassOf(c).Name, event);
    if (!e) throw EFormDescription("unknown event");
    e->Bind(c, h);
}

// Properties go first, so setting them cannot fire a handler bound in the same call. Only
// EFormDescription is caught and given its context; other exceptions pass through unchanged.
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

// Joins a new component to its container as its class declares: a control to its parent, a menu
// item to its menu, a grid level to its grid.
void Join(TComponent& c, const TComponentDescription& d, TCustomForm& form) {
    // Only components already on the form are found here, so a parent listed after its child
    // counts as missing.
    TComponent* container = d.Parent.empty() ? &form : form.FindComponent(d.Parent);
    const TClassDeclaration* placement = FindPlacement(ClassOf(c).Name);
    // A class without a placement, such as a non-visual one, stays owned by the form and may not
    // name a parent.
    if (!placement) {
        if (!d.Parent.empty()) throw EFormDescription(d.Name + ": a " + c.ClassName() + " has no parent");
        return;
    }
    bool fits = false;
    // One matching container class is enough. A null container leaves fits false and ends in the
    // same error as an unsuitable one.
    if (container)
        for (const auto& name : placement->Containers)
            if (const auto* cls = FindClassDeclaration(name); cls && cls->Is(*container)) fits = true;
    if (!fits) throw EFormDescription(d.Name + ": no parent '" + d.Parent + "' it may be placed in");
    if (placement->Join) placement->Join(c, *container);
}

void Place(TComponent& c, const TComponentDescription& d, TCustomForm& form) {
    // A component named again without a kind keeps its present container; its Parent entry is not
    // read.
    if (!d.Kind.empty()) Join(c, d, form);
    // Menu items are handled before the control test because they take a caption and hint but no
    // bounds.
    if (auto* item = dynamic_cast<TMenuItem*>(&c)) {
        if (d.Bounds) throw EFormDescription(d.Name + ": a menu item has no bounds");
        if (d.Caption) item->SetCaption(*d.Caption);
        if (d.Hint) item->Hint = *d.Hint;
        return;
    }
    auto* control = dynamic_cast<TControl*>(&c);
    if (!control) {
        // Rejects settings that would otherwise be silently dropped.
        if (d.Caption || d.Hint || d.Bounds)
            throw EFormDescription(d.Name + ": a " + c.ClassName() + " has no caption, hint or bounds");
        return;
    }
    if (d.Caption) control->SetCaption(*d.Caption);
    if (d.Hint) control->Hint = *d.Hint;
    if (d.Bounds) control->SetBounds(d.Bounds->Left, d.Bounds->Top, d.Bounds->Width, d.Bounds->Height);
}

// A second form of the same name under one owner gets "_1", "_2"..., as the form reader names it.
std::string UniqueFormName(const TCustomForm& form, const std::string& name) {
    const TComponent* owner = form.Owner();
    auto taken = [&](const std::string& n) {
        const TComponent* other = owner ? owner->FindComponent(n) : nullptr;
        // The form itself does not count, so applying a description again can keep its name.
        return other && other != &form;
    };
    if (!taken(name)) return name;
    // With "F_Teste" and "F_Teste_1" taken by other components, the result is "F_Teste_2".
    for (int i = 1;; ++i)
        if (const std::string candidate = name + "_" + std::to_string(i); !taken(candidate)) return candidate;
}

} // namespace

void BuildForm(TCustomForm& form, const TFormDescription& description, const THandlerTable& handlers) {
    // An empty name, an absent caption or a zero size leaves what the form already has, so a
    // descendant's description need only state its changes.
    if (!description.Name.empty()) form.SetName(UniqueFormName(form, description.Name));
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
            const TClassDeclaration* kind = FindClassDeclaration(d.Kind);
            if (!kind || !kind->Create) throw EFormDescription(d.Name + ": unknown kind '" + d.Kind + "'");
            // Names must be unique on the form, since parents and later descriptions find
            // components by name.
            if (form.FindComponent(d.Name))
                throw EFormDescription(form.Name() + ": '" + d.Name + "' described twice");
            c = kind->Create(&form);
            c->SetName(d.Name);
        }
        Place(*c, d, form);
        built.push_back(c);
    }
    // Each pass of the loop above either adds one entry or throws, so built[i] belongs to
    // Components[i].
    for (size_t i = 0; i < built.size(); ++i)
        Configure(*built[i], description.Components[i].Properties, description.Components[i].Handlers,
                  handlers, form);
    // The form comes last, after its components have their properties and handlers.
    Configure(form, description.Properties, description.Handlers, handlers, form);
}
