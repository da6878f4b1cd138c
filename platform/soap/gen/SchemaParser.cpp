// Line-based reading of a compact schema file:
//   import "Other.soapschema"        (path beside this file: its namespaces and types become usable)
//   namespace LABEL "uri"            |  namespace LABEL ROOT "path"
//   enum LABEL NAME [xml=X] : V1 V2 ...
//   array LABEL NAME [xml=X] of ITEM
//   class LABEL NAME [xml=X] [element]   fields: NAME TYPE [opt] [nil] [unq] [unbd] [items=N]   ... end
//   porttype NAME LABEL [encoding="e"] [action="a"] [document]   ({ns} in the action: the namespace)
//     operation NAME [-> TYPE] [result=N] [opt] [nil] [unq]
//       params: NAME TYPE [inout|out] [ns=LABEL] [items=N] [opt] [nil] [unq] [unbd]      ... end
//   end
#include "Schema.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace soapgen {
namespace {

// Turns the text of a compact schema file into a Schema, one line at a time. Split cuts a line
// into tokens, and Line hands them to the method for the block that is open, which appends a
// declaration to the Schema or adds to the last one there. These methods share the parser's
// tokens, line number and state, so a line is finished before the next is read. An import is
// loaded through LoadSchema, with a parser of its own, and merged. LoadSchema then runs
// CheckSchema, because parsing stores type references as plain text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Quotes may open in the middle of a token and are dropped: action="a b" becomes the single token
// action=a b, marked as quoted. Blanks and # inside quotes are ordinary text. Outside them, #
// starts a comment just where a token would begin, so a#b stays whole. A blank or comment line
// yields no tokens.
std::vector<Token> Split(const std::string& line, const Location& at) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank because LoadSchema reads in binary, which leaves
        // it at the end of a CRLF line.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token t;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                const size_t end = line.find('"', i + 1);
                if (end == std::string::npos) throw SchemaError{at, "unterminated quoted text"};
                t.text += line.substr(i + 1, end - i - 1);
                t.quoted = true;
                i = end + 1;
            } else {
                t.text += line[i++];
            }
        }
        out.push_back(t);
    }
    return out;
}

