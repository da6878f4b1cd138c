#include "SqlTokenizer.h"

#include "TranslateFailure.h"
#include "rtl/StrUtils.h"

namespace oracle {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes of multi-byte UTF-8 characters count as letters, so accented names stay one word.
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c) || c == '$' || c == '#';
}

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view sql) : s_(sql) {}

    std::vector<Token> Run() {
        while (true) {
            SkipBlanksAndComments();
            if (i_ >= s_.size()) break;
            tokens_.push_back(Next());
        }
        return std::move(tokens_);
    }

  private:
    void SkipBlanksAndComments() {
        while (i_ < s_.size()) {
            if (IsBlank(s_[i_])) {
                ++i_;
            } else if (s_.substr(i_, 2) == "--") {
                const size_t end = s_.find('\n', i_);
                i_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else if (s_.substr(i_, 2) == "/*") {
                const size_t end = s_.find("*/", i_ + 2);
                if (end == std::string_view::npos) throw TranslateFailure("unterminated comment");
                i_ = end + 2;
            } else {
                break;
            }
        }
    }

    // Text between quote characters, a doubled quote standing for one.
    std::string Quoted(char quote, const char* what) {
        std::string text;
        ++i_;
        while (true) {
            if (i_ >= s_.size()) throw TranslateFailure(std::string("unterminated ") + what);
            if (s_[i_] == quote) {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                    text += quote;
                    i_ += 2;
                    continue;
                }
                ++i_;
                return text;
            }
            text += s_[i_++];
        }
    }

    Token Make(TokenKind kind, size_t start) {
        return Token{kind, std::string(s_.substr(start, i_ - start))};
    }

    Token Number() {
        const size_t start = i_;
        while (i_ < s_.size() && IsDigit(s_[i_]))
            ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && IsDigit(s_[i_]))
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
            if (j < s_.size() && IsDigit(s_[j])) {
                i_ = j;
                while (i_ < s_.size() && IsDigit(s_[i_]))
                    ++i_;
            }
        }
        return Make(TokenKind::Number, start);
    }

    // "(+)" with blanks allowed inside.
    bool AtOuterJoinMarker() {
        size_t j = i_ + 1;
        while (j < s_.size() && IsBlank(s_[j]))
            ++j;
        if (j >= s_.size() || s_[j] != '+') return false;
        ++j;
        while (j < s_.size() && IsBlank(s_[j]))
            ++j;
        if (j >= s_.size() || s_[j] != ')') return false;
        i_ = j + 1;
        return true;
    }

    Token Next() {
        const size_t start = i_;
        const char c = s_[i_];
        if (c == '\'') return Token{TokenKind::String, Quoted('\'', "string")};
        if (c == '"') {
            Token t{TokenKind::QuotedIdent, Quoted('"', "quoted identifier")};
            if (t.text.empty()) throw TranslateFailure("empty quoted identifier");
            return t;
        }
        if ((c == 'N' || c == 'n') && i_ + 1 < s_.size() && s_[i_ + 1] == '\'') { // national string
            ++i_;
            return Token{TokenKind::String, Quoted('\'', "string")};
        }
        if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) return Number();
        if (IsWordStart(c)) {
            while (i_ < s_.size() && IsWordChar(s_[i_]))
                ++i_;
            return Make(TokenKind::Word, start);
        }
        if (c == ':' && i_ + 1 < s_.size() && (IsWordChar(s_[i_ + 1]))) {
            ++i_;
            while (i_ < s_.size() && IsWordChar(s_[i_]))
                ++i_;
            return Make(TokenKind::Param, start);
        }
        if (c == '(' && AtOuterJoinMarker()) return Token{TokenKind::OuterJoin, "(+)"};
        static const char* const pairs[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>"};
        for (const char* p : pairs)
            if (s_.substr(i_, 2) == p) {
                i_ += 2;
                return Token{TokenKind::Symbol, p};
            }
        if (std::string_view("(),.;=<>+-*/").find(c) != std::string_view::npos) {
            ++i_;
            return Token{TokenKind::Symbol, std::string(1, c)};
        }
        throw TranslateFailure(std::string("unexpected character '") + c + "'");
    }

    std::string_view s_;
    size_t i_ = 0;
    std::vector<Token> tokens_;
};

std::string Requote(std::string_view text, char quote) {
    std::string r(1, quote);
    for (char c : text) {
        r += c;
        if (c == quote) r += c;
    }
    r += quote;
    return r;
}

} // namespace

bool Token::IsWord(std::string_view keyword) const {
    return kind == TokenKind::Word && SameText(text, keyword);
}

std::vector<Token> Tokenize(std::string_view sql) {
    return Tokenizer(sql).Run();
}

std::string RenderToken(const Token& token) {
    switch (token.kind) {
    case TokenKind::Word:
        return AnsiUpperCase(token.text); // as Oracle stores unquoted names
    case TokenKind::QuotedIdent:
        return Requote(token.text, '"');
    case TokenKind::String:
        return Requote(token.text, '\'');
    default:
        return token.text;
    }
}

} // namespace oracle
