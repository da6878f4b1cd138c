// The one reading of SQL text: its pieces, and every place that scans SQL agreeing on it.
#include "db/SqlLexer.h"
#include "db/Params.h"
#include "db/engines/postgresql/PgPlaceholders.h"
#include "db/oracle/SqlTokenizer.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each piece as "kind:text", with "!" after the kind of a piece the text leaves open.
std::vector<std::string> Pieces(std::string_view sql) {
    // Indexed by the number of the SqlPieceKind, so the names must stand in the order of that
    // enum; a kind added or moved there has to be added or moved here.
    static const char* const kinds[] = {"blank", "line", "block", "text", "qname",
                                        "word",  "num",  "param", "sym"};
    std::vector<std::string> out;
    SqlLexer lexer(sql);
    SqlPiece piece;
    while (lexer.Next(piece))
        if (piece.kind != SqlPieceKind::Blank)
            out.push_back(std::string(kinds[static_cast<int>(piece.kind)]) + (piece.closed ? ":" : "!:") +
                          std::string(piece.In(sql)));
    return out;
}

using Strings = std::vector<std::string>;

TEST(SqlLexer, SplitsTextIntoNamesQuotesCommentsAndParameters) {
    // A colon starts a parameter only when a name or number follows: "::" is one symbol, so the
    // text after it is a plain word, and in ":$x" the colon, the $ and the x come apart. A line
    // comment counts as closed only by a line break (LF or CR), so one that runs to the end of the
    // text is marked open.
    const struct {
        const char* sql;
        Strings pieces;
    } cases[] = {
        {"SELECT a$1, #x FROM t",
         {"word:SELECT", "word:a$1", "sym:,", "sym:#", "word:x", "word:FROM", "word:t"}},
        {"x = :Código AND y = :1 OR z = :a$b#",
         {"word:x", "sym:=", "param::Código", "word:AND", "word:y", "sym:=", "param::1", "word:OR", "word:z",
          "sym:=", "param::a$b#"}},
        {"a::text := :$x", {"word:a", "sym:::", "word:text", "sym::=", "sym::", "sym:$", "word:x"}},
        {"'it''s' N'ção' \"Na\"\"me\"", {"text:'it''s'", "text:N'ção'", "qname:\"Na\"\"me\""}},
        {"1.5e-3 .5 7.", {"num:1.5e-3", "num:.5", "num:7."}},
        {"a -- to LF\nb -- to CR\rc", {"word:a", "line:-- to LF", "word:b", "line:-- to CR", "word:c"}},
        {"a /* b */ c", {"word:a", "block:/* b */", "word:c"}},
        {"a || b <> c != d", {"word:a", "sym:||", "word:b", "sym:<>", "word:c", "sym:!=", "word:d"}},
        {"'open", {"text!:'open"}},
        {"\"open", {"qname!:\"open"}},
        {"/* open", {"block!:/* open"}},
        {"a -- to the end", {"word:a", "line!:-- to the end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.sql), c.pieces) << c.sql;
}

TEST(SqlLexer, UnquotesAndFindsTheFirstWord) {
    // In the last piece the two quotes are a doubled one, not an end: the text stays open and
    // reads as open'.
    const std::string sql = "N'a''b' \"c\"\"d\" 'open''";
    SqlLexer lexer(sql);
    SqlPiece piece;
    Strings texts;
    while (lexer.Next(piece))
        if (piece.kind != SqlPieceKind::Blank) texts.push_back(UnquotedText(sql, piece));
    EXPECT_EQ(texts, (Strings{"a'b", "c\"d", "open'"}));

    // Comments are passed over and the word comes back in capitals. An underscore belongs to the
    // word, so END_DATE is not taken for END, and a text that starts with a quoted piece has no
    // first word.
    EXPECT_EQ(FirstSqlWord("/* note */ -- line\n  begin transaction"), "BEGIN");
    EXPECT_EQ(FirstSqlWord("commit;"), "COMMIT");
    EXPECT_EQ(FirstSqlWord("END_DATE"), "END_DATE");
    EXPECT_EQ(FirstSqlWord("'begin'"), "");
    EXPECT_EQ(FirstSqlWord("-- only a comment"), "");
}

// The data layer's parameter list, the server's placeholders and the dialect's tokens read the same
// parameters out of the same text.
TEST(SqlLexer, EveryScannerFindsTheSameParameters) {
    // The CR case tells the scanners apart most easily: one that ends line comments at LF only
    // would miss :shown.
    const struct {
        const char* sql;
        Strings names;
    } cases[] = {
        {"SELECT :a$b, :c#d FROM DUAL", {"a$b", "c#d"}},
        {"SELECT 1 FROM DUAL -- :hidden\r WHERE 1 = :shown", {"shown"}},
        {"SELECT ':no', \":no\" FROM DUAL /* :no */ WHERE X = :Yes AND Y = :YES", {"Yes"}},
        {"SELECT N'x'':y' FROM DUAL WHERE Z = :1", {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ParseParamNames(c.sql), c.names);
        EXPECT_EQ(ToPositional(c.sql).names, c.names);
        // The tokens carry the colon and come once per occurrence. Dropping the colon and the
        // repeats, without regard to case, gives the form of the other two lists, where :Yes and
        // :YES are the one name "Yes".
        Strings tokens;
        for (const oracle::Token& t : oracle::Tokenize(c.sql))
            if (t.kind == oracle::TokenKind::Param &&
                tokens.end() == std::find_if(tokens.begin(), tokens.end(), [&](const std::string& n) {
                    return SameText(n, t.text.substr(1));
                }))
                tokens.push_back(t.text.substr(1));
        EXPECT_EQ(tokens, c.names);
    }
}

} // namespace
