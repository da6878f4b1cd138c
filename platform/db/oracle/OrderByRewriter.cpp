#include "OrderByRewriter.h"

namespace oracle {

namespace {

bool EndsOrderBy(const Node& n) {
    return n.IsSymbol(";") || n.IsWord("FOR") || n.IsWord("LIMIT") || n.IsWord("OFFSET") ||
           n.IsWord("UNION") || n.IsWord("INTERSECT") || n.IsWord("MINUS") || n.IsWord("EXCEPT");
}

// Where NULLS FIRST/LAST goes: before the node at `at`.
struct NullsInsert {
    size_t at;
    bool descending;
};

void CompleteItem(const Nodes& seq, size_t from, size_t to, std::vector<NullsInsert>& inserts) {
    if (to == from) return;
    for (size_t k = from; k < to; ++k)
        if (seq[k].IsWord("NULLS")) return;
    inserts.push_back({to, seq[to - 1].IsWord("DESC")});
}

// Notes where the items of the ORDER BY whose BY is at `by` end; returns the index after it.
size_t ScanOrderBy(const Nodes& seq, size_t by, std::vector<NullsInsert>& inserts) {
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
    return i;
}

} // namespace

// The level is rebuilt once with every insertion, so any number of items takes linear time.
void RewriteNullOrdering(Nodes& seq) {
    for (Node& n : seq)
        if (n.group) RewriteNullOrdering(n.children);
    std::vector<NullsInsert> inserts;
    for (size_t i = 0; i + 1 < seq.size(); ++i)
        if (seq[i].IsWord("ORDER") && seq[i + 1].IsWord("BY")) i = ScanOrderBy(seq, i + 1, inserts) - 1;
    if (inserts.empty()) return;
    Nodes out;
    out.reserve(seq.size() + 2 * inserts.size());
    size_t next = 0;
    for (size_t i = 0; i <= seq.size(); ++i) {
        for (; next < inserts.size() && inserts[next].at == i; ++next) {
            out.push_back(Node::Word("NULLS"));
            out.push_back(Node::Word(inserts[next].descending ? "FIRST" : "LAST"));
        }
        if (i < seq.size()) out.push_back(std::move(seq[i]));
    }
    seq = std::move(out);
}

} // namespace oracle
