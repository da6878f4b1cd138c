/*
 * Turns the comma joins of each query block that marks columns with (+) into LEFT JOINs.
 * RewriteOuterJoins works from the innermost parentheses outward and hands each SELECT to
 * RewriteBlock, which splits FROM into items and WHERE into AND-ed conditions. Conditions with a
 * (+) are attached to the table they mark, JoinOrder puts each such table after the ones it
 * depends on, and the two clauses are written anew. So "FROM A, B WHERE A.ID = B.ID(+) AND A.X =
 * 1" becomes "FROM A LEFT JOIN B ON (A.ID = B.ID) WHERE A.X = 1". Blocks without a (+) in their
 * WHERE keep their own clauses untouched, and RejectStrayOuterJoins is meant for the tree after
 * the rewrite, since it refuses any (+) it meets.
 */
#include "OuterJoinRewriter.h"

#include "Target.h"
#include "TranslateFailure.h"
#include <functional>
#include <iterator>
#include <optional>
#include <set>

namespace oracle {

namespace {

using Predicate = std::function<bool(const Node&)>;

bool IsSetOperator(const Node& n) {
    return n.IsWord("UNION") || n.IsWord("INTERSECT") || n.IsWord("MINUS") || n.IsWord("EXCEPT");
}

// Also marks the end of the WHERE clause, which RewriteBlock finds with the same test.
bool EndsFromClause(const Node& n) {
    return n.IsWord("WHERE") || n.IsWord("GROUP") || n.IsWord("ORDER") || n.IsWord("HAVING") ||
           n.IsWord("CONNECT") || n.IsWord("START") || n.IsWord("FOR");
}

bool HasMarker(const Nodes& seq) {
    bool found = false;
    VisitOutsideSubqueries(seq, [&](const Node& n) { found = found || n.IsOuterJoin(); });
    return found;
}

// Top-level pieces of `seq` between separators, outside CASE ... END. When splitting at AND, the
// AND of a BETWEEN stays inside its condition.
std::vector<Nodes> SplitTop(const Nodes& seq, const Predicate& isSeparator, bool betweenAware) {
    // Starts with one empty part, so an empty sequence gives one empty part, and two separators in
    // a row give an empty part between them; callers check for that.
    std::vector<Nodes> parts(1);
    int caseDepth = 0;
    bool between = false;
    for (const Node& n : seq) {
        if (n.IsWord("CASE")) ++caseDepth;
        if (n.IsWord("END") && caseDepth > 0) --caseDepth;
        if (caseDepth == 0) {
            if (betweenAware && n.IsWord("BETWEEN")) between = true;
            if (isSeparator(n)) {
                // The first AND after BETWEEN belongs to it: "X BETWEEN 1 AND 2 AND Y = 3" gives
                // "X BETWEEN 1 AND 2" and "Y = 3".
                if (between) {
                    between = false;
                } else {
                    parts.emplace_back();
                    continue;
                }
            }
        }
        parts.back().push_back(n);
    }
    return parts;
}

const Predicate IsAnd = [](const Node& n) { return n.IsWord("AND"); };
const Predicate IsOr = [](const Node& n) { return n.IsWord("OR"); };
const Predicate IsComma = [](const Node& n) { return n.IsSymbol(","); };

// The AND-ed conditions of a WHERE clause, parenthesised conjunctions opened up.
void CollectConjuncts(const Nodes& expr, std::vector<Nodes>& out) {
    for (Nodes& part : SplitTop(expr, IsAnd, true)) {
        if (part.empty()) throw TranslateFailure("malformed WHERE clause");
        // A group is opened only when it has no OR at its top level: "(A = 1 AND B = 2)" yields
        // two conditions, while "(A = 1 OR B = 2)" stays whole with its parentheses, without which
        // the OR would bind wrongly once joined by AND.
        const bool openable = part.size() == 1 && part[0].group && !IsSubquery(part[0]) &&
                              SplitTop(part[0].children, IsOr, false).size() == 1;
        if (openable)
            CollectConjuncts(part[0].children, out);
        else
            out.push_back(std::move(part));
    }
}

// One table or inline view of the FROM list. `optional`, `conditions` and `dependsOn` are filled
// by AssignCondition; `dependsOn` holds indexes into the item list, so that list must not be
// reordered afterwards.
struct FromItem {
    Nodes nodes;
    std::set<std::string> names; // how columns may qualify it
    bool optional = false;
    std::vector<Nodes> conditions;
    std::set<size_t> dependsOn;
};

FromItem ReadFromItem(Nodes nodes) {
    FromItem item;
    if (nodes.empty()) throw TranslateFailure("malformed FROM clause");
    for (const Node& n : nodes)
        if (n.IsWord("JOIN"))
            throw TranslateFailure("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    size_t k = 1;
    std::set<std::string> own;
    if (nodes[0].IsNamePart()) {
        const NameChain chain = ReadNameChain(nodes, 0);
        k = chain.end;
        // Without an alias, SCHEMA.T can be qualified as "SCHEMA.T" or as plain "T".
        own = {chain.Dotted(nodes, chain.parts.size()), NormalizedPart(nodes[chain.parts.back()])};
    } else if (!nodes[0].group) {
        throw TranslateFailure("malformed FROM clause");
    }
    if (k < nodes.size() && nodes[k].IsWord("AS")) ++k;
    if (k < nodes.size() && nodes[k].IsNamePart()) {
        // An alias replaces the table's own names: after "FROM T E" only E qualifies its columns.
        item.names = {NormalizedPart(nodes[k])};
        ++k;
    } else {
        item.names = std::move(own);
    }
    // Whatever follows the alias is not understood here, and is refused rather than moved into a
    // join where it might mean something else.
    if (k != nodes.size()) throw TranslateFailure("unsupported FROM item in a query with (+)");
    item.nodes = std::move(nodes);
    return item;
}

// The first item in FROM order wins when two share a name.
std::optional<size_t> FindItem(const std::vector<FromItem>& items, const std::string& qualifier) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].names.count(qualifier)) return i;
    return std::nullopt;
}

