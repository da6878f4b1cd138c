#pragma once
// A form file as written: the form's object and, nested inside, the objects it holds, each with its
// properties and handlers in order and the line they are on.
//
//     import 'U_EntryGrid2.form'                       (a base form whose components this one changes)
//     header 'U_Testes.h'                               (the form class's header, when not <file>.h)
//     inherited F_Teste: TF_Teste                       (or: object F_Teste: TF_Teste for a new form)
//       Caption = 'Teste'
//       OnShow = FormShow
//       object Panel1: TPanel
//         Left = 0
//         Columns = <                                   (a collection: items and their properties)
//           item
//             FieldName = 'X'
//           end>
//         Font.Style = [fsBold]
//         SQL = (
//           'select *'
//           'from X')
//       end
//       object Q_X: TQuery declared                     (the form class declares member Q_X itself)
//       end
//     end
//
// Texts are quoted with ' ('' inside for one), may join with + and take #n character codes; a list
// of texts in parentheses is lines; items of a list or collection go between < and >, each "item",
// its properties and "end"; // starts a comment.
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a form file, named by file and line.
class EFormFile : public std::runtime_error {
  public:
    EFormFile(const std::string& path, int line, const std::string& message)
        : std::runtime_error(path + ":" + std::to_string(line) + ": " + message) {}
};

struct TFormProperty;

struct TFormValue {
    enum class TKind { Identifier, Number, Text, Set, Lines, Items } Kind = TKind::Identifier;
    std::string Text = {};                                // the identifier, number or text
    std::vector<std::string> Items = {};                  // a set's names or the lines
    std::vector<std::vector<TFormProperty>> Records = {}; // the items, each its properties
};

struct TFormProperty {
    std::string Name = {};
    TFormValue Value = {};
    int Line = 0;
};

struct TFormObject {
    bool Inherited = false;
    bool Declared = false; // its member is the form class's own, not the generated struct's
    std::string Name = {}, Class = {};
    int Line = 0;
    std::vector<TFormProperty> Properties = {};
    std::vector<TFormObject> Children = {};
};

struct TFormFile {
    std::string Path = {};
    std::vector<std::string> Imports = {}; // as written, relative to the file's folder
    std::string Header = {};               // the form class's header, relative; empty: <file>.h
    TFormObject Root = {};
};

TFormFile ReadFormFile(const std::string& path);

// The text, or the lines joined by "\n", of `property` of the component named `component` (at any
// depth below `root`); EFormFile when the form has no such text. Tests take the screens' statements
// through this.
std::string FormText(const TFormFile& file, const std::string& component, const std::string& property);
