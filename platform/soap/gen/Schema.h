#pragma once
// The contents of a compact schema file, as the generator reads them.
#include <map>
#include <string>
#include <vector>

namespace soapgen {

struct Location {
    std::string file;
    int line = 0;
};

struct Namespace {
    Location at;
    std::string label;
    std::string root;  // a root setting's C++ name, or empty
    std::string value; // the literal, or the path after the root
    bool imported = false;
};

// A type as written at its use: a built-in scalar name, a declared type's name, or label:name.
struct TypeUse {
    std::string text;
    Location at;
};

struct Field {
    std::string name;
    TypeUse type;
    bool optional = false, nillable = false, unqualified = false, unbounded = false;
    std::string items; // item-name annotation
    Location at;
};

enum class DeclKind { Class, Enum, Array };

struct TypeDecl {
    DeclKind kind = DeclKind::Class;
    std::string label;               // namespace
    std::string name;                // name in the contract layer (and C++)
    std::string xml;                 // XML name when it differs
    std::string unit;                // the unit that declares it, when imported; empty: this one
    bool element = false;            // classes: also a global element of the same name
    std::vector<std::string> values; // enumerations
    TypeUse item;                    // arrays
    std::vector<Field> fields;       // classes
    Location at;
};

struct Param {
    std::string name;
    TypeUse type;
    std::string direction = "in"; // in, inout, out
    std::string nsLabel;          // Namespace setting
    std::string items;            // ArrayItemName setting
    bool optional = false, nillable = false, unqualified = false, unbounded = false;
    Location at;
};

struct Operation {
    std::string name;
    bool hasResult = false;
    TypeUse result;
    std::string resultName;
    bool optional = false, nillable = false, unqualified = false;
    std::vector<Param> params;
    Location at;
};

struct PortType {
    std::string name;
    std::string label;
    std::string encoding;
    bool hasAction = false;
    std::string action; // may hold {LABEL} for a namespace's value
    bool document = false;
    std::vector<Operation> operations;
    Location at;
};

struct Schema {
    std::string unit;                       // file stem
    std::vector<std::string> imports;       // units whose types and namespaces this one uses
    std::vector<std::string> importedFiles; // their paths, for the build's dependencies
    std::vector<Namespace> namespaces;
    std::vector<TypeDecl> types;
    std::vector<PortType> ports;
};

// Raised with the file and line of the fault.
struct SchemaError {
    Location at;
    std::string message;
};

Schema ParseSchema(const std::string& path, const std::string& text);
// Reads and parses a schema file (its imports with it); the unit is the file's stem.
Schema LoadSchema(const std::string& path);
// C++ spelling of an enumeration value (accented letters without their accents).
std::string CppValueName(const std::string& value);
// Checks every reference and name; raises SchemaError.
void CheckSchema(const Schema& schema);
std::string EmitHeader(const Schema& schema);
std::string EmitSource(const Schema& schema);

} // namespace soapgen
