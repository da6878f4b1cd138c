/*
 * Cuts SQL text into adjoining pieces, choosing the kind of each from its first one or two
 * characters. Next starts where the last piece ended and takes at least one character, so a loop
 * over it ends and, without MoveTo, skips nothing. The two helpers build on the pieces: one strips
 * quotes, the other reads the statement's first word.
 */
#include "SqlLexer.h"

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kPairs[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", "::"};
} // namespace

bool SqlLexer::Next(SqlPiece& piece) {
    const size_t n = s_.size();
    if (i_ >= n) return false;
    const size_t start = i_;
    const char c = s_[i_];
    const char next = i_ + 1 < n ? s_[i_ + 1] : '\0';
    piece.closed = true;
    // Up to the quote that closes the one at `open`; a doubled quote stands for one.
    auto quoted = [&](size_t open) {
        const char quote = s_[open];
        for (size_t j = open + 1; j < n; ++j) {
            if (s_[j] != quote) continue;
            if (j + 1 < n && s_[j + 1] == quote) {
                ++j;
                continue;
            }
            return j + 1;
        }
        // Without a closing quote the piece runs to the end of the text.
        piece.closed = false;
        return n;
    };
    if (static_cast<unsigned char>(c) <= ' ') {
        piece.kind = SqlPieceKind::Blank;
        while (i_ < n && static_cast<unsigned char>(s_[i_]) <= ' ')
            ++i_;
    } else if (c == '-' && next == '-') {
        piece.kind = SqlPieceKind::LineComment;
        const size_t end = s_.find_first_of("\r\n", i_);
        piece.closed = end != std::string_view::npos;
        i_ = piece.closed ? end : n;
    } else if (c == '/' && next == '*') {
        piece.kind = SqlPieceKind::BlockComment;
        const size_t end = s_.find("*/", i_ + 2);
        piece.closed = end != std::string_view::npos;
        i_ = piece.closed ? end + 2 : n;
    } else if (c == '\'') {
        piece.kind = SqlPieceKind::Text;
        i_ = quoted(i_);
    } else if ((c == 'N' || c == 'n') && next == '\'') {
        // Tested before words, or the N would be read as a name and the quote as a separate text.
        piece.kind = SqlPieceKind::Text;
        i_ = quoted(i_ + 1);
    } else if (c == '"') {
        piece.kind = SqlPieceKind::QuotedName;
        i_ = quoted(i_);
    } else if (IsDigit(c) || (c == '.' && IsDigit(next))) {
        piece.kind = SqlPieceKind::Number;
        while (i_ < n && IsDigit(s_[i_]))
            ++i_;
        if (i_ < n && s_[i_] == '.')
            for (++i_; i_ < n && IsDigit(s_[i_]);)
                ++i_;
        if (i_ < n && (s_[i_] == 'e' || s_[i_] == 'E')) {
            // The exponent is taken only if a digit follows: "1e-3" is one number, while "2else"
            // gives the number 2 and the word else, as i_ has not moved.
            size_t j = i_ + 1;
            if (j < n && (s_[j] == '+' || s_[j] == '-')) ++j;
            if (j < n && IsDigit(s_[j]))
                for (i_ = j; i_ < n && IsDigit(s_[i_]);)
                    ++i_;
        }
    } else if (IsNameStart(c)) {
        piece.kind = SqlPieceKind::Word;
        while (i_ < n && IsNameChar(s_[i_]))
            ++i_;
    } else if (c == ':' && (IsNameStart(next) || IsDigit(next))) {
        piece.kind = SqlPieceKind::Param;
        for (++i_; i_ < n && IsNameChar(s_[i_]);)
            ++i_;
    } else {
        piece.kind = SqlPieceKind::Symbol;
        i_ += 1;
        for (std::string_view pair : kPairs)
            if (c == pair[0] && next == pair[1]) {
                i_ += 1;
                break;
            }
    }
    piece.begin = start;
    piece.end = i_;
    return true;
}

std::string UnquotedText(std::string_view sql, const SqlPiece& piece) {
    // For 'it''s' the span is 0 to 7 and end is 6; the loop copies i, t and the first inner quote,
    // skips the second and copies s, giving it's.
    size_t open = piece.begin;
    if (sql[open] != '\'' && sql[open] != '"') ++open; // N'...'
    const char quote = sql[open];
    const size_t end = piece.closed ? piece.end - 1 : piece.end;
    std::string text;
    text.reserve(end - open);
    for (size_t i = open + 1; i < end; ++i) {
        text += sql[i];
        if (sql[i] == quote) ++i; // the doubled quote
    }
    return text;
}

std::string FirstSqlWord(std::string_view sql) {
    SqlLexer lexer(sql);
    SqlPiece piece;
    while (lexer.Next(piece))
        if (!piece.IsBlankOrComment()) break;
    std::string word;
    // At the end of the text the piece is still the last blank or comment, or the default Blank,
    // so the result is empty.
    if (piece.kind != SqlPieceKind::Word) return word;
    for (char c : piece.In(sql))
        word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return word;
}