// Calls `visit` with the qualifier of every dotted name ("E" of E.CODIGO), outside subqueries.
void ForEachQualifier(const Nodes& seq, const std::function<void(const std::string&)>& visit) {
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].group) {
            if (!IsSubquery(seq[i])) ForEachQualifier(seq[i].children, visit);
            continue;
        }
        // A name after a dot is the tail of a chain already read, so it must not start one of its
        // own.
        if (!seq[i].IsNamePart() || (i > 0 && seq[i - 1].IsSymbol("."))) continue;
        const NameChain chain = ReadNameChain(seq, i);
        if (chain.parts.size() >= 2) visit(chain.Dotted(seq, chain.parts.size() - 1));
        // Lands on the last node of the chain, so that the loop's increment goes just past it.
        i = chain.end - 1;
    }
}

// The qualifiers of the columns that carry a (+), outside subqueries.
void CollectMarkedQualifiers(const Nodes& seq, std::set<std::string>& out) {
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].group) {
            if (!IsSubquery(seq[i])) CollectMarkedQualifiers(seq[i].children, out);
            continue;
        }
        if (!seq[i].IsOuterJoin()) continue;
        // The marker follows its column, so the name is read backwards from the node before it; a
        // marker at the very start has no name and is refused below.
        const std::vector<size_t> parts = i > 0 ? NameChainEndingAt(seq, i - 1) : std::vector<size_t>{};
        if (parts.size() < 2)
            throw TranslateFailure("(+) must follow a column qualified by its table or alias");
        std::string qualifier;
        // Joins all parts but the last, which is the column: SCHEMA.T.ID(+) gives "SCHEMA.T", the
        // form in which FromItem::names is keyed.
        for (size_t k = 0; k + 1 < parts.size(); ++k)
            qualifier += (k ? "." : "") + NormalizedPart(seq[parts[k]]);
        out.insert(qualifier);
    }
}

// After an erase the index stays put, because the next node has moved into its place.
void RemoveMarkers(Nodes& seq) {
    for (size_t i = 0; i < seq.size();) {
        if (seq[i].IsOuterJoin()) {
            seq.erase(seq.begin() + static_cast<long>(i));
            continue;
        }
        if (seq[i].group && !IsSubquery(seq[i])) RemoveMarkers(seq[i].children);
        ++i;
    }
}

void AppendJoined(Nodes& out, const std::vector<Nodes>& parts, const char* keyword) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push_back(Node::Word(keyword));
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
}

// Looks at the select list's own level only, so the star of COUNT(*) inside its group does not
// count, nor does the one in E.*, whose columns stay together wherever E is joined.
bool SelectsBareStar(const Nodes& seq, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (seq[i].IsSymbol("*") && !(i > 0 && seq[i - 1].IsSymbol("."))) return true;
    return false;
}

