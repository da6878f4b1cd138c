#include "PgPlaceholders.h"

#include "rtl/StrUtils.h"
#include <algorithm>

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

// The index just past the quoted text starting at `i` (the quote doubled inside stands for itself).
size_t SkipQuoted(std::string_view sql, size_t i) {
    const char quote = sql[i];
    for (++i; i < sql.size(); ++i)
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    return sql.size();
}

} // namespace

PositionalSql ToPositional(std::string_view sql) {
    PositionalSql out;
    out.sql.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        size_t end = i + 1;
        if (c == '\'' || c == '"') {
            end = SkipQuoted(sql, i);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            end = std::min(sql.find('\n', i), sql.size());
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const size_t close = sql.find("*/", i + 2);
            end = close == std::string_view::npos ? sql.size() : close + 2;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            end = i + 2;
        } else if (c == ':' && i + 1 < sql.size() && IsNameChar(sql[i + 1]) && sql[i + 1] != '$') {
            end = i + 1;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            const std::string name(sql.substr(i + 1, end - i - 1));
            auto it = std::find_if(out.names.begin(), out.names.end(),
                                   [&](const std::string& known) { return SameText(known, name); });
            if (it == out.names.end()) it = out.names.insert(out.names.end(), name);
            out.sql += '$' + std::to_string(it - out.names.begin() + 1);
            i = end;
            continue;
        }
        out.sql.append(sql.substr(i, end - i));
        i = end;
    }
    return out;
}
