/*
 * Turns Oracle SQL text into a flat token list and single tokens back into text for SQLite.
 * SqlLexer cuts the text into pieces and Tokens gives each piece a token kind, drops blanks and
 * comments, and raises TranslateFailure on a piece left open or a symbol it does not accept.
 * Strings and quoted names lose their quotes on the way in and get them back in RenderToken, so
 * the passes in between work on plain content.
 */
#include "SqlTokenizer.h"

#include "TranslateFailure.h"
#include "db/SqlLexer.h"
#include "rtl/StrUtils.h"

namespace oracle {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// "(+)" with blanks allowed inside, from the "(" at `open`; the index just past it, or 0.
size_t OuterJoinMarkerEnd(std::string_view s, size_t open) {
    // 0 can mean "no marker" because a real end is at least open + 3. In "a( + )" with open = 1, j
    // stops at the "+" at 3, then at the ")" at 5, and the result is 6.
    size_t j = open + 1;
    while (j < s.size() && IsBlank(s[j]))
        ++j;
    if (j >= s.size() || s[j] != '+') return 0;
    ++j;
    while (j < s.size() && IsBlank(s[j]))
        ++j;
    return j < s.size() && s[j] == ')' ? j + 1 : 0;
}

bool IsOracleSymbol(std::string_view symbol) {
    // The list is checked for one-character symbols only; a longer one such as "||" passes unless
    // it is "::".
    if (symbol.size() == 1) return std::string_view("(),.;=<>+-*/").find(symbol[0]) != std::string_view::npos;
    return symbol != "::"; // a cast of another dialect
}

std::vector<Token> Tokens(std::string_view s) {
    std::vector<Token> tokens;
    // Room for a token every two characters (a word and its blank, "a + b"): a long statement's
    // list is made once, not copied as it doubles.
    tokens.reserve(s.size() / 2 + 8);
    SqlLexer lexer(s);
    SqlPiece piece;
    while (lexer.Next(piece)) {
        switch (piece.kind) {
        case SqlPieceKind::Blank:
        case SqlPieceKind::LineComment:
            break;
        case SqlPieceKind::BlockComment:
            if (!piece.closed) throw TranslateFailure("unterminated comment");
            break;
        case SqlPieceKind::Text:
            if (!piece.closed) throw TranslateFailure("unterminated string");
            tokens.push_back(Token{TokenKind::String, UnquotedText(s, piece)});
            break;
        case SqlPieceKind::QuotedName:
            if (!piece.closed) throw TranslateFailure("unterminated quoted identifier");
            tokens.push_back(Token{TokenKind::QuotedIdent, UnquotedText(s, piece)});
            if (tokens.back().text.empty()) throw TranslateFailure("empty quoted identifier");
            break;
        case SqlPieceKind::Word:
            tokens.push_back(Token{TokenKind::Word, std::string(piece.In(s))});
            break;
        case SqlPieceKind::Number:
            tokens.push_back(Token{TokenKind::Number, std::string(piece.In(s))});
            break;
        case SqlPieceKind::Param:
            tokens.push_back(Token{TokenKind::Param, std::string(piece.In(s))});
            break;
        case SqlPieceKind::Symbol: {
            const std::string_view symbol = piece.In(s);
            if (symbol == "(")
                if (const size_t end = OuterJoinMarkerEnd(s, piece.begin)) {
                    tokens.push_back(Token{TokenKind::OuterJoin, "(+)"});
                    // The lexer has passed only the "(", so without this jump the "+" and ")"
                    // would come again as symbols of their own.
                    lexer.MoveTo(end);
                    break;
                }
            if (!IsOracleSymbol(symbol))
                throw TranslateFailure(std::string("unexpected character '") + symbol[0] + "'");
            tokens.push_back(Token{TokenKind::Symbol, std::string(symbol)});
            break;
        }
        }
    }
    return tokens;
}

std::string Requote(std::string_view text, char quote) {
    std::string r(1, quote);
    for (char c : text) {
        r += c;
        // An inner quote is doubled, so the content it's becomes 'it''s'.
        if (c == quote) r += c;
    }
    r += quote;
    return r;
}

} // namespace

bool Token::IsWord(std::string_view keyword) const {
    // The kind is tested first, so a quoted "SELECT" or a string with that text is never taken for
    // the keyword.
    return kind == TokenKind::Word && SameText(text, keyword);
}

std::vector<Token> Tokenize(std::string_view sql) {
    return Tokens(sql);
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
