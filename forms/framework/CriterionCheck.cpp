/*
 * Reads the text piece by piece with the SQL lexer, so a semicolon or parenthesis inside a quoted
 * text or a comment does not count, and answers with the first problem met.
 */
#include "CriterionCheck.h"

#include "db/SqlLexer.h"

std::string CriterionProblem(std::string_view s) {
    int depth = 0;
    SqlLexer lexer(s);
    SqlPiece piece;
    while (lexer.Next(piece)) {
        switch (piece.kind) {
        case SqlPieceKind::Text:
        case SqlPieceKind::QuotedName:
            if (!piece.closed) return "O critério tem aspas sem fechamento.";
            break;
        case SqlPieceKind::LineComment:
        case SqlPieceKind::BlockComment:
            if (!piece.closed) return "O critério tem comentário sem fechamento.";
            break;
        case SqlPieceKind::Symbol: {
            const std::string_view symbol = piece.In(s);
            if (symbol == ";") return "O critério não pode conter \";\".";
            if (symbol == "(") ++depth;
            // Depth may not drop below zero even when it balances later: "a) or (b" ends at 0 but
            // is refused at its ")".
            if (symbol == ")" && --depth < 0) return "O critério tem parênteses sem par.";
            break;
        }
        default:
            break;
        }
    }
    return depth == 0 ? std::string() : "O critério tem parênteses sem par.";
}
