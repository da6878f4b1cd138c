/*
 * Nests a flat token list by parentheses, renders it back to text, and answers the questions
 * rewriters ask about names, subqueries and operands. BuildTree works in two passes: LevelSizes
 * counts the nodes of each level, then Build recurses through the same tokens and uses up those
 * counts in the same order. Nesting is bounded while the tree is built, so later recursive walks
 * such as Render need no check of their own.
 */
#include "SqlTree.h"

#include "OracleDialect.h"
#include "TranslateFailure.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <iterator>

namespace oracle {

namespace {

[[noreturn]] void TooDeep() {
    throw TranslateFailure("parentheses and CASE expressions nested more than " +
                           std::to_string(OracleDialect::MaxNestingDepth) + " levels deep");
}

// The number of nodes of each level: the top level first, then each group in the order its "("
// comes, so that every level's list is made at its size once.
std::vector<size_t> LevelSizes(const std::vector<Token>& tokens) {
    // `open` is a stack of indexes into `sizes`, one for each "(" still open. "a (b, c) d" gives
    // {3, 3}: a, the group and d at the top, then b, the comma and c. The bottom entry is never
    // popped, so a surplus ")" does no harm here and is left for Build to report.
    std::vector<size_t> sizes(1, 0), open(1, 0);
    for (const Token& t : tokens) {
        if (t.IsSymbol(")")) {
            if (open.size() > 1) open.pop_back();
            continue;
        }
        ++sizes[open.back()];
        if (t.IsSymbol("(")) {
            open.push_back(sizes.size());
            sizes.push_back(0);
        }
    }
    return sizes;
}

struct Levels {
    std::vector<size_t> sizes;
    size_t next = 0; // the level Build makes next
};

// Every pass recurses through groups (and the operator pass through CASE ... END), so bounding
// their nesting here bounds them all. `depth` counts the groups and CASEs around this level.
Nodes Build(const std::vector<Token>& tokens, size_t& i, size_t depth, Levels& levels) {
    Nodes out;
    // Build enters groups in the order of their "(", as LevelSizes did, so the next count belongs
    // to this level. A surplus ")" throws at the top level before the two could get out of step.
    out.reserve(levels.sizes[levels.next++]);
    size_t cases = 0; // CASEs open at this level
    while (i < tokens.size()) {
        const Token& t = tokens[i++];
        if (t.IsSymbol("(")) {
            // The new group would be level depth + cases + 1, hence >=. With a limit of 3, a group
            // inside two groups and one CASE is refused.
            if (depth + cases >= OracleDialect::MaxNestingDepth) TooDeep();
            out.push_back(Node::Group(Build(tokens, i, depth + cases + 1, levels)));
            continue;
        }
        if (t.IsSymbol(")")) {
            if (depth == 0) throw TranslateFailure("unbalanced parentheses");
            // `i` is already past the ")", so the caller goes on with the token after the group.
            return out;
        }
        // ++cases runs only when the word is CASE, and the sum then includes the new CASE, hence >
        // and not >= as for a group.
        if (t.IsWord("CASE") && depth + ++cases > OracleDialect::MaxNestingDepth) TooDeep();
        // An END with no CASE open, such as the one closing a trigger body, must not take the
        // unsigned count below zero.
        if (t.IsWord("END") && cases > 0) --cases;
        out.push_back(Node{t, {}, false});
    }
    if (depth > 0) throw TranslateFailure("unbalanced parentheses");
    return out;
}

// Looks at the two neighbours only: UPPER before a group gives "UPPER(x)", while IN, a clause
// keyword, gives "IN (1)".
bool NeedsSpace(const Node& prev, const Node& cur) {
    if (cur.IsSymbol(",") || cur.IsSymbol(".") || cur.IsSymbol(";")) return false;
    if (prev.IsSymbol(".")) return false;
    if (cur.group && prev.IsNamePart() && !IsClauseKeyword(prev)) return false; // a call or a table's columns
    return true;
}

} // namespace

Nodes BuildTree(const std::vector<Token>& tokens) {
    size_t i = 0;
    Levels levels{LevelSizes(tokens)};
    return Build(tokens, i, 0, levels);
}

std::string Render(const Nodes& nodes) {
    return Render(nodes, 0, nodes.size());
}

std::string Render(const Nodes& nodes, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        // The first node of a range gets no blank, even when `nodes` holds another one before it.
        if (i > from && NeedsSpace(nodes[i - 1], nodes[i])) out += ' ';
        const Node& n = nodes[i];
        if (n.group) {
            out += '(';
            out += Render(n.children);
            out += ')';
        } else {
            out += RenderToken(n.token);
        }
    }
    return out;
}

