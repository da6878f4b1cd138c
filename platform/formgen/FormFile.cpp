/*
 * Reads a form file into a tree of objects, properties and values, and looks up texts in that
 * tree. The lexer cuts the text into tokens on demand, and the parser holds one token of lookahead
 * and descends recursively, with a method for each construct. Each parsing method starts with its
 * first token already current and leaves the token after its construct current, so the calls can
 * follow one another. A fault throws EFormFile and no partial tree is returned. Imports are
 * recorded by name but not opened here.
 */
#include "FormFile.h"
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

struct Token {
    // End is the default, so a token returned before its kind is set marks the end of the text.
    enum class TKind { Identifier, Number, Text, Punct, End } Kind = TKind::End;
    std::string Text = {};
    int Line = 0;
};

class Lexer {
  public:
    Lexer(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

    Token Next() {
        SkipBlanks();
        // The line is taken after the blanks are skipped, so that it is the token's own line and
        // not that of the token before.
        Token t{.Line = line_};
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.Kind = Token::TKind::Identifier;
            // A dot is part of an identifier, so Font.Style arrives as one token and is one
            // property name.
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                           text_[pos_] == '_' || text_[pos_] == '.'))
                t.Text += text_[pos_++];
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && NextIsDigit())) {
            t.Kind = Token::TKind::Number;
            // Takes the sign or the first digit; the loop then takes the rest. For -12.5 this is
            // '-', then 12, then the fraction.
            t.Text += text_[pos_++];
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                t.Text += text_[pos_++];
            // A fraction: millimetres of a page.
            if (pos_ < text_.size() && text_[pos_] == '.' && NextIsDigit()) {
                // The point is taken if a digit follows it; otherwise the number ends before it
                // and the point becomes a token of its own.
                t.Text += text_[pos_++];
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    t.Text += text_[pos_++];
            }
        } else if (c == '\'' || c == '#') {
            t.Kind = Token::TKind::Text;
            t.Text = ReadText();
        } else {
            // Any other character passes as a one-character token, even one the grammar has no use
            // for; the parser rejects it where it doesn't fit.
            t.Kind = Token::TKind::Punct;
            t.Text = std::string(1, c);
            ++pos_;
        }
        return t;
    }
    // The parser reports through this too, as the lexer holds the path.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw EFormFile(path_, line, message);
    }

  private:
    bool NextIsDigit() const {
        return pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]));
    }
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\n') {
                // Newlines are counted here alone; a quoted text can't contain one, so the count
                // stays right.
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }
    // Quoted pieces and #n codes written next to each other are one text.
    std::string ReadText() {
        // Starts on a quote or '#' and runs until neither follows directly. 'it''s'#33 gives it's!
        // as one text, while a blank between two pieces makes them two tokens.
        std::string s;
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // Stopping at the end of the line reports a missing quote where it is, instead
                    // of swallowing the lines below.
                    if (pos_ >= text_.size() || text_[pos_] == '\n')
                        Fail(line_, "a text without its closing quote");
                    if (text_[pos_] == '\'') {
                        // Must be tested before the quote is taken as the closing one: two in a
                        // row stand for one quote and the text goes on.
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            s += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    s += text_[pos_++];
                }
            } else if (text_[pos_] == '#') {
                ++pos_;
                std::string digits;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    digits += text_[pos_++];
                // The limit keeps each code within ASCII, one byte of the text.
                if (digits.empty() || std::stoi(digits) > 127) Fail(line_, "a character code is #0 to #127");
                s += static_cast<char>(std::stoi(digits));
            } else {
                break;
            }
        }
        return s;
    }

    std::string path_, text_;
    size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
  public:
    // Loads the first token, which every parsing method expects to find current.
    Parser(const std::string& path, std::string text) : lexer_(path, std::move(text)) { Advance(); }

    TFormFile File(const std::string& path) {
        TFormFile file{.Path = path};
        // Imports and header may come in any order before the object. Imports add up in the order
        // written; a later header replaces an earlier one.
        while (IsWord("import") || IsWord("header")) {
            const bool import = IsWord("import");
            Advance();
            if (token_.Kind != Token::TKind::Text) Fail("a file name in quotes");
            if (import)
                file.Imports.push_back(token_.Text);
            else
                file.Header = token_.Text;
            Advance();
        }
        file.Root = Object();
        if (token_.Kind != Token::TKind::End) Fail("nothing may follow the form's end");
        return file;
    }

  private:
    TFormObject Object() {
        TFormObject o{.Line = token_.Line};
        if (IsWord("object"))
            o.Inherited = false;
        else if (IsWord("inherited"))
            o.Inherited = true;
        else
            Fail("expected 'object' or 'inherited'");
        Advance();
        o.Name = Identifier("a component name");
        Expect(":");
        o.Class = Identifier("a class name");
        // Directly after the class name this word is the mark, not the name of a first property.
        if (IsWord("declared")) {
            if (o.Inherited) Fail("a component of the base form is declared there");
            o.Declared = true;
            Advance();
        }
        for (;;) {
            if (IsWord("end")) {
                Advance();
                return o;
            }
            // Reports the line where the object opened, since the current token is already at the
            // end of the file.
            if (token_.Kind == Token::TKind::End) lexer_.Fail(o.Line, "'" + o.Name + "' has no 'end'");
            if (IsWord("object") || IsWord("inherited")) {
                // Nested objects recurse and consume their own 'end'. Children and properties go
                // to separate lists, so each keeps its order but not how the two were mixed.
                o.Children.push_back(Object());
                continue;
            }
            TFormProperty p{.Line = token_.Line};
            p.Name = Identifier("a property, 'object' or 'end'");
            Expect("=");
            p.Value = Value();
            o.Properties.push_back(std::move(p));
        }
    }

    TFormValue Value() {
        TFormValue v;
        switch (token_.Kind) {
        case Token::TKind::Identifier:
            v.Text = token_.Text;
            Advance();
            return v;
        case Token::TKind::Number:
            v.Kind = TFormValue::TKind::Number;
            v.Text = token_.Text;
            Advance();
            return v;
        case Token::TKind::Text:
            v.Kind = TFormValue::TKind::Text;
            v.Text = JoinedText();
            return v;
        default:
            break;
        }
        if (IsPunct("[")) {
            v.Kind = TFormValue::TKind::Set;
            Advance();
            // An empty set is accepted, and so is a comma before the closing bracket.
            while (!IsPunct("]")) {
                v.Items.push_back(Identifier("a name of the set"));
                if (!IsPunct("]")) Expect(",");
            }
            Advance();
            return v;
        }
        if (IsPunct("<")) {
            v.Kind = TFormValue::TKind::Items;
            Advance();
            while (!IsPunct(">"))
                v.Records.push_back(Item());
            Advance();
            return v;
        }
        if (IsPunct("(")) {
            v.Kind = TFormValue::TKind::Lines;
            Advance();
            // No comma parts the lines: each text starts a new one unless + joins it. ('a' 'b' +
            // 'c') gives two lines, a and bc.
            while (!IsPunct(")")) {
                if (token_.Kind != Token::TKind::Text) Fail("a list holds texts in quotes");
                v.Items.push_back(JoinedText());
            }
            Advance();
            return v;
        }
        // Never returns, so no value is needed after it.
        Fail("expected a value");
    }

    // "item Name = value ... end": the item's properties, each a name, a text, a number or a set.
    std::vector<TFormProperty> Item() {
        if (!IsWord("item")) Fail("expected 'item' or '>'");
        Advance();
        std::vector<TFormProperty> item;
        while (!IsWord("end")) {
            TFormProperty p{.Line = token_.Line};
            p.Name = Identifier("a property of the item or 'end'");
            Expect("=");
            // Checked before Value, which would otherwise accept a nested collection or list of
            // lines.
            if (IsPunct("<") || IsPunct("(")) Fail("an item's value is a name, a text, a number or a set");
            p.Value = Value();
            item.push_back(std::move(p));
        }
        Advance();
        return item;
    }

    std::string JoinedText() {
        std::string s = token_.Text;
        Advance();
        while (IsPunct("+")) {
            Advance();
            if (token_.Kind != Token::TKind::Text) Fail("+ joins texts");
            s += token_.Text;
            Advance();
        }
        return s;
    }

    std::string Identifier(const std::string& what) {
        if (token_.Kind != Token::TKind::Identifier) Fail("expected " + what);
        std::string s = token_.Text;
        Advance();
        return s;
    }
    void Expect(const char* punct) {
        if (!IsPunct(punct)) Fail(std::string("expected '") + punct + "'");
        Advance();
    }
    bool IsWord(const char* w) const { return token_.Kind == Token::TKind::Identifier && token_.Text == w; }
    bool IsPunct(const char* p) const { return token_.Kind == Token::TKind::Punct && token_.Text == p; }
    void Advance() { token_ = lexer_.Next(); }
    [[noreturn]] void Fail(const std::string& message) const { lexer_.Fail(token_.Line, message); }

    Lexer lexer_;
    Token token_;
};

} // namespace

