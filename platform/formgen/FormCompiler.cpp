/*
 * Turns a form file into a C++ header and source that describe the form and build its components.
 * ReadImports first gathers the components of the imported forms; then Compile checks the root and
 * walks the tree with Component, which tests names, classes, placement and values and collects
 * members, headers and handlers. Header and Source are written last because they print what that
 * walk collected. A form with a band among its components takes the report path, through
 * CompileReport and ReportSource. An error stops the work with an exception carrying the file and
 * line.
 */
#include "FormCompiler.h"
#include "vcl/ComponentClasses.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The components a form has: its own and those of the forms it imports.
using TComponentClasses = std::map<std::string, std::string>;

// Goes down the whole tree but leaves out the root itself. A name already in the map takes the
// class met last, which lets a form's own entries lie over those of its base.
void CollectComponents(const TFormObject& o, TComponentClasses& into) {
    for (const auto& child : o.Children) {
        into[child.Name] = child.Class;
        CollectComponents(child, into);
    }
}

// Goes depth first: the imports of a base are entered before the base's own components, so the
// form nearer to the one compiled has the last word on a name.
void ReadImports(const TFormFile& file, TComponentClasses& inherited, std::set<std::string>& read) {
    for (const auto& import : file.Imports) {
        // An import is relative to the file that names it: "../base.form" in "forms/a/x.form"
        // becomes "forms/base.form". The normal form makes two spellings of one path equal in the
        // set.
        const std::string path = (fs::path(file.Path).parent_path() / import).lexically_normal().string();
        // A file reached before is passed over, which saves reading a shared base twice and ends a
        // circle of imports.
        if (!read.insert(path).second) continue;
        const TFormFile base = ReadFormFile(path);
        ReadImports(base, inherited, read);
        CollectComponents(base.Root, inherited);
    }
}

// Writes a text as a C++ string literal, quotes included. Bytes from 0x20 up, those of UTF-8 among
// them, go through as they are, except the quote and the backslash.
std::string Quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            q += "\\\"";
            break;
        case '\\':
            q += "\\\\";
            break;
        case '\n':
            q += "\\n";
            break;
        case '\r':
            q += "\\r";
            break;
        case '\t':
            q += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) { // octal: a letter after it stays a letter
                // Always three digits, the most an octal escape takes, so a digit after it is not
                // drawn in either: byte 0x1F gives 0, 3, 7 and is written \037.
                const char octal[] = {'\\', static_cast<char>('0' + ((c >> 6) & 3)),
                                      static_cast<char>('0' + ((c >> 3) & 7)),
                                      static_cast<char>('0' + (c & 7)), 0};
                q += octal;
            } else {
                q += c;
            }
        }
    }
    return q + "\"";
}

// The event type a handler serves and the line that first names it, which the generated #line
// directives point to.
struct THandlerUse {
    std::string Type = {};
    int Line;
};

// Compiles one form. The members fill up during the walk and are not cleared, so an object serves
// for a single Compile.
class Compiler {
  public:
    Compiler(TFormFile file, const std::string& headerName)
        : file_(std::move(file)), headerName_(headerName) {
        read_.insert(file_.Path);
        ReadImports(file_, inherited_, read_);
        // The form's own components are laid over the inherited ones before anything is checked,
        // so a reference may name a component that stands further down the file or in a base form.
        all_ = inherited_;
        CollectComponents(file_.Root, all_);
        // The inherited components count too: a form that adds no band but imports a report is a
        // report itself.
        for (const auto& [name, cls] : all_)
            report_ = report_ || DeclaredInheritsFrom(cls, "TQRBand");
    }

    TCompiledForm Compile() {
        const TFormObject& root = file_.Root;
        if (root.Inherited && file_.Imports.empty())
            Fail(root.Line, "an inherited form imports the form file of its base");
        if (report_) return CompileReport();
        std::ostringstream description;
        description << "    static const TFormDescription description = {\n        .Name = "
                    << Quoted(root.Name) << ",\n";
        // The root is checked as a TForm, since its own class is the one being generated for.
        // Check must run before Header and Source, as it records the handlers they need.
        Values values = Check("TForm", root, true);
        if (values.Caption) description << "        .Caption = " << Quoted(*values.Caption) << ",\n";
        for (const char* side : {"ClientWidth", "ClientHeight"})
            if (values.Client.count(side))
                description << "        ." << side << " = " << values.Client[side] << ",\n";
        // The description is written with designated initializers, which C++ accepts only in the
        // order the struct declares its members. Moving one of these pieces can break the
        // generated code.
        description << "        .Properties = " << Pairs(values.Properties)
                    << ",\n        .Handlers = " << Pairs(values.Handlers) << ",\n        .Components = {\n";
        for (const auto& child : root.Children)
            Component(child, root, "", description);
        description << "        }};\n";
        return {Header(), Source(description.str()), read_};
    }

