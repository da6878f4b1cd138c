// Checking a schema and writing its C++: data classes, enumerations, arrays, port-type declarations,
// their descriptions, and the registration code that runs when the unit is loaded.
#include "Schema.h"
#include <set>
#include <sstream>

namespace soapgen {
namespace {

const std::map<std::string, std::string>& Scalars() {
    // Schema name -> kind.
    static const std::map<std::string, std::string> m = {{"string", "String"},
                                                         {"int", "Int"},
                                                         {"long", "Long"},
                                                         {"short", "Short"},
                                                         {"unsignedByte", "UnsignedByte"},
                                                         {"double", "Double"},
                                                         {"boolean", "Boolean"},
                                                         {"decimal", "Decimal"},
                                                         {"dateTime", "DateTime"},
                                                         {"anyType", "AnyType"},
                                                         {"base64Binary", "Base64"},
                                                         {"schema", "SchemaRef"}};
    return m;
}

const std::set<std::string>& Keywords() {
    static const std::set<std::string> k = {"alignas",
                                            "alignof",
                                            "and",
                                            "asm",
                                            "auto",
                                            "bool",
                                            "break",
                                            "case",
                                            "catch",
                                            "char",
                                            "class",
                                            "const",
                                            "continue",
                                            "default",
                                            "delete",
                                            "do",
                                            "double",
                                            "else",
                                            "enum",
                                            "explicit",
                                            "export",
                                            "extern",
                                            "false",
                                            "float",
                                            "for",
                                            "friend",
                                            "goto",
                                            "if",
                                            "inline",
                                            "int",
                                            "long",
                                            "mutable",
                                            "namespace",
                                            "new",
                                            "not",
                                            "operator",
                                            "or",
                                            "private",
                                            "protected",
                                            "public",
                                            "register",
                                            "return",
                                            "short",
                                            "signed",
                                            "sizeof",
                                            "static",
                                            "struct",
                                            "switch",
                                            "template",
                                            "this",
                                            "throw",
                                            "true",
                                            "try",
                                            "typedef",
                                            "typeid",
                                            "typename",
                                            "union",
                                            "unsigned",
                                            "using",
                                            "virtual",
                                            "void",
                                            "volatile",
                                            "while",
                                            "xor",
                                            "ClassName",
                                            "ClassInfo",
                                            "StaticClassInfo",
                                            "MakeClassInfo"};
    return k;
}

std::string Id(const std::string& name) {
    return Keywords().count(name) ? name + "_" : name;
}

std::string Literal(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A resolved type use.
struct Resolved {
    std::string kind;               // TXSKind member
    const TypeDecl* decl = nullptr; // classes, enumerations, arrays
};

class Model {
  public:
    explicit Model(const Schema& s) : schema(s) {}

    const Schema& schema;

    Resolved Resolve(const TypeUse& use) const {
        if (auto it = Scalars().find(use.text); it != Scalars().end()) return {it->second, nullptr};
        const size_t colon = use.text.find(':');
        const TypeDecl* found = nullptr;
        for (const auto& t : schema.types) {
            const bool match = colon == std::string::npos
                                   ? t.name == use.text
                                   : t.label == use.text.substr(0, colon) &&
                                         (t.name == use.text.substr(colon + 1) ||
                                          (t.xml.empty() ? false : t.xml == use.text.substr(colon + 1)));
            if (!match) continue;
            if (found) throw SchemaError{use.at, "type '" + use.text + "' is ambiguous; write LABEL:NAME"};
            found = &t;
        }
        if (!found) throw SchemaError{use.at, "unknown type '" + use.text + "'"};
        const char* kind = found->kind == DeclKind::Class  ? "Object"
                           : found->kind == DeclKind::Enum ? "Enum"
                                                           : "Array";
        return {kind, found};
    }

    const Namespace* FindNamespace(const std::string& label) const {
        for (const auto& n : schema.namespaces)
            if (n.label == label) return &n;
        return nullptr;
    }

    std::string NamespaceExpr(const std::string& label) const {
        const Namespace* n = FindNamespace(label);
        return n->root.empty() ? "std::string(" + Literal(n->value) + ")"
                               : "std::string(" + n->root + "()) + " + Literal(n->value);
    }

    // A declared type's name from inside a class, where a member may carry the same name.
    std::string Q(const TypeDecl* t) const {
        return "::" + (t->unit.empty() ? schema.unit : t->unit) + "::" + t->name;
    }

    static std::string InfoName(const TypeDecl& t) {
        return t.name + (t.kind == DeclKind::Class ? "_ClassInfo" : "_Info");
    }
    // The description's name where it is used (an imported type's lives in its own unit).
    std::string InfoRef(const TypeDecl& t) const {
        return t.unit.empty() ? InfoName(t) : "::" + t.unit + "::" + InfoName(t);
    }

    // The description of a type use as a TTypeRef initialiser.
    std::string TypeRef(const TypeUse& use) const {
        const Resolved r = Resolve(use);
        std::string out = "TTypeRef{TXSKind::" + r.kind;
        if (r.kind == "Object")
            out += ", &" + InfoRef(*r.decl) + ", nullptr, nullptr}";
        else if (r.kind == "Enum")
            out += ", nullptr, &" + InfoRef(*r.decl) + ", nullptr}";
        else if (r.kind == "Array")
            out += ", nullptr, nullptr, &" + InfoRef(*r.decl) + "}";
        else
            out += "}";
        return out;
    }

    // C++ type of a value of a use, as stored in a field.
    std::string Storage(const TypeUse& use) const {
        const Resolved r = Resolve(use);
        static const std::map<std::string, std::string> scalar = {
            {"String", "std::string"},
            {"Int", "int32_t"},
            {"Long", "int64_t"},
            {"Short", "int16_t"},
            {"UnsignedByte", "uint8_t"},
            {"Double", "double"},
            {"Boolean", "bool"},
            {"Decimal", "std::unique_ptr<TXSDecimal>"},
            {"DateTime", "std::unique_ptr<TXSDateTime>"},
            {"AnyType", "Variant"},
            {"Base64", "TByteDynArray"},
            {"SchemaRef", "std::unique_ptr<TXMLData>"},
            {"Object", "std::unique_ptr<TRemotable>"},
            {"Enum", "int32_t"}};
        if (r.kind == "Array") return Q(r.decl);
        return scalar.at(r.kind);
    }

    // The array item's C++ type inside a container.
    std::string ArrayType(const TypeDecl& a) const {
        const Resolved item = Resolve(a.item);
        if (item.kind == "Object") return "TRemotableArray<" + Q(item.decl) + ">";
        if (item.kind == "Enum") return "TEnumArray<" + Q(item.decl) + ">";
        static const std::map<std::string, std::string> scalar = {
            {"String", "std::vector<std::string>"}, {"Int", "std::vector<int32_t>"},
            {"Long", "std::vector<int64_t>"},       {"Short", "std::vector<int16_t>"},
            {"UnsignedByte", "TByteDynArray"},      {"Double", "std::vector<double>"},
            {"Boolean", "std::vector<bool>"},       {"AnyType", "std::vector<Variant>"}};
        return scalar.at(item.kind);
    }
};

void Check(const Model& m) {
    const Schema& s = m.schema;
    std::set<std::string> labels;
    for (const auto& n : s.namespaces)
        if (!labels.insert(n.label).second)
            throw SchemaError{n.at, "namespace " + n.label + " is declared twice"};
    std::map<std::string, const TypeDecl*> names;
    std::map<std::string, const TypeDecl*> wire;
    for (const auto& t : s.types) {
        if (!labels.count(t.label)) throw SchemaError{t.at, "unknown namespace label '" + t.label + "'"};
        if (!t.unit.empty()) {
            // An imported type was checked with its own file; only its XML name must stay unique.
            wire.emplace(t.label + "|" + (t.xml.empty() ? t.name : t.xml) +
                             (t.kind == DeclKind::Class ? "c" : "s"),
                         &t);
            continue;
        }
        if (auto [it, fresh] = names.emplace(t.name, &t); !fresh)
            throw SchemaError{t.at, "type " + t.name + " is already declared at line " +
                                        std::to_string(it->second->at.line) +
                                        "; give this one another name and xml=" + t.name};
        const std::string key =
            t.label + "|" + (t.xml.empty() ? t.name : t.xml) + (t.kind == DeclKind::Class ? "c" : "s");
        if (auto [it, fresh] = wire.emplace(key, &t); !fresh)
            throw SchemaError{t.at, "XML name " + (t.xml.empty() ? t.name : t.xml) +
                                        " is already used in namespace " + t.label + " at line " +
                                        std::to_string(it->second->at.line)};
        if (t.kind == DeclKind::Enum) {
            std::set<std::string> seen;
            for (const auto& v : t.values)
                if (!seen.insert(v).second)
                    throw SchemaError{t.at, "enumeration value " + v + " is listed twice"};
        }
        if (t.kind == DeclKind::Array) {
            const Resolved item = m.Resolve(t.item);
            if (item.kind == "Array" || item.kind == "Decimal" || item.kind == "DateTime" ||
                item.kind == "Base64" || item.kind == "SchemaRef")
                throw SchemaError{t.at, "array " + t.name + " cannot hold items of type " + t.item.text};
        }
        std::set<std::string> fields;
        for (const auto& f : t.fields) {
            if (!fields.insert(f.name).second)
                throw SchemaError{f.at, "field " + f.name + " is declared twice"};
            const Resolved r = m.Resolve(f.type);
            if ((f.unbounded || !f.items.empty()) && r.kind != "Array")
                throw SchemaError{f.at, "field " + f.name + " is not of an array type"};
        }
    }
    std::set<std::string> ports;
    for (const auto& p : s.ports) {
        if (!labels.count(p.label)) throw SchemaError{p.at, "unknown namespace label '" + p.label + "'"};
        if (!ports.insert(p.name).second)
            throw SchemaError{p.at, "port type " + p.name + " is declared twice"};
        if (names.count(p.name + "Client"))
            throw SchemaError{p.at, "type " + p.name + "Client takes the name of the port type's client"};
        std::set<std::string> ops;
        for (const auto& op : p.operations) {
            if (!ops.insert(op.name).second)
                throw SchemaError{op.at, "operation " + op.name + " is declared twice"};
            if (!op.hasResult && (!op.resultNs.empty() || !op.resultItems.empty()))
                throw SchemaError{op.at, "operation " + op.name + " has no result to annotate"};
            if (op.hasResult && !op.resultItems.empty() && m.Resolve(op.result).kind != "Array")
                throw SchemaError{op.at, "the result of " + op.name + " is not of an array type"};
            if (op.hasResult) m.Resolve(op.result);
            if (!op.resultNs.empty() && !labels.count(op.resultNs))
                throw SchemaError{op.at, "unknown namespace label '" + op.resultNs + "'"};
            std::set<std::string> params;
            for (const auto& prm : op.params) {
                if (!params.insert(prm.name).second)
                    throw SchemaError{prm.at, "parameter " + prm.name + " is declared twice"};
                const Resolved r = m.Resolve(prm.type);
                if (!prm.nsLabel.empty() && !labels.count(prm.nsLabel))
                    throw SchemaError{prm.at, "unknown namespace label '" + prm.nsLabel + "'"};
                if ((prm.unbounded || !prm.items.empty()) && r.kind != "Array")
                    throw SchemaError{prm.at, "parameter " + prm.name + " is not of an array type"};
            }
        }
    }
}

std::string Flags(bool opt, bool nil, bool unq, bool unbd, bool ref = false) {
    std::vector<std::string> f;
    if (opt) f.push_back("xfOptional");
    if (nil) f.push_back("xfNillable");
    if (unq) f.push_back("xfUnqualified");
    if (ref) f.push_back("xfSchemaRef");
    if (unbd) f.push_back("xfUnbounded");
    if (f.empty()) return "xfNone";
    std::string out;
    for (const auto& x : f)
        out += (out.empty() ? "" : " | ") + x;
    return f.size() > 1 ? "static_cast<uint8_t>(" + out + ")" : out;
}

// Accessors of one field in the class declaration. Those of object fields are defined after every
// class (`later`), as the types of one unit may refer to each other in a cycle.
void EmitFieldAccess(std::ostringstream& h, std::ostringstream& later, const Model& m, const TypeDecl& owner,
                     const Field& f) {
    const Resolved r = m.Resolve(f.type);
    const std::string n = Id(f.name), F = "F" + f.name;
    const std::string markSpecified = f.optional ? " " + F + "_Specified = true;" : "";
    if (r.kind == "Object") {
        h << "    " << m.Q(r.decl) << "* " << n << "() const;\n";
        h << "    void Set" << f.name << "(std::unique_ptr<" << m.Q(r.decl) << "> v);\n";
        later << "inline " << m.Q(r.decl) << "* " << owner.name << "::" << n
              << "() const { return static_cast<" << m.Q(r.decl) << "*>(" << F << ".get()); }\n";
        later << "inline void " << owner.name << "::Set" << f.name << "(std::unique_ptr<" << m.Q(r.decl)
              << "> v) { " << F << " = std::move(v);" << markSpecified << " }\n";
    } else if (r.kind == "Decimal" || r.kind == "DateTime" || r.kind == "SchemaRef") {
        const std::string cls = r.kind == "Decimal"    ? "TXSDecimal"
                                : r.kind == "DateTime" ? "TXSDateTime"
                                                       : "TXMLData";
        h << "    " << cls << "* " << n << "() const { return " << F << ".get(); }\n";
        h << "    void Set" << f.name << "(std::unique_ptr<" << cls << "> v) { " << F << " = std::move(v);"
          << markSpecified << " }\n";
    } else if (r.kind == "Enum") {
        h << "    " << m.Q(r.decl) << " " << n << "() const { return static_cast<" << m.Q(r.decl) << ">(" << F
          << "); }\n";
        h << "    void Set" << f.name << "(" << m.Q(r.decl) << " v) { " << F << " = static_cast<int32_t>(v);"
          << markSpecified << " }\n";
    } else {
        const std::string t = m.Storage(f.type);
        const bool big = r.kind == "String" || r.kind == "Array" || r.kind == "AnyType" || r.kind == "Base64";
        h << "    " << (big ? "const " + t + "&" : t) << " " << n << "() const { return " << F << "; }\n";
        h << "    void Set" << f.name << "(" << t << " v) { " << F << " = " << (big ? "std::move(v)" : "v")
          << ";" << markSpecified << " }\n";
    }
    if (f.optional) h << "    bool " << f.name << "_Specified() const { return " << F << "_Specified; }\n";
}

std::string ParamType(const Model& m, const Param& p) {
    const Resolved r = m.Resolve(p.type);
    if (p.direction != "in") {
        if (r.kind == "Object") return "std::unique_ptr<" + m.Q(r.decl) + ">&";
        if (r.kind == "Enum") return m.Q(r.decl) + "&";
        return m.Storage(p.type) + "&";
    }
    if (r.kind == "Object") return "const " + m.Q(r.decl) + "*";
    if (r.kind == "Decimal") return "const TXSDecimal*";
    if (r.kind == "DateTime") return "const TXSDateTime*";
    if (r.kind == "SchemaRef") return "const TXMLData*";
    if (r.kind == "Enum") return m.Q(r.decl);
    if (r.kind == "String" || r.kind == "Array" || r.kind == "AnyType" || r.kind == "Base64")
        return "const " + m.Storage(p.type) + "&";
    return m.Storage(p.type);
}

std::string ResultType(const Model& m, const Operation& op) {
    if (!op.hasResult) return "void";
    const Resolved r = m.Resolve(op.result);
    if (r.kind == "Object") return "std::unique_ptr<" + m.Q(r.decl) + ">";
    if (r.kind == "Enum") return m.Q(r.decl);
    return m.Storage(op.result);
}

std::string Signature(const Model& m, const Operation& op, const std::string& owner) {
    std::string out = ResultType(m, op) + " " + owner + Id(op.name) + "(";
    for (size_t i = 0; i < op.params.size(); ++i)
        out += (i ? ", " : "") + ParamType(m, op.params[i]) + " " + Id(op.params[i].name);
    return out + ")";
}

std::string ClientName(const PortType& p) {
    return p.name + "Client";
}

void EmitClientDeclaration(std::ostringstream& h, const Model& m, const PortType& p) {
    h << "\n// " << p.name << " called through a transport (THTTPRIO, or THTTPFormRIO for a plain HTTP\n"
      << "// binding): each method is one call of its operation. Objects passed in are only read and stay\n"
      << "// the caller's; results and out values belong to the caller.\nclass " << ClientName(p)
      << " final : public " << p.name << " {\n  public:\n    explicit " << ClientName(p)
      << "(std::shared_ptr<const ISOAPTransport> transport);\n";
    for (const auto& op : p.operations)
        h << "    " << Signature(m, op, "") << " override;\n";
    h << "\n  private:\n    std::shared_ptr<const ISOAPTransport> transport_;\n};\n";
}

// How an in parameter is lent to the call: the storage the codec reads it from.
void EmitLend(std::ostringstream& c, const Model& m, const Param& prm, size_t index) {
    const Resolved r = m.Resolve(prm.type);
    const std::string i = std::to_string(index), id = Id(prm.name);
    static const std::map<std::string, std::string> owned = {{"Object", "TRemotable"},
                                                             {"Decimal", "TXSDecimal"},
                                                             {"DateTime", "TXSDateTime"},
                                                             {"SchemaRef", "TXMLData"}};
    std::string storage = "&" + id;
    if (auto it = owned.find(r.kind); it != owned.end()) {
        c << "    const TLent<" << it->second << "> lent" << i << "_(" << id << ");\n";
        storage = "lent" + i + "_.Storage()";
    } else if (r.kind == "Enum") {
        c << "    const int32_t ordinal" << i << "_ = static_cast<int32_t>(" << id << ");\n";
        storage = "&ordinal" + i + "_";
    } else if (r.kind == "Array") {
        const std::string item = m.Resolve(r.decl->item).kind;
        if (item == "Object") storage = "static_cast<const TRemotableArrayBase*>(&" + id + ")";
        if (item == "Enum") storage = "&" + id + ".Ordinals";
    }
    c << "    invocation_.Lend(" << i << ", " << storage << ");\n";
}

void EmitClientDefinition(std::ostringstream& c, const Model& m, const PortType& p) {
    const std::string cls = ClientName(p);
    c << "\n"
      << cls << "::" << cls
      << "(std::shared_ptr<const ISOAPTransport> transport)\n    : transport_(std::move(transport)) {}\n";
    for (const auto& op : p.operations) {
        c << "\n"
          << Signature(m, op, cls + "::") << " {\n    TSOAPCall invocation_(" << Literal(p.name) << ", "
          << Literal(op.name) << ");\n";
        for (size_t i = 0; i < op.params.size(); ++i) {
            if (op.params[i].direction == "in")
                EmitLend(c, m, op.params[i], i);
            else if (op.params[i].direction == "inout")
                c << "    ToSlot(invocation_.Param(" << i << "), " << Id(op.params[i].name) << ");\n";
        }
        c << "    transport_->Invoke(invocation_);\n";
        for (size_t i = 0; i < op.params.size(); ++i)
            if (op.params[i].direction != "in")
                c << "    FromSlot(invocation_.Param(" << i << "), " << Id(op.params[i].name) << ");\n";
        if (op.hasResult) c << "    return TakeResult<" << ResultType(m, op) << ">(invocation_.Result());\n";
        c << "}\n";
    }
}

} // namespace

void CheckSchema(const Schema& schema) {
    Check(Model(schema));
}

std::string EmitHeader(const Schema& s) {
    const Model m(s);
    std::ostringstream h;
    h << "#pragma once\n// Generated by soapgen from " << s.unit << ".soapschema; do not edit.\n"
      << "#include \"soap/Invokable.h\"\n#include \"soap/Registry.h\"\n#include \"soap/Remotable.h\"\n"
      << "#include \"soap/SOAPTransport.h\"\n"
      << "#include \"rtl/Variant.h\"\n#include <cstdint>\n#include <memory>\n#include <string>\n#include "
         "<vector>\n\n";
    for (const auto& u : s.imports)
        h << "#include \"" << u << ".h\"\n";
    h << "\nnamespace " << s.unit << " {\n\n";
    for (const auto& t : s.types)
        if (t.kind == DeclKind::Class && t.unit.empty()) h << "class " << t.name << ";\n";
    h << "\n";
    std::ostringstream later;
    for (const auto& t : s.types) {
        if (t.kind != DeclKind::Enum || !t.unit.empty()) continue;
        h << "enum class " << t.name << " : int32_t {\n";
        for (const auto& v : t.values)
            h << "    " << Id(CppValueName(v)) << ",\n";
        h << "};\nextern const TEnumInfo " << Model::InfoName(t) << ";\n";
    }
    for (const auto& t : s.types) {
        if (t.kind != DeclKind::Array || !t.unit.empty()) continue;
        h << "using " << t.name << " = " << m.ArrayType(t) << ";\nextern const TArrayInfo "
          << Model::InfoName(t) << ";\n";
    }
    for (const auto& t : s.types) {
        if (t.kind != DeclKind::Class || !t.unit.empty()) continue;
        h << "\nextern const TClassInfo " << Model::InfoName(t) << ";\n";
        h << "class " << t.name << " : public TRemotable {\n  public:\n    " << t.name
          << "() = default;\n    ~" << t.name
          << "() override;\n    std::string ClassName() const override { return " << Literal(t.name)
          << "; }\n    const TClassInfo& ClassInfo() const override { return " << Model::InfoName(t)
          << "; }\n    static TClassInfo MakeClassInfo();\n\n";
        for (const auto& f : t.fields)
            EmitFieldAccess(h, later, m, t, f);
        h << "\n  private:\n";
        for (const auto& f : t.fields) {
            const Resolved r = m.Resolve(f.type);
            h << "    " << m.Storage(f.type) << " F" << f.name
              << (r.kind == "Object" || r.kind == "Decimal" || r.kind == "DateTime" ||
                          r.kind == "SchemaRef" || r.kind == "Array" || r.kind == "String" ||
                          r.kind == "AnyType" || r.kind == "Base64"
                      ? ";\n"
                      : "{};\n");
            if (f.optional) h << "    bool F" << f.name << "_Specified = false;\n";
        }
        h << "};\n";
    }
    h << "\n" << later.str();
    for (const auto& p : s.ports) {
        h << "\nextern const TInterfaceInfo " << p.name << "_Info;\nclass " << p.name
          << " : public IInvokable {\n  public:\n";
        for (const auto& op : p.operations) {
            h << "    virtual " << ResultType(m, op) << " " << Id(op.name) << "(";
            for (size_t i = 0; i < op.params.size(); ++i)
                h << (i ? ", " : "") << ParamType(m, op.params[i]) << " " << Id(op.params[i].name);
            h << ") = 0;\n";
        }
        h << "};\n";
        EmitClientDeclaration(h, m, p);
    }
    h << "\n// Registers the unit's port types and types, once per loaded copy of its code.\nvoid "
         "RegisterUnit();\n\n} // namespace "
      << s.unit << "\n";
    return h.str();
}

std::string EmitSource(const Schema& s) {
    const Model m(s);
    std::ostringstream c;
    c << "// Generated by soapgen from " << s.unit << ".soapschema; do not edit.\n#include \"" << s.unit
      << ".h\"\n#include \"soap/TypedCall.h\"\n";
    bool roots = false;
    for (const auto& n : s.namespaces)
        roots |= !n.root.empty();
    if (roots) c << "#include \"contracts/common/ContractNamespaces.h\"\n";
    c << "\nnamespace " << s.unit << " {\n\n";
    for (const auto& t : s.types) {
        if (!t.unit.empty()) continue;
        if (t.kind == DeclKind::Enum) {
            c << "const TEnumInfo " << Model::InfoName(t) << "{" << Literal(t.name) << ",\n    {\n";
            for (const auto& v : t.values)
                c << "        " << Literal(v) << ",\n";
            c << "    }};\n";
        } else if (t.kind == DeclKind::Array) {
            c << "const TArrayInfo " << Model::InfoName(t) << "{" << Literal(t.name) << ", "
              << m.TypeRef(t.item) << "};\n";
        }
    }
    for (const auto& t : s.types) {
        if (t.kind != DeclKind::Class || !t.unit.empty()) continue;
        c << "\n" << t.name << "::~" << t.name << "() {\n";
        for (const auto& f : t.fields) {
            const Resolved r = m.Resolve(f.type);
            if (r.kind == "Object" || r.kind == "Decimal" || r.kind == "DateTime" || r.kind == "SchemaRef")
                c << "    F" << f.name << ".reset();\n";
            else if (r.kind == "Array") {
                const Resolved item = m.Resolve(r.decl->item);
                c << "    F" << f.name
                  << (item.kind == "Object" ? ".Clear();\n"
                      : item.kind == "Enum" ? ".Ordinals.clear();\n"
                                            : ".clear();\n");
            }
        }
        c << "}\n\nTClassInfo " << t.name << "::MakeClassInfo() {\n    TClassInfo info{" << Literal(t.name)
          << ", [] { return std::unique_ptr<TRemotable>(new " << t.name << "); }, {}};\n";
        for (const auto& f : t.fields) {
            const Resolved r = m.Resolve(f.type);
            std::string member = "&static_cast<" + t.name + "&>(o).F" + f.name;
            if (r.kind == "Array") {
                const Resolved item = m.Resolve(r.decl->item);
                if (item.kind == "Object")
                    member = "static_cast<TRemotableArrayBase*>(" + member + ")";
                else if (item.kind == "Enum")
                    member = "&static_cast<" + t.name + "&>(o).F" + f.name + ".Ordinals";
            }
            c << "    info.Fields.push_back({" << Literal(f.name) << ", " << m.TypeRef(f.type) << ", "
              << Flags(f.optional, f.nillable, f.unqualified, f.unbounded, r.kind == "SchemaRef")
              << ",\n                           [](TRemotable& o) -> void* { return " << member << "; }, ";
            if (f.optional)
                c << "[](TRemotable& o) -> bool* { return &static_cast<" << t.name << "&>(o).F" << f.name
                  << "_Specified; }});\n";
            else
                c << "nullptr});\n";
        }
        c << "    return info;\n}\nconst TClassInfo " << Model::InfoName(t) << " = " << t.name
          << "::MakeClassInfo();\n";
    }
    for (const auto& p : s.ports) {
        c << "\nconst TInterfaceInfo " << p.name << "_Info{" << Literal(p.name) << ", {\n";
        for (const auto& op : p.operations) {
            c << "    {" << Literal(op.name) << ",\n     {\n";
            for (const auto& prm : op.params)
                c << "         {" << Literal(prm.name) << ", " << m.TypeRef(prm.type) << ", TParamDirection::"
                  << (prm.direction == "in"      ? "In"
                      : prm.direction == "inout" ? "InOut"
                                                 : "Out")
                  << "},\n";
            c << "     },\n     "
              << (op.hasResult ? "true, " + m.TypeRef(op.result) : std::string("false, TTypeRef{}"))
              << "},\n";
        }
        c << "}};\n";
        EmitClientDefinition(c, m, p);
    }

    // Registration, in the order the contract layer keeps: port types, their operations, then the types.
    // Once per loaded copy of the unit's code: a library loaded again after an unload has a fresh
    // copy, which registers anew and replaces the entries of the first.
    c << "\nvoid RegisterUnit() {\n    static bool done = false;\n    if (done) return;\n    done = true;\n";
    for (const auto& p : s.ports) {
        const std::string ns = m.NamespaceExpr(p.label);
        c << "    InvRegistry().RegisterInterface(" << p.name << "_Info, " << ns << ", "
          << Literal(p.encoding) << ");\n";
        std::string action = Literal(p.action);
        if (const size_t at = p.action.find("{ns}"); at != std::string::npos)
            action = ns + " + " + Literal(p.action.substr(at + 4));
        c << "    InvRegistry().RegisterDefaultSOAPAction(" << p.name << "_Info, " << action << ");\n";
        if (p.document)
            c << "    InvRegistry().RegisterInvokeOptions(" << p.name
              << "_Info, TInvokeOption::ioDocument);\n";
        for (const auto& op : p.operations) {
            const bool resultInfo =
                op.hasResult && (!op.resultName.empty() || !op.resultNs.empty() || !op.resultItems.empty() ||
                                 op.optional || op.nillable || op.unqualified);
            std::vector<const Param*> extra;
            for (const auto& prm : op.params)
                if (!prm.nsLabel.empty() || !prm.items.empty() || prm.optional || prm.nillable ||
                    prm.unqualified || prm.unbounded)
                    extra.push_back(&prm);
            if (!resultInfo && extra.empty()) continue;
            const std::string resultName =
                op.resultName.empty() ? "" : "[ReturnName=\"" + op.resultName + "\"]";
            const std::string rflags = Flags(op.optional, op.nillable, op.unqualified, false);
            c << "    InvRegistry().RegisterMethodInfo(" << p.name << "_Info, " << Literal(op.name)
              << ", \"\", " << Literal(resultName) << ", " << rflags << ");\n";
            // The extra information of a part: its Namespace and ArrayItemName settings.
            auto paramInfo = [&](const std::string& part, const std::string& nsLabel,
                                 const std::string& items, const std::string& flags) {
                std::string info;
                if (!nsLabel.empty()) info += "Namespace=\\\"\" + " + m.NamespaceExpr(nsLabel) + " + \"\\\"";
                if (!items.empty())
                    info += std::string(info.empty() ? "" : ", ") + "ArrayItemName=\\\"" + items + "\\\"";
                c << "    InvRegistry().RegisterParamInfo(" << p.name << "_Info, " << Literal(op.name) << ", "
                  << Literal(part) << ", \"\", std::string(\"" << (info.empty() ? "" : "[" + info + "]")
                  << "\"), " << flags << ");\n";
            };
            for (const Param* prm : extra)
                paramInfo(prm->name, prm->nsLabel, prm->items,
                          Flags(prm->optional, prm->nillable, prm->unqualified, prm->unbounded));
            if (resultInfo)
                paramInfo(op.resultName.empty() ? op.name + "Result" : op.resultName, op.resultNs,
                          op.resultItems, rflags);
        }
    }
    for (const auto& t : s.types)
        if (t.kind != DeclKind::Class && t.unit.empty())
            c << "    RemClassRegistry().RegisterXSInfo(" << Model::InfoName(t) << ", "
              << m.NamespaceExpr(t.label) << ", " << Literal(t.name) << ", "
              << (t.xml.empty() ? "\"\"" : Literal(t.xml)) << ");\n";
    for (const auto& t : s.types) {
        if (t.kind != DeclKind::Class || !t.unit.empty()) continue;
        // A type that is also a global element is bound twice: element form, then type form.
        for (int form = t.element ? 2 : 1; form > 0; --form)
            c << "    RemClassRegistry().RegisterXSClass(" << Model::InfoName(t) << ", "
              << m.NamespaceExpr(t.label) << ", " << Literal(t.name) << ", "
              << (t.xml.empty() ? "\"\"" : Literal(t.xml)) << ");\n";
        for (const auto& f : t.fields)
            if (!f.items.empty())
                c << "    RemClassRegistry().RegisterExternalPropName(" << Model::InfoName(t) << ", "
                  << Literal(f.name) << ", " << Literal("[ArrayItemName=\"" + f.items + "\"]") << ");\n";
    }
    // A program that carries the unit itself (built with KARVO_SOAP_SELF_REGISTER) registers it as
    // it starts; in the plug-in the load step calls RegisterUnit, in the order it keeps.
    c << "}\n\n#ifdef KARVO_SOAP_SELF_REGISTER\nnamespace {\nconst bool selfRegistered = (RegisterUnit(), "
         "true);\n} // namespace\n#endif\n\n} // namespace "
      << s.unit << "\n";
    return c.str();
}

} // namespace soapgen
