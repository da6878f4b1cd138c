/*
 * Copies the statement piece by piece, replacing each parameter with its number and collecting
 * names in order of first appearance.
 */
#include "PgPlaceholders.h"

#include "db/SqlLexer.h"
#include "rtl/StrUtils.h"
#include <algorithm>

PositionalSql ToPositional(std::string_view sql) {
    PositionalSql out;
    out.sql.reserve(sql.size());
    SqlLexer lexer(sql);
    SqlPiece piece;
    while (lexer.Next(piece)) {
        if (piece.kind != SqlPieceKind::Param) {
            out.sql.append(piece.In(sql));
            continue;
        }
        const std::string name(piece.In(sql).substr(1));
        auto it = std::find_if(out.names.begin(), out.names.end(),
                               [&](const std::string& known) { return SameText(known, name); });
        if (it == out.names.end()) it = out.names.insert(out.names.end(), name);
        // The number is the name's place plus one: ":a + :b + :a" becomes "$1 + $2 + $1".
        out.sql += '$' + std::to_string(it - out.names.begin() + 1);
    }
    return out;
}
