/*
 * Cuts a script's tokens into statements and a block's body into the statements it holds.
 * SplitStatements looks at the first words to choose the end: the matching END for a BEGIN or a
 * trigger, otherwise the next semicolon outside parentheses. A block comes out without its BEGIN
 * and END, ready to be passed to SplitBlockBody.
 */
#include "StatementSplitter.h"

#include "TranslateFailure.h"

namespace oracle {

namespace {

// Index of the END closing the BEGIN at `begin`, counting BEGIN and CASE as openers.
size_t MatchingEnd(const std::vector<Token>& t, size_t begin) {
    // "BEGIN CASE ... END END" counts 1, 2, 1, 0 and returns the last END. IF and LOOP close with
    // END IF and END LOOP, which would upset this count, so they are refused.
    int depth = 0;
    for (size_t i = begin; i < t.size(); ++i) {
        if (t[i].IsWord("BEGIN") || t[i].IsWord("CASE")) {
            ++depth;
        } else if (t[i].IsWord("END")) {
            if (--depth == 0) return i;
        } else if (t[i].IsWord("IF") || t[i].IsWord("LOOP") || t[i].IsWord("WHILE") ||
                   t[i].IsWord("EXCEPTION") || t[i].IsWord("DECLARE")) {
            throw TranslateFailure("PL/SQL " + t[i].text + " is not supported in an anonymous block");
        }
    }
    throw TranslateFailure("BEGIN without END");
}

bool StartsTrigger(const std::vector<Token>& t, size_t i) {
    if (!t[i].IsWord("CREATE")) return false;
    size_t j = i + 1;
    if (j + 1 < t.size() && t[j].IsWord("OR") && t[j + 1].IsWord("REPLACE")) j += 2;
    return j < t.size() && t[j].IsWord("TRIGGER");
}

size_t NextSemicolon(const std::vector<Token>& t, size_t i) {
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].IsSymbol("(")) ++depth;
        if (t[i].IsSymbol(")")) --depth;
        if (depth == 0 && t[i].IsSymbol(";")) return i;
    }
    // With no semicolon left the end of the list closes the statement, so the last one needs none.
    return t.size();
}

} // namespace

std::vector<SplitStatement> SplitStatements(const std::vector<Token>& t) {
    std::vector<SplitStatement> out;
    size_t i = 0;
    while (i < t.size()) {
        // Tested only where a statement would start, so a "/" here is a script's run marker and
        // never a division.
        if (t[i].IsSymbol(";") || t[i].IsSymbol("/")) {
            ++i;
            continue;
        }
        if (t[i].IsWord("DECLARE")) throw TranslateFailure("PL/SQL declarations are not supported");
        if (t[i].IsWord("BEGIN")) {
            const size_t end = MatchingEnd(t, i);
            out.push_back({true, std::vector<Token>(t.begin() + static_cast<long>(i) + 1,
                                                    t.begin() + static_cast<long>(end))});
            i = end + 1;
            continue;
        }
        size_t end;
        if (StartsTrigger(t, i)) {
            size_t begin = i;
            while (begin < t.size() && !t[begin].IsWord("BEGIN"))
                ++begin;
            if (begin == t.size()) throw TranslateFailure("trigger without a BEGIN ... END body");
            // One past the END, so the trigger keeps it; the semicolons of its body lie before
            // this point and do not split it.
            end = MatchingEnd(t, begin) + 1;
        } else {
            end = NextSemicolon(t, i);
        }
        out.push_back({false, std::vector<Token>(t.begin() + static_cast<long>(i),
                                                 t.begin() + static_cast<long>(end))});
        // `i` rests on the closing semicolon, if there is one, and the next round skips it.
        i = end;
    }
    return out;
}

std::vector<std::vector<Token>> SplitBlockBody(const std::vector<Token>& body) {
    std::vector<std::vector<Token>> out;
    size_t i = 0;
    while (i < body.size()) {
        const size_t end = NextSemicolon(body, i);
        // Two semicolons in a row give end == i and no statement, so callers may read the first
        // token of each result.
        if (end > i)
            out.emplace_back(body.begin() + static_cast<long>(i), body.begin() + static_cast<long>(end));
        i = end + 1;
    }
    return out;
}

} // namespace oracle