  private:
    using TPairs = std::vector<std::pair<std::string, std::string>>;
    struct Values;

    // A report: its bands and printables as a TReportDescription, its own properties as
    // assignments to the members they name, its handlers assigned to the events.
    TCompiledForm CompileReport() {
        const TFormObject& root = file_.Root;
        std::ostringstream description, build;
        const Values values = Check("TQuickRep", root, true);
        // The report's name and its own settings are assigned ahead of BuildReport, so they are in
        // place when the bands are made.
        build << "    form.SetName(" << Quoted(root.Name) << ");\n";
        for (const auto& [name, text] : values.Properties)
            build << "    form." << name << " = " << CppValue(*FindDeclaredProperty("TQuickRep", name), text)
                  << ";\n";
        build << "    BuildReport(form, Description());\n";
        // Kept as C++ text for the left side of an assignment. ReportSource writes it out once the
        // components exist.
        for (const auto& [event, handler] : values.Handlers)
            reportHandlers_.push_back({"form." + event, handler});
        description << "    static const TReportDescription description = [] {\n"
                    << "        TReportDescription d;\n";
        for (const auto& child : root.Children)
            Component(child, root, "", description);
        description << "        return d;\n    }();\n";
        return {Header(), ReportSource(description.str(), build.str()), read_};
    }

    // A checked value as C++: a report's settings take the values themselves.
    static std::string CppValue(const TPropertyDeclaration& d, const std::string& text) {
        // Texts become literals and a colour name a call of ReportColor, while numbers and
        // identifiers already are C++. A set "[a, b]" of a property P becomes decltype(form.P){a,
        // b}: the generated code asks for the type of the set, which is not known here.
        switch (d.Type) {
        case TValueType::Boolean:
            return DescribedBool(text) ? "true" : "false";
        case TValueType::Text:
        case TValueType::Lines:
            return Quoted(text);
        case TValueType::Color:
            return IsNumber(text) ? text : "ReportColor(" + Quoted(text) + ")";
        case TValueType::ChoiceSet: {
            std::string items;
            for (const auto& item : DescribedSetItems(text))
                items += (items.empty() ? "" : ", ") + item;
            return "decltype(form." + d.Name + "){" + items + "}";
        }
        default:
            return text;
        }
    }

    // One character is enough to decide: the colour has passed CheckedValue, so it is either an
    // identifier or a number.
    static bool IsNumber(const std::string& text) {
        return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
    }

    void ReportComponent(const TFormObject& o, const std::string& parent, const Values& v,
                         std::ostringstream& out) {
        // An empty parent means the component stands directly in the report, where only bands may
        // be.
        if (parent.empty() && !DeclaredInheritsFrom(o.Class, "TQRBand"))
            Fail(o.Line, "a " + o.Class + " cannot be placed in a report");
        // The entry is pushed first and its settings are then assigned through d.back(), so
        // nothing may be pushed in between. Component keeps to this by writing the children after
        // this method returns.
        out << "        d.push_back({";
        if (!o.Inherited) out << ".Kind = " << Quoted(o.Class) << ", ";
        out << ".Name = " << Quoted(o.Name);
        if (!parent.empty() && !o.Inherited) out << ", .Parent = " << Quoted(parent);
        out << "});\n";
        for (const auto& [name, text] : v.Properties)
            out << "        d.back()." << name << " = "
                << CppValue(*FindDeclaredProperty(o.Class, name), text) << ";\n";
        for (const auto& [event, handler] : v.Handlers)
            reportHandlers_.push_back(
                {"ReportComponent<" + o.Class + ">(form, " + Quoted(o.Name) + ")->" + event, handler});
    }

    // What Check found, sorted by where it goes: captions, hints, client size and bounds have
    // fields of their own in the description, the rest are name and text pairs. The values are
    // texts already checked.
    struct Values {
        std::optional<std::string> Caption, Hint;
        std::map<std::string, std::string> Client, Bounds;
        TPairs Properties, Handlers;
    };