TFormFile ReadFormFile(const std::string& path) {
    // Binary mode leaves line ends as they are; a carriage return before a newline is skipped as a
    // blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFormFile(path, 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The path is passed twice: to the lexer for error messages and to File for the result.
    return Parser(path, text.str()).File(path);
}

namespace {
// Searches depth first, the object itself before its children, and returns the first match or
// null. The pointer refers into the given tree, so it is valid while that tree lives unchanged.
const TFormObject* FindObject(const TFormObject& o, const std::string& name) {
    if (o.Name == name) return &o;
    for (const auto& child : o.Children)
        if (const TFormObject* found = FindObject(child, name)) return found;
    return nullptr;
}
} // namespace

std::string FormText(const TFormFile& file, const std::string& component, const std::string& property) {
    const TFormObject* o = FindObject(file.Root, component);
    if (o)
        for (const auto& p : o->Properties) {
            // Names are compared exactly, case included, and the first property of that name
            // decides.
            if (p.Name != property) continue;
            if (p.Value.Kind == TFormValue::TKind::Text) return p.Value.Text;
            // A number, name, set or collection is no text, so it leads to the error below.
            if (p.Value.Kind != TFormValue::TKind::Lines) break;
            std::string text;
            // The newline goes before each line but the first: 'select *' and 'from X' give
            // "select *\nfrom X" with none at the end. An empty list gives an empty text, not an
            // error.
            for (size_t i = 0; i < p.Value.Items.size(); ++i)
                text += (i ? "\n" : "") + p.Value.Items[i];
            return text;
        }
    throw EFormFile(file.Path, o ? o->Line : 0, "no text " + component + "." + property);
}
