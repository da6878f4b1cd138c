/*
 * Keeps the registry of declared component classes and reads the text forms in which property
 * values are written. DeclareClass fills one map keyed by class name; the lookups start at a class
 * and follow its Base names through that map until a declaration answers or a name is not found.
 * CheckDescribedValue tests a value against its property's type, using the same parsers that the
 * property setters use for sets and collections.
 */
#include "ComponentClasses.h"
#include "Graphics.h"
#include "ShortCuts.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <map>

namespace {

// A function-local static is built on first use, so static initialisers in other source files can
// declare classes in any order. The transparent std::less<> allows lookup by string_view without
// building a string.
std::map<std::string, TClassDeclaration, std::less<>>& Classes() {
    static std::map<std::string, TClassDeclaration, std::less<>> classes;
    return classes;
}

// Ignores case, as DescribedChoice does, so a name accepted here is also found when the value is
// set.
bool IsChoice(const TPropertyDeclaration& p, const std::string& v) {
    for (const auto& c : p.Choices)
        if (SameText(c, v)) return true;
    return false;
}

} // namespace

std::vector<std::string> DescribedSetItems(const std::string& v) {
    const std::string t = Trim(v);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') BadDescribedValue(v);
    std::vector<std::string> items;
    std::string item;
    // The added comma ends the last item, so \"[a, b]\" is scanned as \"a, b,\" and gives a and b.
    // Blank items are skipped, and \"[]\" gives an empty list.
    for (char c : t.substr(1, t.size() - 2) + ",") {
        if (c != ',') {
            item += c;
        } else if (!Trim(item).empty()) {
            items.push_back(Trim(item));
            item.clear();
        }
    }
    return items;
}

std::vector<std::pair<std::string, Variant>> DescribedItems(const std::string& v) {
    std::vector<std::pair<std::string, Variant>> items;
    size_t start = 0;
    while (start < v.size()) {
        size_t end = v.find('\n', start);
        if (end == std::string::npos) end = v.size();
        const std::string line = v.substr(start, end - start);
        // The first '=' splits the line, so a value may contain one but a caption cannot.
        // \"One=1\" gives the integer 1 and \"Two='b'\" the text b; a blank line between items is
        // refused, while a single final newline is accepted.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) BadDescribedValue(line);
        const std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            items.emplace_back(line.substr(0, eq), Variant(value.substr(1, value.size() - 2)));
        else
            items.emplace_back(line.substr(0, eq), Variant(DescribedInt(value)));
        start = end + 1;
    }
    return items;
}

// An item is "\x1e" followed by its properties, each "Name=value", apart by "\x1f": characters a
// form file's texts never hold (CheckDescribedValue refuses them in an item's value).
constexpr char kItemMark = '\x1e', kPropertyMark = '\x1f';

std::string DescribedCollectionText(const std::vector<TDescribedItem>& items) {
    std::string text;
    for (const TDescribedItem& item : items) {
        text += kItemMark;
        for (size_t i = 0; i < item.size(); ++i)
            text +=
                (i ? std::string(1, kPropertyMark) : std::string()) + item[i].first + "=" + item[i].second;
    }
    return text;
}

std::vector<TDescribedItem> DescribedCollection(const std::string& v) {
    std::vector<TDescribedItem> items;
    if (v.empty()) return items;
    if (v.front() != kItemMark) BadDescribedValue(v);
    // The bound is <= so that a mark at the very end still yields an item without properties. For
    // a mark, \"A=1\" and another mark (5 characters), start goes from 1 to 5 and the second pass
    // adds the empty item.
    for (size_t start = 1; start <= v.size();) {
        size_t end = v.find(kItemMark, start);
        if (end == std::string::npos) end = v.size();
        TDescribedItem& item = items.emplace_back();
        for (size_t p = start; p < end;) {
            size_t next = v.find(kPropertyMark, p);
            if (next == std::string::npos || next > end) next = end;
            const std::string property = v.substr(p, next - p);
            const size_t eq = property.find('=');
            if (eq == std::string::npos || eq == 0) BadDescribedValue(property);
            item.emplace_back(property.substr(0, eq), property.substr(eq + 1));
            p = next + 1;
        }
        start = end + 1;
    }
    return items;
}

bool DeclareClass(TClassDeclaration declaration) {
    // Copied, not moved, because the name must serve as the map key and also stay in the
    // declaration, where DeclaredInheritsFrom compares it.
    std::string name = declaration.Name;
    Classes().insert_or_assign(std::move(name), std::move(declaration));
    return true;
}

