#pragma once
// Tokens nested by parentheses: each parenthesised group is one node, so a rewriter sees a function
// call, a subquery or an inline view as a single operand at its own level.
#include "SqlTokenizer.h"
#include <string>
#include <vector>

namespace oracle {

struct Node;
using Nodes = std::vector<Node>;

struct Node {
    Token token;    // unused for a group
    Nodes children; // a group's content, without its parentheses
    bool group = false;

    static Node Word(std::string text) { return Node{Token{TokenKind::Word, std::move(text)}, {}, false}; }
    static Node Symbol(std::string text) {
        return Node{Token{TokenKind::Symbol, std::move(text)}, {}, false};
    }
    static Node Group(Nodes children = {}) { return Node{Token{}, std::move(children), true}; }

    bool IsWord(std::string_view keyword) const { return !group && token.IsWord(keyword); }
    bool IsSymbol(std::string_view symbol) const { return !group && token.IsSymbol(symbol); }
    bool IsNamePart() const { return !group && token.IsNamePart(); }
    bool IsOuterJoin() const { return !group && token.kind == TokenKind::OuterJoin; }
};

Nodes BuildTree(const std::vector<Token>& tokens); // raises TranslateFailure on unbalanced parentheses
std::string Render(const Nodes& nodes);
std::string Render(const Nodes& nodes, size_t from, size_t to); // the nodes [from, to)

// A name part for comparisons: words in upper case (accented letters too), quoted identifiers as written.
std::string NormalizedPart(const Node& node);

// A dotted name "a.b.c" starting at `start`: the indexes of its parts. `end` is the index after it.
struct NameChain {
    std::vector<size_t> parts;
    size_t end = 0;
    std::string Dotted(const Nodes& seq, size_t count) const; // the first `count` parts, normalized
};
NameChain ReadNameChain(const Nodes& seq, size_t start);
// The parts of the dotted name that ends at `last`, read backwards; empty when `last` is no name.
std::vector<size_t> NameChainEndingAt(const Nodes& seq, size_t last);

// A group holding a query: "(SELECT ...)", "((SELECT ...) UNION ...)".
bool IsSubquery(const Node& node);
// SQL keywords that can never end an operand (so a following + or - is a sign).
bool IsClauseKeyword(const Node& node);
// A node that can end an operand: a literal, parameter, name, group, NULL or the END of a CASE.
bool EndsOperand(const Node& node);

// Calls `visit` for the nodes of `seq` and of its groups, not descending into subqueries.
template <typename Visit> void VisitOutsideSubqueries(const Nodes& seq, Visit&& visit) {
    for (const Node& n : seq) {
        visit(n);
        if (n.group && !IsSubquery(n)) VisitOutsideSubqueries(n.children, visit);
    }
}

} // namespace oracle