// Enumeration values may carry accented letters (UTF-8); their C++ names drop the accents.
const std::map<std::string, char>& Accents() {
    // Each key is a letter of two UTF-8 bytes, the length CppValueName looks up at a time; a
    // longer sequence added here would not be found.
    static const std::map<std::string, char> m = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"í", 'i'}, {"ó", 'o'},
        {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ç", 'c'}, {"Á", 'A'}, {"Â", 'A'}, {"Ã", 'A'},
        {"É", 'E'}, {"Ê", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ú", 'U'}, {"Ç", 'C'}};
    return m;
}

// Refusing the empty text matters: CppValueName returns one for a value it cannot spell. The casts
// are needed because isalpha and isalnum are undefined for a negative char.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// One object reads one text: line number, state and schema start with the object, and Parse does
// not reset them.
class Parser {
  public:
    Parser(std::string path) : path_(std::move(path)) {}

    Schema Parse(const std::string& text) {
        schema_.unit = std::filesystem::path(path_).stem().string();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Counted before Split, so that a quoting error already carries the right line; the
            // first line is 1, and blank lines count.
            ++lineNo_;
            tokens_ = Split(line, Here());
            if (tokens_.empty()) continue;
            Line();
        }
        if (state_ != State::Top) throw SchemaError{open_, "block is not closed with 'end'"};
        return schema_;
    }

  private:
    // Operation lies inside Port, and Class and Port lie directly under Top. With this fixed
    // nesting, End knows the parent of each state and no stack is needed.
    enum class State { Top, Class, Port, Operation };

    Location Here() const { return {path_, lineNo_}; }
    [[noreturn]] void Fail(const std::string& m) const { throw SchemaError{Here(), m}; }

    std::string Name(size_t i, const char* what) const {
        if (i >= tokens_.size()) Fail(std::string("missing ") + what);
        if (!IsIdentifier(tokens_[i].text))
            Fail(std::string("'") + tokens_[i].text + "' is not a valid " + what);
        return tokens_[i].text;
    }

    // key=value options and bare flags after position `from`.
    struct Options {
        std::map<std::string, std::string> values;
        std::set<std::string> flags;
    };
    // Reads the tokens from `from` up to, but not including, `to`; the default `to` means the rest
    // of the line. Anything outside the two given sets is an error, so a misspelt flag cannot pass
    // unnoticed. When a setting is repeated, the last one wins.
    Options Opts(size_t from, const std::set<std::string>& keys, const std::set<std::string>& flags,
                 size_t to = std::string::npos) const {
        Options o;
        for (size_t i = from; i < std::min(to, tokens_.size()); ++i) {
            const std::string& t = tokens_[i].text;
            // The first '=' splits the token, so a value may hold more of them: action="u?a=b"
            // gives the key action and the value u?a=b.
            const size_t eq = t.find('=');
            if (eq != std::string::npos && !tokens_[i].quoted) {
                const std::string k = t.substr(0, eq);
                if (!keys.count(k)) Fail("unknown setting '" + k + "'");
                o.values[k] = t.substr(eq + 1);
            } else if (eq != std::string::npos && keys.count(t.substr(0, eq))) {
                o.values[t.substr(0, eq)] = t.substr(eq + 1);
            } else if (flags.count(t)) {
                o.flags.insert(t);
            } else {
                Fail("unknown word '" + t + "'");
            }
        }
        return o;
    }

    void Line() {
        const std::string& head = tokens_[0].text;
        // Tested before the state, so 'end' closes whichever block is open, and a field or
        // parameter cannot have that name.
        if (head == "end") return End();
        switch (state_) {
        case State::Top:
            return TopLine(head);
        case State::Class:
            return FieldLine();
        case State::Port:
            return OperationLine();
        case State::Operation:
            return ParamLine();
        }
    }

    void End() {
        if (tokens_.size() != 1) Fail("'end' stands alone on its line");
        switch (state_) {
        case State::Top:
            Fail("'end' without a block");
        case State::Class:
        case State::Port:
            state_ = State::Top;
            break;
        case State::Operation:
            state_ = State::Port;
            break;
        }
    }

    void TopLine(const std::string& head) {
        if (head == "import") {
            if (tokens_.size() != 2 || !tokens_[1].quoted) Fail("import \"FILE\" expected");
            // The path is taken from the folder of the importing file, not from the working
            // directory.
            Import((std::filesystem::path(path_).parent_path() / tokens_[1].text).string());
        } else if (head == "namespace") {
            Namespace ns;
            ns.at = Here();
            ns.label = Label(1);
            // The token count tells the two forms apart, and the last token must be quoted in
            // both.
            if (tokens_.size() == 3 && tokens_[2].quoted)
                ns.value = tokens_[2].text;
            else if (tokens_.size() == 4 && tokens_[3].quoted)
                ns.root = Name(2, "root setting"), ns.value = tokens_[3].text;
            else
                Fail("namespace LABEL \"uri\" or namespace LABEL ROOT \"path\" expected");
            schema_.namespaces.push_back(ns);
        } else if (head == "enum") {
            TypeDecl t = Decl(DeclKind::Enum);
            // The ':' must stand as a token of its own. In "enum ns Cor xml=color : Azul Verde" it
            // is token 4, so Opts reads token 3 alone and the values start at token 5.
            size_t colon = 3;
            while (colon < tokens_.size() && tokens_[colon].text != ":")
                ++colon;
            if (colon == tokens_.size()) Fail("enum values follow a ':'");
            // operator[] gives an empty text when the setting is absent, which stands for an XML
            // name equal to the type's name.
            t.xml = Opts(3, {"xml"}, {}, colon).values["xml"];
            for (size_t i = colon + 1; i < tokens_.size(); ++i) {
                if (!IsIdentifier(CppValueName(tokens_[i].text)))
                    Fail("'" + tokens_[i].text + "' is not a valid enumeration value");
                t.values.push_back(tokens_[i].text);
            }
            if (t.values.empty()) Fail("enumeration " + t.name + " has no values");
            schema_.types.push_back(t);
        } else if (head == "array") {
            TypeDecl t = Decl(DeclKind::Array);
            size_t of = 3;
            while (of < tokens_.size() && tokens_[of].text != "of")
                ++of;
            // Exactly one token must follow 'of'. "array ns Lista of string" has 5 tokens with
            // 'of' at 3, and 3 + 2 = 5. Without 'of' the search stops at the size, so the test
            // fails as well.
            if (of + 2 != tokens_.size()) Fail("array LABEL NAME [xml=X] of ITEM expected");
            t.item = {tokens_[of + 1].text, Here()};
            t.xml = Opts(3, {"xml"}, {}, of).values["xml"];
            schema_.types.push_back(t);
        } else if (head == "class") {
            TypeDecl t = Decl(DeclKind::Class);
            const auto o = Opts(3, {"xml"}, {"element"});
            t.xml = o.values.count("xml") ? o.values.at("xml") : "";
            t.element = o.flags.count("element") > 0;
            // The class is stored before its fields are read: FieldLine adds to the last type in
            // the list. That holds while the class is open, since other types are appended from
            // the Top state.
            schema_.types.push_back(t);
            Open(State::Class);
        } else if (head == "porttype") {
            PortType p;
            p.name = Name(1, "port type name");
            p.label = Label(2);
            p.at = Here();
            // 'rpc' is accepted but sets nothing, as a port type without 'document' already has
            // document false.
            auto o = Opts(3, {"encoding", "action"}, {"document", "rpc"});
            p.encoding = o.values["encoding"];
            // Kept apart from the text, so that action="" can be told from no action at all.
            p.hasAction = o.values.count("action") > 0;
            p.action = o.values["action"];
            p.document = o.flags.count("document") > 0;
            schema_.ports.push_back(p);
            Open(State::Port);
        } else {
            Fail("unknown declaration '" + head + "'");
        }
    }

    // The namespaces and types of another file (and of what it imports), usable here by name.
    void Import(const std::string& file) {
        if (imports_.count(file)) return;
        imports_.insert(file);
        if (!std::filesystem::exists(file)) Fail("imported file " + file + " cannot be read");
        const Schema other = LoadSchema(file);
        // Just the directly imported unit is listed here, whereas importedFiles below also takes
        // the files behind it, since the build depends on them all.
        schema_.imports.push_back(other.unit);
        schema_.importedFiles.push_back(file);
        for (const auto& f : other.importedFiles)
            if (std::find(schema_.importedFiles.begin(), schema_.importedFiles.end(), f) ==
                schema_.importedFiles.end())
                schema_.importedFiles.push_back(f);
        for (auto n : other.namespaces) {
            const bool known = std::any_of(schema_.namespaces.begin(), schema_.namespaces.end(),
                                           [&](const Namespace& x) { return x.label == n.label; });
            n.imported = true;
            if (!known) schema_.namespaces.push_back(n);
        }
        for (auto t : other.types) {
            // An empty unit means the type was declared in the file just loaded. A type which that
            // file had itself imported keeps the unit it came with.
            if (t.unit.empty()) t.unit = other.unit;
            // Unit and name together identify a type, so one that arrives by two import paths is
            // stored once, while types of equal name from different units both stay.
            const bool known =
                std::any_of(schema_.types.begin(), schema_.types.end(),
                            [&](const TypeDecl& x) { return x.unit == t.unit && x.name == t.name; });
            if (!known) schema_.types.push_back(t);
        }
    }

    // Looser than Name: digits may come first, and dots and dashes are allowed.
    std::string Label(size_t i) const {
        if (i >= tokens_.size()) Fail("missing namespace label");
        const std::string& t = tokens_[i].text;
        for (char c : t)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-'))
                Fail("'" + t + "' is not a valid namespace label");
        return t;
    }

    TypeDecl Decl(DeclKind kind) const {
        TypeDecl t;
        t.kind = kind;
        t.label = Label(1);
        t.name = Name(2, "type name");
        t.at = Here();
        return t;
    }

    void Open(State s) {
        state_ = s;
        open_ = Here();
    }

    void FieldLine() {
        Field f;
        f.name = Name(0, "field name");
        if (tokens_.size() < 2) Fail("field " + f.name + " has no type");
        f.type = {tokens_[1].text, Here()};
        f.at = Here();
        auto o = Opts(2, {"items"}, {"opt", "nil", "unq", "unbd"});
        f.optional = o.flags.count("opt"), f.nillable = o.flags.count("nil");
        f.unqualified = o.flags.count("unq"), f.unbounded = o.flags.count("unbd");
        f.items = o.values["items"];
        // Line calls this in the Class state, so the last type is the open class.
        schema_.types.back().fields.push_back(f);
    }

    void OperationLine() {
        if (tokens_[0].text != "operation") Fail("'operation' or 'end' expected");
        Operation op;
        op.name = Name(1, "operation name");
        op.at = Here();
        // The options start after the name, or after the result type if there is one: in
        // "operation Gravar -> int opt" the type is token 3 and the options start at 4.
        size_t from = 2;
        if (from < tokens_.size() && tokens_[from].text == "->") {
            if (from + 1 >= tokens_.size()) Fail("result type missing after '->'");
            op.hasResult = true;
            op.result = {tokens_[from + 1].text, Here()};
            from += 2;
        }
        auto o = Opts(from, {"result"}, {"opt", "nil", "unq"});
        op.resultName = o.values["result"];
        op.optional = o.flags.count("opt"), op.nillable = o.flags.count("nil"),
        op.unqualified = o.flags.count("unq");
        schema_.ports.back().operations.push_back(op);
        Open(State::Operation);
    }

    void ParamLine() {
        Param p;
        p.name = Name(0, "parameter name");
        if (tokens_.size() < 2) Fail("parameter " + p.name + " has no type");
        p.type = {tokens_[1].text, Here()};
        p.at = Here();
        auto o = Opts(2, {"ns", "items"}, {"in", "inout", "out", "opt", "nil", "unq", "unbd"});
        // 'in' needs no test, being the default direction. If both 'inout' and 'out' are given,
        // 'out' stands.
        if (o.flags.count("inout")) p.direction = "inout";
        if (o.flags.count("out")) p.direction = "out";
        p.nsLabel = o.values["ns"];
        p.items = o.values["items"];
        p.optional = o.flags.count("opt"), p.nillable = o.flags.count("nil");
        p.unqualified = o.flags.count("unq"), p.unbounded = o.flags.count("unbd");
        schema_.ports.back().operations.back().params.push_back(p);
    }

    std::string path_;
    int lineNo_ = 0;
    std::vector<Token> tokens_;
    Schema schema_;
    State state_ = State::Top;
    Location open_;
    std::set<std::string> imports_;
};
} // namespace

// ASCII bytes are copied and a known accented letter becomes its base letter, so "Situação" gives
// "Situacao". Any other character makes the whole result empty, not just its own place.
std::string CppValueName(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size();) {
        if (static_cast<unsigned char>(value[i]) < 0x80) {
            out += value[i++];
            continue;
        }
        const auto it = Accents().find(value.substr(i, 2));
        if (it == Accents().end()) return "";
        out += it->second;
        i += 2;
    }
    return out;
}

Schema LoadSchema(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SchemaError{{path, 0}, "cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    Schema schema = ParseSchema(path, text.str());
    // Imported files come through here too, so their references are checked before anything is
    // merged. ParseSchema called alone does not do this.
    CheckSchema(schema);
    return schema;
}

Schema ParseSchema(const std::string& path, const std::string& text) {
    return Parser(path).Parse(text);
}

} // namespace soapgen