const TClassDeclaration* FindClassDeclaration(std::string_view name) {
    const auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : &found->second;
}

std::vector<const TClassDeclaration*> DeclaredClasses() {
    std::vector<const TClassDeclaration*> all;
    for (const auto& entry : Classes())
        all.push_back(&entry.second);
    return all;
}

// Only declared classes are compared, so a base that is named but not declared gives false. The
// walk needs Base names that never form a loop.
bool DeclaredInheritsFrom(std::string_view name, std::string_view base) {
    for (const TClassDeclaration* c = FindClassDeclaration(name); c; c = FindClassDeclaration(c->Base))
        if (c->Name == base) return true;
    return false;
}

// The class itself is searched before its bases, so a redeclared property hides the inherited one.
// The pointer leads into the registry's own vector and must not be kept across a new declaration
// of that class.
const TPropertyDeclaration* FindDeclaredProperty(std::string_view name, std::string_view property) {
    for (const TClassDeclaration* c = FindClassDeclaration(name); c; c = FindClassDeclaration(c->Base))
        for (const auto& p : c->Properties)
            if (p.Name == property) return &p;
    return nullptr;
}

const TEventDeclaration* FindDeclaredEvent(std::string_view name, std::string_view event) {
    for (const TClassDeclaration* c = FindClassDeclaration(name); c; c = FindClassDeclaration(c->Base))
        for (const auto& e : c->Events)
            if (e.Name == event) return &e;
    return nullptr;
}

const TClassDeclaration* FindPlacement(std::string_view name) {
    for (const TClassDeclaration* c = FindClassDeclaration(name); c; c = FindClassDeclaration(c->Base))
        if (!c->Containers.empty()) return c;
    return nullptr;
}

const TClassDeclaration* DeclaredClassOf(const TComponent& component) {
    // The class the component says it is, when declared; otherwise the deepest declared class it
    // passes the test of.
    if (const auto* own = FindClassDeclaration(component.ClassName()); own && own->Is && own->Is(component))
        return own;
    const TClassDeclaration* best = nullptr;
    // The map runs in name order, not by depth, so a match replaces best only when it derives from
    // it. If TBevel and its base TControl both match, TBevel comes first and TControl does not
    // displace it.
    for (const auto& [name, c] : Classes())
        if (c.Is && c.Is(component) && (!best || DeclaredInheritsFrom(name, best->Name))) best = &c;
    return best;
}

void CheckDescribedValue(const TPropertyDeclaration& p, const std::string& v) {
    switch (p.Type) {
    case TValueType::Boolean:
        DescribedBool(v);
        return;
    case TValueType::Integer:
        DescribedInt(v);
        return;
    case TValueType::Real: {
        size_t used = 0;
        try {
            std::stod(v, &used);
        } catch (const std::exception&) {
        }
        // When stod throws, used stays 0, so this one test refuses both unreadable numbers and
        // trailing characters: \"6.35x\" stops at 4 of 5.
        if (used == 0 || used != v.size()) BadDescribedValue(v);
        return;
    }
    case TValueType::Text:
    case TValueType::Lines:
        return;
    case TValueType::Choice:
        if (!IsChoice(p, v)) BadDescribedValue(v);
        return;
    case TValueType::ChoiceSet:
        for (const auto& item : DescribedSetItems(v))
            if (!IsChoice(p, item)) BadDescribedValue(item);
        return;
    case TValueType::Color:
        if (!IsChoice(p, v)) DescribedInt(v);
        return;
    case TValueType::ShortCut:
        if (TextToShortCut(v) == scNone) BadDescribedValue(v);
        return;
    case TValueType::Reference:
        // Only emptiness can be checked without a form; the setter made by Reference looks the
        // component up and tests its class.
        if (v.empty()) BadDescribedValue(v);
        return;
    case TValueType::Items:
        DescribedItems(v);
        return;
    case TValueType::Collection:
        for (const TDescribedItem& item : DescribedCollection(v))
            for (const auto& [name, value] : item) {
                // Item property names must match exactly, case included. An unknown name has to be
                // refused here, because the setter made by Collection passes over names it does
                // not find.
                const auto declared =
                    std::find_if(p.ItemProperties.begin(), p.ItemProperties.end(),
                                 [&](const TPropertyDeclaration& d) { return d.Name == name; });
                if (declared == p.ItemProperties.end())
                    throw EFormDescription("an item has no property '" + name + "'");
                CheckDescribedValue(*declared, value);
            }
        return;
    }
}