// Attaches a (+) condition to its optional table.
void AssignCondition(std::vector<FromItem>& items, Nodes condition) {
    // The checks come before anything is changed in `items`, and they reach into parentheses, so
    // an OR inside a grouped condition is refused too.
    VisitOutsideSubqueries(condition, [](const Node& n) {
        if (n.IsWord("OR") || n.IsWord("IN"))
            throw TranslateFailure("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        if (IsSubquery(n))
            throw TranslateFailure("ORA-01799: a column may not be outer-joined to a subquery");
    });
    std::set<std::string> marked;
    CollectMarkedQualifiers(condition, marked);
    // "A.X(+) = B.X(+)" marks two tables and is refused, as neither could be chosen as the
    // optional one.
    if (marked.size() != 1)
        throw TranslateFailure("ORA-01468: a predicate may reference only one outer-joined table");
    const auto target = FindItem(items, *marked.begin());
    if (!target)
        throw TranslateFailure("(+) names a table that is not in the FROM clause: " + *marked.begin());
    // Every other table the condition names must stand to the left of the target. Qualifiers
    // unknown to this FROM are passed over, as they put no demand on the order.
    ForEachQualifier(condition, [&](const std::string& qualifier) {
        const auto other = FindItem(items, qualifier);
        if (other && *other != *target) items[*target].dependsOn.insert(*other);
    });
    // Only now may the markers go: the steps above find the target by them, and the ON clause must
    // not contain any.
    RemoveMarkers(condition);
    items[*target].optional = true;
    items[*target].conditions.push_back(std::move(condition));
}

// The join order: the FROM order wherever possible, an optional table after every table its
// conditions name (a LEFT JOIN may only look to its left).
std::vector<size_t> JoinOrder(const std::vector<FromItem>& items) {
    std::vector<size_t> order;
    std::vector<bool> placed(items.size(), false);
    while (order.size() < items.size()) {
        std::optional<size_t> pick;
        // Each round searches again from the first item, which keeps the FROM order as far as
        // possible. For "FROM B, A WHERE A.ID = B.ID(+)", B must wait, A is picked, then B: the
        // order is 1, 0.
        for (size_t i = 0; i < items.size() && !pick; ++i) {
            if (placed[i]) continue;
            bool ready = !items[i].optional;
            // An optional table can never come first, even with no dependencies, as for "B.X(+) =
            // 1": a LEFT JOIN needs something on its left.
            if (!ready && !order.empty()) {
                ready = true;
                for (size_t d : items[i].dependsOn)
                    ready = ready && placed[d];
            }
            if (ready) pick = i;
        }
        // With nothing placed yet, no plain table exists to start from; later on, the remaining
        // tables wait for each other in a circle.
        if (!pick) {
            if (order.empty()) throw TranslateFailure("every table of the query is outer-joined with (+)");
            throw TranslateFailure("ORA-01416: two tables cannot be outer-joined to each other");
        }
        placed[*pick] = true;
        order.push_back(*pick);
    }
    return order;
}

// What replaces the FROM and WHERE clauses [from, to) of a query block.
struct FromWhere {
    size_t from = 0, to = 0;
    Nodes nodes;
};

// The query block starting at the SELECT at `select`, its FROM and WHERE rewritten into `out` when
// they hold (+); returns the index where the block ends.
size_t RewriteBlock(const Nodes& seq, size_t select, const Target& target, std::optional<FromWhere>& out) {
    size_t end = select + 1;
    // Subqueries are nested in groups, so only this block's own set operator or semicolon ends it.
    while (end < seq.size() && !IsSetOperator(seq[end]) && !seq[end].IsSymbol(";"))
        ++end;
    size_t from = select + 1;
    while (from < end && !seq[from].IsWord("FROM"))
        ++from;
    if (from == end) return end;
    size_t where = from + 1;
    while (where < end && !EndsFromClause(seq[where]))
        ++where;
    if (where == end || !seq[where].IsWord("WHERE")) return end;
    size_t whereEnd = where + 1;
    while (whereEnd < end && !EndsFromClause(seq[whereEnd]))
        ++whereEnd;

    const Nodes whereClause(seq.begin() + static_cast<long>(where) + 1,
                            seq.begin() + static_cast<long>(whereEnd));
    if (!HasMarker(whereClause)) return end;
    // Must be tested before splitting at AND, which would otherwise cut "A OR B AND C" into "A OR
    // B" and "C".
    if (SplitTop(whereClause, IsOr, false).size() > 1)
        throw TranslateFailure("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");

    // FROM is read only once a marker is known to exist, so the limits of ReadFromItem, such as no
    // ANSI joins, bind only queries that use (+).
    std::vector<FromItem> items;
    const Nodes fromClause(seq.begin() + static_cast<long>(from) + 1, seq.begin() + static_cast<long>(where));
    for (Nodes& part : SplitTop(fromClause, IsComma, false))
        items.push_back(ReadFromItem(std::move(part)));

    std::vector<Nodes> conjuncts, remaining;
    CollectConjuncts(whereClause, conjuncts);
    for (Nodes& c : conjuncts) {
        if (HasMarker(c))
            AssignCondition(items, std::move(c));
        else
            remaining.push_back(std::move(c));
    }

    const std::vector<size_t> order = JoinOrder(items);
    // A plain * lists columns in table order, so moving a table would shift the result columns;
    // E.* and named columns are unaffected.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != i && SelectsBareStar(seq, select + 1, from))
            throw TranslateFailure("the outer join would change the column order of SELECT *");

    Nodes rewritten{Node::Word("FROM")};
    for (size_t k = 0; k < order.size(); ++k) {
        const FromItem& item = items[order[k]];
        if (item.optional) {
            rewritten.push_back(Node::Word("LEFT"));
            rewritten.push_back(Node::Word("JOIN"));
        } else if (k > 0) {
            const Nodes join = target.InnerJoin();
            rewritten.insert(rewritten.end(), join.begin(), join.end());
        }
        rewritten.insert(rewritten.end(), item.nodes.begin(), item.nodes.end());
        // An optional item has at least one condition, since AssignCondition sets both together,
        // so the ON group is never empty.
        if (item.optional) {
            rewritten.push_back(Node::Word("ON"));
            Nodes on;
            AppendJoined(on, item.conditions, "AND");
            rewritten.push_back(Node::Group(std::move(on)));
        }
    }
    // When every condition has moved into an ON, no WHERE is written at all.
    if (!remaining.empty()) {
        rewritten.push_back(Node::Word("WHERE"));
        AppendJoined(rewritten, remaining, "AND");
    }
    out = FromWhere{from, whereEnd, std::move(rewritten)};
    return end;
}

} // namespace

