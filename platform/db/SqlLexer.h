#pragma once
// The one reading of SQL text every part of the data layer shares (parameters, the dialect's
// tokens, a driver's placeholders, a user's criterion): where names, quotes, comments and
// parameters begin and end. Pieces are spans of the text; nothing is copied.
//   - a name starts with a letter, "_" or a byte of a multi-byte UTF-8 character and goes on with
//     those, digits, "$" and "#";
//   - '...' is a text (N'...' too), "..." a quoted name, the quote written twice standing for one;
//   - "--" comments end at a line break (LF or CR), "/*" comments at "*/";
//   - ":name" or ":1" is a parameter, the name after the colon by the rule for names (a digit may
//     start it); "::" and ":=" are symbols.
#include <cstddef>
#include <string>
#include <string_view>

enum class SqlPieceKind {
    Blank,
    LineComment,  // "--" up to the line break (not included)
    BlockComment, // "/* ... */"
    Text,         // '...' or N'...'
    QuotedName,   // "..."
    Word,         // a name or keyword
    Number,       // 12, 1.5, .5, 1e-3
    Param,        // ":name", with its colon
    Symbol,       // one character, or one of || <> != ^= <= >= := => ::
};

struct SqlPiece {
    SqlPieceKind kind = SqlPieceKind::Blank;
    size_t begin = 0, end = 0;
    // False for a quote or block comment the text never closes, and for a line comment no line
    // break ends (it would take in whatever is written after it).
    bool closed = true;

    std::string_view In(std::string_view sql) const { return sql.substr(begin, end - begin); }
    bool IsBlankOrComment() const {
        return kind == SqlPieceKind::Blank || kind == SqlPieceKind::LineComment ||
               kind == SqlPieceKind::BlockComment;
    }
};

class SqlLexer {
  public:
    explicit SqlLexer(std::string_view sql) : s_(sql) {}
    // The next piece; false at the end of the text.
    bool Next(SqlPiece& piece);
    size_t Position() const { return i_; }
    void MoveTo(size_t position) { i_ = position < s_.size() ? position : s_.size(); }

    static bool IsNameStart(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    static bool IsNameChar(char c) {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
    }

  private:
    std::string_view s_;
    size_t i_ = 0;
};

// The text of a quoted piece (text or quoted name) without its quotes, the doubled quote made one.
std::string UnquotedText(std::string_view sql, const SqlPiece& piece);
// The statement's first word in upper case, past blanks and comments ("" when it starts otherwise).
std::string FirstSqlWord(std::string_view sql);
