#pragma once
// Oracle SQL split into tokens. Comments are dropped; strings and quoted identifiers keep their
// content unescaped, so the renderer can quote them again for SQLite.
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class TokenKind {
    Word,        // identifier or keyword, as written
    QuotedIdent, // "..." content
    String,      // '...' content
    Number,
    Param,     // ":name" or ":1", as written
    Symbol,    // punctuation and operators: ( ) , . ; = <> || ...
    OuterJoin, // the (+) marker
    Sql,       // an expression already in SQLite's form (made by a rewriter), rendered as it is
};

struct Token {
    TokenKind kind = TokenKind::Symbol;
    std::string text;

    bool IsWord(std::string_view keyword) const; // an unquoted word, without regard to case
    bool IsSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    bool IsNamePart() const { return kind == TokenKind::Word || kind == TokenKind::QuotedIdent; }
};

// Raises TranslateFailure for an unterminated string, identifier or comment, or a character that
// Oracle SQL does not have.
std::vector<Token> Tokenize(std::string_view sql);

// The text of a token for SQLite: words in upper case, strings and identifiers quoted again.
std::string RenderToken(const Token& token);

} // namespace oracle
