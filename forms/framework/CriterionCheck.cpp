#include "CriterionCheck.h"

namespace {
// Index just after the quoted text that starts at `start`, or npos when it is never closed; the
// quote written twice stands for itself.
size_t SkipQuoted(std::string_view s, size_t start) {
    const char quote = s[start];
    for (size_t i = start + 1; i < s.size(); ++i) {
        if (s[i] != quote) continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}
} // namespace

std::string CriterionProblem(std::string_view s) {
    int depth = 0;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            i = SkipQuoted(s, i);
            if (i == std::string_view::npos) return "O critério tem aspas sem fechamento.";
        } else if (c == '-' && next == '-') {
            i = s.find_first_of("\r\n", i);
            if (i == std::string_view::npos) return "O critério tem comentário sem fechamento.";
        } else if (c == '/' && next == '*') {
            i = s.find("*/", i + 2);
            if (i == std::string_view::npos) return "O critério tem comentário sem fechamento.";
            i += 2;
        } else if (c == ';') {
            return "O critério não pode conter \";\".";
        } else {
            if (c == '(') ++depth;
            if (c == ')' && --depth < 0) return "O critério tem parênteses sem par.";
            ++i;
        }
    }
    return depth == 0 ? std::string() : "O critério tem parênteses sem par.";
}
