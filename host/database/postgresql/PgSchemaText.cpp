/*
 * Turns a script in the embedded engine's SQL into statements for PostgreSQL. PostgresStatements
 * cuts the text at semicolons outside quoted text, drops blank pieces and passes the rest to
 * Rewrite, which walks a statement once from left to right and copies or replaces one token at a
 * time. ServerType supplies the replacement for a whole word. No state passes from one statement
 * to the next, so each is rewritten by itself.
 */
#include "PgSchemaText.h"

#include <cctype>

namespace hostdb::pg {

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string ServerType(const std::string& word) {
    static const std::pair<const char*, const char*> types[] = {{"NUMBER", "NUMERIC"},
                                                                {"VARCHAR2", "VARCHAR"},
                                                                {"DATE", "TIMESTAMP(0)"},
                                                                {"CLOB", "TEXT"},
                                                                {"BLOB", "BYTEA"}};
    for (const auto& [oracleType, serverType] : types)
        if (word == oracleType) return serverType;
    return word;
}

// One statement: quoted text is copied as it is; quoted names, words and byte literals rewritten.
std::string Rewrite(std::string_view s) {
    std::string out;
    // Matches at position 0 because PostgresStatements has cut leading blanks; the words must be
    // upper case with one space between them.
    const bool createIndex = s.substr(0, 12) == "CREATE INDEX";
    bool firstName = true;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        // The character before must not belong to a word, or the x ending a longer word would be
        // taken for a literal; X'0AFF' becomes '\x0AFF'::BYTEA.
        if ((c == 'X' || c == 'x') && i + 1 < s.size() && s[i + 1] == '\'' &&
            (i == 0 || !IsWordChar(s[i - 1]))) {
            const size_t end = s.find('\'', i + 2);
            out += "'\\x" + std::string(s.substr(i + 2, end - i - 2)) + "'::BYTEA";
            i = end + 1;
        } else if (c == '\'') {
            size_t end = i + 1;
            // A doubled quote is stepped over as a pair, so 'it''s' ends at its last quote and not
            // in the middle.
            while (end < s.size() && !(s[end] == '\'' && (end + 1 >= s.size() || s[end + 1] != '\'')))
                end += s[end] == '\'' ? 2 : 1;
            out += s.substr(i, end + 1 - i);
            i = end + 1;
        } else if (c == '"') {
            const size_t end = s.find('"', i + 1);
            // The double quotes are dropped, so "KARVO_FIN.BANCO", a single name with a dot in it,
            // is then read by the server as schema and table.
            std::string name(s.substr(i + 1, end - i - 1));
            // CREATE INDEX names its index without a schema: the index lives in its table's.
            if (createIndex && firstName && name.find('.') != std::string::npos)
                name = name.substr(name.find('.') + 1);
            firstName = false;
            out += name;
            i = end + 1;
        } else if (IsWordChar(c) && (i == 0 || !IsWordChar(s[i - 1]))) {
            size_t end = i;
            while (end < s.size() && IsWordChar(s[end]))
                ++end;
            const std::string word(s.substr(i, end - i));
            if (word == "char" && end < s.size() && s[end] == '(') {
                // char(13, 10): the characters of those codes.
                const size_t close = s.find(')', end);
                std::string codes(s.substr(end + 1, close - end - 1)), chars;
                // From "13, 10" the loop takes "13" and " 10" and builds (CHR(13) || CHR( 10));
                // npos after the last code ends it.
                for (size_t from = 0, comma; from != std::string::npos;
                     from = comma == std::string::npos ? comma : comma + 1) {
                    comma = codes.find(',', from);
                    chars += (chars.empty() ? "" : " || ") + std::string("CHR(") +
                             codes.substr(from, comma - from) + ")";
                }
                out += "(" + chars + ")";
                i = close + 1;
                continue;
            }
            out += ServerType(word);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

std::vector<std::string> PostgresStatements(std::string_view sql) {
    std::vector<std::string> statements;
    size_t start = 0;
    bool quoted = false;
    // The pass at i == size closes a last statement that has no semicolon.
    for (size_t i = 0; i <= sql.size(); ++i) {
        // A doubled quote inside text flips the flag twice, so a semicolon after it still counts
        // as quoted.
        if (i < sql.size() && sql[i] == '\'') quoted = !quoted;
        if (i < sql.size() && (quoted || sql[i] != ';')) continue;
        std::string_view statement = sql.substr(start, i - start);
        start = i + 1;
        const size_t first = statement.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) continue;
        statements.push_back(Rewrite(statement.substr(first)));
    }
    return statements;
}

} // namespace hostdb::pg