// The query blocks are rewritten first, then the level is rebuilt once at its new size, whatever
// the number of blocks: linear in its length.
void RewriteOuterJoins(Nodes& seq, const Target& target) {
    // Inner levels go first because RewriteBlock copies nodes out of this level: the copies then
    // hold subqueries that are already rewritten.
    for (Node& n : seq)
        if (n.group) RewriteOuterJoins(n.children, target);
    std::vector<FromWhere> blocks;
    size_t size = seq.size();
    for (size_t i = 0; i < seq.size(); ++i) {
        if (!seq[i].IsWord("SELECT")) continue;
        std::optional<FromWhere> rewritten;
        // Continues at the block's end, a set operator, a semicolon or the end of the level, so
        // the increment skips no SELECT.
        i = RewriteBlock(seq, i, target, rewritten);
        if (!rewritten) continue;
        // Subtracts the replaced nodes and adds the new ones, so that the reserve below fits
        // exactly.
        size = size - (rewritten->to - rewritten->from) + rewritten->nodes.size();
        blocks.push_back(std::move(*rewritten));
    }
    if (blocks.empty()) return;
    Nodes out;
    out.reserve(size);
    size_t kept = 0; // seq[kept, ...) is not in `out` yet
    // Blocks were collected left to right and do not overlap, so each pass moves the untouched
    // stretch before a block, then its new clauses, and resumes after the old ones.
    for (FromWhere& block : blocks) {
        std::move(seq.begin() + static_cast<long>(kept), seq.begin() + static_cast<long>(block.from),
                  std::back_inserter(out));
        std::move(block.nodes.begin(), block.nodes.end(), std::back_inserter(out));
        kept = block.to;
    }
    std::move(seq.begin() + static_cast<long>(kept), seq.end(), std::back_inserter(out));
    seq = std::move(out);
}

void RejectStrayOuterJoins(const Nodes& seq) {
    for (const Node& n : seq) {
        if (n.IsOuterJoin())
            throw TranslateFailure(
                "the outer join operator (+) is only supported in the WHERE clause of a query");
        if (n.group) RejectStrayOuterJoins(n.children);
    }
}

} // namespace oracle
