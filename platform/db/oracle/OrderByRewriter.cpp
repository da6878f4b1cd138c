#include "OrderByRewriter.h"

namespace oracle {

namespace {

bool EndsOrderBy(const Node& n) {
    return n.IsSymbol(";") || n.IsWord("FOR") || n.IsWord("LIMIT") || n.IsWord("OFFSET") ||
           n.IsWord("UNION") || n.IsWord("INTERSECT") || n.IsWord("MINUS") || n.IsWord("EXCEPT");
}

void CompleteItem(Nodes& seq, size_t from, size_t to, std::vector<std::pair<size_t, bool>>& inserts) {
    if (to == from) return;
    for (size_t k = from; k < to; ++k)
        if (seq[k].IsWord("NULLS")) return;
    inserts.emplace_back(to, seq[to - 1].IsWord("DESC"));
}

// Adds NULLS FIRST/LAST to the items of the ORDER BY whose BY is at `by`; returns the index after it.
size_t RewriteOrderBy(Nodes& seq, size_t by) {
    std::vector<std::pair<size_t, bool>> inserts; // item end, descending
    size_t itemStart = by + 1, i = by + 1;
    int caseDepth = 0;
    for (; i < seq.size() && !EndsOrderBy(seq[i]); ++i) {
        if (seq[i].IsWord("CASE")) ++caseDepth;
        if (seq[i].IsWord("END") && caseDepth > 0) --caseDepth;
        if (caseDepth == 0 && seq[i].IsSymbol(",")) {
            CompleteItem(seq, itemStart, i, inserts);
            itemStart = i + 1;
        }
    }
    CompleteItem(seq, itemStart, i, inserts);
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) {
        const Nodes nulls{Node::Word("NULLS"), Node::Word(it->second ? "FIRST" : "LAST")};
        seq.insert(seq.begin() + static_cast<long>(it->first), nulls.begin(), nulls.end());
    }
    return i + 2 * inserts.size();
}

} // namespace

void RewriteNullOrdering(Nodes& seq) {
    for (Node& n : seq)
        if (n.group) RewriteNullOrdering(n.children);
    for (size_t i = 0; i + 1 < seq.size(); ++i)
        if (seq[i].IsWord("ORDER") && seq[i + 1].IsWord("BY")) i = RewriteOrderBy(seq, i + 1);
}

} // namespace oracle