    // Does not return, so the callers may go on to use a pointer or iterator they have just
    // tested.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw EFormFile(file_.Path, line, message);
    }

    const TClassDeclaration& Declared(const TFormObject& o) const {
        const TClassDeclaration* cls = FindClassDeclaration(o.Class);
        if (!cls) Fail(o.Line, "unknown class '" + o.Class + "'");
        return *cls;
    }

    // The object's properties and handlers checked against its class.
    Values Check(const std::string& cls, const TFormObject& o, bool isForm) {
        Values v;
        const bool control = DeclaredInheritsFrom(cls, "TControl");
        // Menu items are no controls, yet their Caption and Hint go to the description's own
        // fields as a control's do.
        const bool placedText = control || DeclaredInheritsFrom(cls, "TMenuItem");
        for (const auto& p : o.Properties) {
            // Events are looked up ahead of properties, and their value must be the bare name of a
            // method. UseHandler records it with the event's type for the generated binding.
            if (const TEventDeclaration* e = FindDeclaredEvent(cls, p.Name)) {
                if (p.Value.Kind != TFormValue::TKind::Identifier) Fail(p.Line, p.Name + " names a handler");
                UseHandler(p.Value.Text, e->HandlerType, p.Line);
                v.Handlers.push_back({p.Name, p.Value.Text});
                continue;
            }
            const TPropertyDeclaration* d = FindDeclaredProperty(cls, p.Name);
            if (!d) Fail(p.Line, "a " + cls + " has no property or event '" + p.Name + "'");
            const std::string text = CheckedValue(*d, p);
            if (isForm && (p.Name == "ClientWidth" || p.Name == "ClientHeight"))
                v.Client[p.Name] = text;
            else if (placedText && p.Name == "Caption" && !isForm)
                v.Caption = text;
            else if (isForm && p.Name == "Caption")
                v.Caption = text;
            else if (placedText && p.Name == "Hint")
                v.Hint = text;
            else if (control && !isForm &&
                     (p.Name == "Left" || p.Name == "Top" || p.Name == "Width" || p.Name == "Height"))
                v.Bounds[p.Name] = text;
            else
                v.Properties.push_back({p.Name, text});
        }
        // Bounds go whole to the description; a part alone is set as a property.
        if (!v.Bounds.empty() && v.Bounds.size() < 4) {
            // With only Left and Top given, both become ordinary properties and Bounds is left
            // empty, so Component writes no TBounds. They follow the other properties, in the
            // alphabetical order of the map.
            for (const auto& [name, value] : v.Bounds)
                v.Properties.push_back({name, value});
            v.Bounds.clear();
        }
        return v;
    }

    std::string CheckedValue(const TPropertyDeclaration& d, const TFormProperty& p) const {
        using K = TFormValue::TKind;
        const TFormValue& value = p.Value;
        std::string text = value.Text;
        // Stays false for a type the switch does not list, so a type added to TValueType is
        // refused until it gets a case here.
        bool fits = false;
        switch (d.Type) {
        case TValueType::Boolean:
        case TValueType::Choice:
        case TValueType::Reference:
            fits = value.Kind == K::Identifier;
            break;
        case TValueType::Integer:
            // Any decimal point rules a number out, even 2.0.
            fits = value.Kind == K::Number && value.Text.find('.') == std::string::npos;
            break;
        case TValueType::Real:
            fits = value.Kind == K::Number;
            break;
        case TValueType::Color:
            fits = value.Kind == K::Identifier || value.Kind == K::Number;
            break;
        case TValueType::Text:
        case TValueType::ShortCut:
            fits = value.Kind == K::Text;
            break;
        case TValueType::Lines:
            fits = value.Kind == K::Text || value.Kind == K::Lines;
            break;
        case TValueType::ChoiceSet:
            fits = value.Kind == K::Set;
            break;
        case TValueType::Items:
        case TValueType::Collection:
            fits = value.Kind == K::Items;
            break;
        }
        if (!fits) Fail(p.Line, p.Name + ": a value of another type");
        // Lists are brought to one text, the form in which values are checked and described: a set
        // of a and b reads "[a, b]", an empty one "[]", and lines are joined by line breaks with
        // none after the last.
        if (value.Kind == K::Set) {
            text = "[";
            for (size_t i = 0; i < value.Items.size(); ++i)
                text += (i ? ", " : "") + value.Items[i];
            text += "]";
        } else if (value.Kind == K::Items) {
            text = d.Type == TValueType::Items ? ItemsText(value) : CollectionText(d, value);
        } else if (value.Kind == K::Lines) {
            text.clear();
            for (size_t i = 0; i < value.Items.size(); ++i)
                text += (i ? "\n" : "") + value.Items[i];
        }
        try {
            CheckDescribedValue(d, text);
        } catch (const EFormDescription& e) {
            // The inner exception is turned into one that carries the line of the property.
            Fail(p.Line, p.Name + ": " + e.Message());
        }
        // The name must be that of a component of this form or of one it imports, and its class
        // must be the one the property asks for or derive from it.
        if (d.Type == TValueType::Reference) {
            const auto found = all_.find(text);
            if (found == all_.end()) Fail(p.Line, p.Name + ": the form has no component '" + text + "'");
            if (!DeclaredInheritsFrom(found->second, d.ReferenceClass))
                Fail(p.Line, p.Name + ": '" + text + "' is no " + d.ReferenceClass);
        }
        return text;
    }

    // A list's items as "Caption=Value" lines, the value a number or a 'quoted' text.
    std::string ItemsText(const TFormValue& value) const {
        // An item with Caption 'Yes' and Value 1 gives the line Yes=1, and with Value '1' the line
        // Yes='1': the quotes keep a text apart from a number.
        std::string text;
        for (const auto& item : value.Records) {
            std::optional<std::string> caption, itemValue;
            for (const auto& p : item) {
                // The tests for a value already set send a second Caption or Value to the error
                // below.
                if (p.Name == "Caption" && p.Value.Kind == TFormValue::TKind::Text && !caption)
                    caption = p.Value.Text;
                else if (p.Name == "Value" && p.Value.Kind == TFormValue::TKind::Number && !itemValue)
                    itemValue = p.Value.Text;
                else if (p.Name == "Value" && p.Value.Kind == TFormValue::TKind::Text && !itemValue)
                    itemValue = "'" + p.Value.Text + "'";
                else
                    Fail(p.Line, "an item has a text Caption and a text or number Value");
            }
            // An item without properties has no line to report, so 0 stands in for it.
            const int line = item.empty() ? 0 : item.front().Line;
            if (!caption || !itemValue) Fail(line, "an item has a text Caption and a text or number Value");
            // The first '=' of a line has to be the one between caption and value.
            if (caption->find('=') != std::string::npos) Fail(line, "an item's caption has no '='");
            text += (text.empty() ? "" : "\n") + *caption + "=" + *itemValue;
        }
        return text;
    }

    // A collection's items, each property checked against what the collection's items declare.
    std::string CollectionText(const TPropertyDeclaration& d, const TFormValue& value) const {
        std::vector<TDescribedItem> items;
        for (const auto& record : value.Records) {
            // The reference holds for this turn of the loop only: the next emplace_back may move
            // the items.
            TDescribedItem& item = items.emplace_back();
            for (const auto& p : record) {
                const auto declared =
                    std::find_if(d.ItemProperties.begin(), d.ItemProperties.end(),
                                 [&](const TPropertyDeclaration& i) { return i.Name == p.Name; });
                if (declared == d.ItemProperties.end())
                    Fail(p.Line, "an item of " + d.Name + " has no property '" + p.Name + "'");
                // Runs the same check as for a component's property, so an item may hold sets,
                // references or further items under the same rules.
                const std::string text = CheckedValue(*declared, p);
                if (text.find_first_of("\x1e\x1f") != std::string::npos)
                    Fail(p.Line, p.Name + ": a character an item's value cannot hold");
                item.emplace_back(p.Name, text);
            }
        }
        return DescribedCollectionText(items);
    }

    void UseHandler(const std::string& name, const std::string& type, int line) {
        // insert leaves an existing entry alone, so the first use keeps its type and line. One
        // method may serve many events as long as their type is the same, because the generated
        // code binds it with a single FormHandler type.
        const auto [it, added] = handlers_.insert({name, {type, line}});
        if (!added && it->second.Type != type)
            Fail(line, "'" + name + "' handles events of two kinds (" + it->second.Type + ", " + type + ")");
    }

    void Component(const TFormObject& o, const TFormObject& container, const std::string& parent,
                   std::ostringstream& out) {
        // Checks one component, writes its entry and then does the same for its children, so a
        // parent stands in the description ahead of those that name it.
        const TClassDeclaration& cls = Declared(o);
        if (o.Inherited) {
            // An inherited component only changes one the base form has. It must repeat the class,
            // and it adds no member and no header.
            const auto base = inherited_.find(o.Name);
            if (base == inherited_.end()) Fail(o.Line, "the base form has no component '" + o.Name + "'");
            if (base->second != o.Class)
                Fail(o.Line, "'" + o.Name + "' is a " + base->second + " in the base form");
        } else {
            if (!cls.Create) Fail(o.Line, "a " + o.Class + " is not made by form files");
            // The name must be new both to the base forms and to this one. names_ holds only the
            // components added here.
            if (inherited_.count(o.Name) || !names_.insert(o.Name).second)
                Fail(o.Line, "'" + o.Name + "' is named twice");
            // At the top level the container is the root, whose own class is the one being
            // written, so the general class stands in for it.
            const std::string containerClass = !parent.empty() ? container.Class
                                               : report_       ? "TQuickRep"
                                                               : "TForm";
            const TClassDeclaration* placement = FindPlacement(o.Class);
            // A class without placement rules may stand only at the top level; with rules, one
            // matching container class is enough.
            bool fits = !placement && parent.empty();
            if (placement)
                for (const auto& c : placement->Containers)
                    fits = fits || DeclaredInheritsFrom(containerClass, c);
            if (!fits) Fail(o.Line, "a " + o.Class + " cannot be placed in a " + containerClass);
            // A declared component is a member of the form's own class, which Source sets through
            // `form`; the others become members of the generated struct.
            if (o.Declared && report_) Fail(o.Line, "a report's components are members of its struct");
            (o.Declared ? declaredMembers_ : members_).push_back({o.Name, o.Class});
            headers_.insert(cls.Header);
        }
        Values v = Check(o.Class, o, false);
        if (report_) {
            ReportComponent(o, parent, v, out);
            for (const auto& child : o.Children)
                Component(child, o, o.Name, out);
            return;
        }
        out << "            {";
        // Kind and Parent are left out for an inherited component, since the base form's
        // description has given them.
        if (!o.Inherited) out << ".Kind = " << Quoted(o.Class) << ", ";
        out << ".Name = " << Quoted(o.Name);
        if (!parent.empty() && !o.Inherited) out << ", .Parent = " << Quoted(parent);
        if (v.Caption) out << ", .Caption = " << Quoted(*v.Caption);
        if (v.Hint) out << ", .Hint = " << Quoted(*v.Hint);
        // Not empty means all four are there, as Check clears a partial set; reading a missing one
        // here would add an empty text.
        if (!v.Bounds.empty())
            out << ", .Bounds = TBounds{" << v.Bounds["Left"] << ", " << v.Bounds["Top"] << ", "
                << v.Bounds["Width"] << ", " << v.Bounds["Height"] << "}";
        if (!v.Properties.empty()) out << ", .Properties = " << Pairs(v.Properties);
        if (!v.Handlers.empty()) out << ", .Handlers = " << Pairs(v.Handlers);
        out << "},\n";
        for (const auto& child : o.Children)
            Component(child, o, o.Name, out);
    }

    // Two pairs give {{"A", "1"}, {"B", "2"}} and no pairs give {}, both valid initializers.
    static std::string Pairs(const TPairs& pairs) {
        std::string s = "{";
        for (size_t i = 0; i < pairs.size(); ++i)
            s += (i ? ", {" : "{") + Quoted(pairs[i].first) + ", " + Quoted(pairs[i].second) + "}";
        return s + "}";
    }

    std::string StructName() const { return file_.Root.Class + "Components"; }

    std::string Header() const {
        std::ostringstream h;
        h << "#pragma once\n// Made from " << fs::path(file_.Path).filename().string()
          << " by formgen: edit the form file, not this.\n#include \"vcl/FormDescription.h\"\n";
        if (report_) h << "#include \"report/ReportDescription.h\"\n";
        // The set gives the headers once each and in sorted order, so the output does not depend
        // on the order of the components.
        for (const auto& header : headers_)
            h << "#include \"" << header << "\"\n";
        const std::string& form = file_.Root.Class;
        // A forward declaration is enough because the struct takes the form by reference only. The
        // form's own header can then include this one.
        h << "\nclass " << form << ";\n\n// The components " << file_.Root.Name
          << " adds, as members of its class.\nstruct " << StructName() << " {\n";
        for (const auto& [name, cls] : members_)
            h << "    " << cls << "* " << name << " = nullptr;\n";
        // A report gets no Handlers function: its events are assigned inside BuildComponents.
        if (report_)
            h << "\n    // The form file as a description.\n    static const TReportDescription& "
                 "Description();\n";
        else
            h << "\n    // The form file as a description.\n    static const TFormDescription& "
                 "Description();\n"
              << "    // The handlers the form file names, bound to the methods of `form`.\n"
              << "    static THandlerTable Handlers(" << form << "& form);\n";
        h << "    // Builds the form file's components on `form` and points the members at them.\n"
          << "    void BuildComponents(" << form << "& form);\n};\n";
        return h.str();
    }

    std::string Source(const std::string& description) const {
        const std::string& form = file_.Root.Class;
        std::ostringstream s;
        // The parameter is marked because a form without handlers leaves it unused.
        s << Opening() << "\nconst TFormDescription& " << StructName() << "::Description() {\n"
          << description << "    return description;\n}\n\nTHandlerTable " << StructName()
          << "::Handlers([[maybe_unused]] " << form << "& form) {\n    return {\n";
        // The #line directive makes the compiler report a missing or ill-typed handler at the line
        // of the form file that names it. Each handler appears once, however many events use it.
        for (const auto& [name, use] : handlers_)
            s << "#line " << use.Line << " \"" << file_.Path << "\"\n        {" << Quoted(name)
              << ", FormHandler<" << use.Type << ">(form, &" << form << "::" << name << ")},\n";
        s << "    };\n}\n\nvoid " << StructName() << "::BuildComponents(" << form
          << "& form) {\n    BuildForm(form, Description(), Handlers(form));\n";
        // These look-ups come after BuildForm, which makes the components they ask for by name.
        for (const auto& [name, cls] : members_)
            s << "    " << name << " = DescribedComponent<" << cls << ">(form, " << Quoted(name) << ");\n";
        for (const auto& [name, cls] : declaredMembers_)
            s << "    form." << name << " = DescribedComponent<" << cls << ">(form, " << Quoted(name)
              << ");\n";
        s << "}\n";
        return s.str();
    }

    std::string ReportSource(const std::string& description, const std::string& build) const {
        const std::string& form = file_.Root.Class;
        std::ostringstream s;
        s << Opening() << "#include \"report/ReportClasses.h\"\n\nconst TReportDescription& " << StructName()
          << "::Description() {\n"
          << description << "    return description;\n}\n\nvoid " << StructName() << "::BuildComponents("
          << form << "& form) {\n"
          << build;
        for (const auto& [name, cls] : members_)
            s << "    " << name << " = ReportComponent<" << cls << ">(form, " << Quoted(name) << ");\n";
        // The events are assigned last, as their left sides look up components that BuildReport
        // has to make first.
        for (const auto& [event, handler] : reportHandlers_) {
            // Cannot fail: Check passes each handler to UseHandler before it is put in
            // reportHandlers_.
            const THandlerUse& use = handlers_.at(handler);
            s << "#line " << use.Line << " \"" << file_.Path << "\"\n    " << event << " = FormHandler<"
              << use.Type << ">(form, &" << form << "::" << handler << ");\n";
        }
        s << "}\n";
        return s.str();
    }

    // The generated source's first lines: what it is made from and the headers it needs.
    std::string Opening() const {
        // The header of the form's class is the one the file names, relative to its own folder, or
        // else the form file's path with the ending .h: "forms/Main.form" gives "forms/Main.h".
        const fs::path unit = file_.Header.empty() ? fs::path(file_.Path).replace_extension(".h")
                                                   : fs::path(file_.Path).parent_path() / file_.Header;
        return "// Made from " + fs::path(file_.Path).filename().string() + " by formgen.\n#include \"" +
               headerName_ + "\"\n#include \"" + unit.string() + "\"\n";
    }

    TFormFile file_;
    std::string headerName_;
    bool report_ = false;
    TPairs reportHandlers_; // the event as C++ and the handler's name
    // The form file and the files it imports, directly or not. It guards against reading one twice
    // and is handed back with the result.
    std::set<std::string> read_;
    // The imported forms' components alone, and those together with the form's own. Component
    // needs the first to tell an inherited name from a new one, CheckedValue the second.
    TComponentClasses inherited_, all_;
    std::set<std::string> names_, headers_;
    std::vector<std::pair<std::string, std::string>> members_, declaredMembers_;
    // Ordered by name, which also fixes the order of the generated handler table.
    std::map<std::string, THandlerUse> handlers_;
};

} // namespace

TCompiledForm CompileForm(const std::string& path, const std::string& headerName) {
    return Compiler(ReadFormFile(path), headerName).Compile();
}