std::string NormalizedPart(const Node& node) {
    return node.token.kind == TokenKind::Word ? AnsiUpperCase(node.token.text) : node.token.text;
}

std::string NameChain::Dotted(const Nodes& seq, size_t count) const {
    std::string r;
    // A `count` beyond the number of parts gives the whole name.
    for (size_t k = 0; k < count && k < parts.size(); ++k) {
        if (k > 0) r += '.';
        r += NormalizedPart(seq[parts[k]]);
    }
    return r;
}

// The node at `start` is taken as a name unchecked, so callers test it first. For a.b.c at 0 the
// parts are 0, 2, 4 and `end` is 5; a dot with no name after it stays outside the chain.
NameChain ReadNameChain(const Nodes& seq, size_t start) {
    NameChain chain;
    chain.parts.push_back(start);
    size_t j = start + 1;
    while (j + 1 < seq.size() && seq[j].IsSymbol(".") && seq[j + 1].IsNamePart()) {
        chain.parts.push_back(j + 1);
        j += 2;
    }
    chain.end = j;
    return chain;
}

std::vector<size_t> NameChainEndingAt(const Nodes& seq, size_t last) {
    std::vector<size_t> parts;
    if (last >= seq.size() || !seq[last].IsNamePart()) return parts;
    parts.push_back(last);
    size_t j = last;
    // j >= 2 keeps the unsigned indexes from wrapping at the start of the sequence. From c in
    // a.b.c this collects 4, 2, 0, which is then reversed.
    while (j >= 2 && seq[j - 1].IsSymbol(".") && seq[j - 2].IsNamePart()) {
        j -= 2;
        parts.push_back(j);
    }
    std::reverse(parts.begin(), parts.end());
    return parts;
}

bool IsSubquery(const Node& node) {
    if (!node.group || node.children.empty()) return false;
    const Node& first = node.children.front();
    // Only the first node decides: a leading group is followed inwards, while (a, (SELECT ...)) is
    // a plain list.
    return first.IsWord("SELECT") || first.IsWord("WITH") || IsSubquery(first);
}

bool IsClauseKeyword(const Node& node) {
    static const char* const keywords[] = {
        "SELECT", "FROM",   "WHERE",   "AND",      "OR",    "NOT",   "LIKE",      "ESCAPE", "BETWEEN",
        "IN",     "IS",     "THEN",    "ELSE",     "WHEN",  "CASE",  "ON",        "AS",     "BY",
        "SET",    "VALUES", "INTO",    "DISTINCT", "ALL",   "UNION", "INTERSECT", "MINUS",  "EXCEPT",
        "HAVING", "GROUP",  "ORDER",   "JOIN",     "LEFT",  "RIGHT", "INNER",     "OUTER",  "FULL",
        "CROSS",  "EXISTS", "USING",   "WITH",     "ASC",   "DESC",  "PRIOR",     "UPDATE", "DELETE",
        "INSERT", "RETURN", "DEFAULT", "LIMIT",    "OFFSET"};
    // A quoted name such as "ORDER" is no keyword, whatever its text.
    if (node.group || node.token.kind != TokenKind::Word) return false;
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const char* k) { return node.IsWord(k); });
}

bool EndsOperand(const Node& node) {
    if (node.group) return true;
    switch (node.token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Param:
    case TokenKind::QuotedIdent:
    case TokenKind::Sql:
        return true;
    case TokenKind::Word:
        // NULL and END are absent from the keyword list, so both end an operand: the minus in "END
        // - 1" subtracts, the one in "THEN - 1" is a sign.
        return !IsClauseKeyword(node);
    default:
        return false;
    }
}

} // namespace oracle
