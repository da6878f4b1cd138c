/*
 * Works out, from the text of a query, which result columns need Oracle's name in place of the
 * engine's. The select list is split at its top-level commas, and each item becomes a computed
 * name, an empty string that keeps the engine's name, or "*". Because a star stands for an unknown
 * number of columns, items are matched to result columns only later, when the cursor knows its
 * column count and ColumnRenames::Set asks ColumnNames::Of for each one.
 */
#include "OracleColumnNames.h"

#include "SqlTree.h"
#include "StatementSplitter.h"
#include "TranslateFailure.h"
#include "rtl/StrUtils.h"
#include <algorithm>

namespace oracle {

namespace {

// Oracle keeps names of this many bytes.
constexpr size_t MaxNameBytes = 30;

// Only nodes of the top level are tested, so the FROM of EXTRACT(YEAR FROM d) or of a subquery,
// being inside a group, does not end the list.
bool EndsSelectList(const Node& n) {
    for (const char* word : {"FROM", "INTO", "UNION", "INTERSECT", "MINUS", "EXCEPT", "ORDER", "WHERE"})
        if (n.IsWord(word)) return true;
    return n.IsSymbol(";");
}

// Whether the item [from, to) ends in an alias ("expr alias", "expr AS alias").
bool HasAlias(const Nodes& seq, size_t from, size_t to) {
    if (to - from < 2 || !seq[to - 1].IsNamePart()) return false;
    const Node& before = seq[to - 2];
    if (before.IsWord("AS")) return true;
    // After a dot the last word is part of a name, and after an operator it is an operand; neither
    // is an alias.
    if (before.IsSymbol(".") || !EndsOperand(before)) return false;
    // In CASE WHEN a = 1 THEN b END the final END follows an operand and would otherwise pass for
    // an alias.
    if (seq[to - 1].IsWord("END")) // the END of a CASE
        for (size_t k = from; k < to; ++k)
            if (seq[k].IsWord("CASE")) return false;
    return true;
}

// A column or dotted name: the engines name it as Oracle does.
bool IsPlainColumn(const Nodes& seq, size_t from, size_t to) {
    return seq[from].IsNamePart() && ReadNameChain(seq, from).end == to;
}

// The item's text without blanks, in upper case but inside quoted names; cut at a character boundary.
std::string OracleName(const Nodes& seq, size_t from, size_t to) {
    // The rendered text is scanned with `quote` holding the open quote character, or 0. Blanks are
    // dropped only outside quotes, and string literals are upper-cased with the rest: nvl(a, 'x
    // y') gives NVL(A,'X Y').
    const std::string text = Render(seq, from, to);
    std::string name, plain; // `plain`: the part outside quoted names not yet in upper case
    char quote = 0;
    for (const char c : text) {
        if (quote == '"') {
            name += c;
            if (c == '"') quote = 0;
            continue;
        }
        if (quote == '\'' && c == '\'')
            quote = 0;
        else if (!quote && (c == '\'' || c == '"'))
            quote = c;
        else if (!quote && static_cast<unsigned char>(c) <= ' ')
            continue;
        // A quoted name opens here, so the text gathered so far is upper-cased and flushed; what
        // follows is copied as it stands.
        if (quote == '"') {
            name += AnsiUpperCase(plain) + c;
            plain.clear();
        } else {
            plain += c;
        }
    }
    name += AnsiUpperCase(plain);
    if (name.size() > MaxNameBytes) {
        size_t end = MaxNameBytes;
        // name[end] is the first byte cut off. While it continues a UTF-8 character the cut moves
        // back, so a two-byte character at bytes 29 and 30 is dropped whole and 29 bytes remain.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
    }
    return name;
}

} // namespace

bool ColumnNames::Empty() const {
    return std::all_of(items.begin(), items.end(),
                       [](const std::string& n) { return n.empty() || n == "*"; });
}

// With items A+1, *, B+1 and 5 columns, column 0 takes item 0, column 4 takes item 2, and columns
// 1 to 3 belong to the star. Without a star, a count that differs from the number of items leaves
// the engine's names.
std::string_view ColumnNames::Of(size_t i, size_t count) const {
    if (star == std::string::npos)
        return items.size() == count ? std::string_view(items[i]) : std::string_view();
    if (i < star) return items[i];
    const size_t after = items.size() - star - 1; // items after the star, the last columns
    // The first test also keeps count - after from wrapping below zero.
    if (after > count || i < count - after) return {};
    const size_t item = star + 1 + (i - (count - after));
    // With a second star the items behind the first cannot be placed, so only those before it are
    // named.
    const bool anotherStar = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(star) + 1, items.end(),
                                         [](const std::string& n) { return n == "*"; });
    return anotherStar ? std::string_view() : std::string_view(items[item]);
}

// Clearing first drops the names of an earlier query; the list stays empty when there is nothing
// to rename.
void ColumnRenames::Set(const ColumnNames& names, size_t count) {
    names_.clear();
    if (names.Empty()) return;
    for (size_t i = 0; i < count; ++i)
        names_.emplace_back(names.Of(i, count));
}

ColumnNames OracleColumnNames(std::string_view oracleSql) {
    ColumnNames names;
    try {
        const std::vector<SplitStatement> statements = SplitStatements(Tokenize(oracleSql));
        if (statements.size() != 1 || statements[0].block || statements[0].tokens.empty() ||
            !statements[0].tokens[0].IsWord("SELECT"))
            return names;
        const Nodes seq = BuildTree(statements[0].tokens);
        size_t from = 1;
        while (from < seq.size() &&
               (seq[from].IsWord("DISTINCT") || seq[from].IsWord("ALL") || seq[from].IsWord("UNIQUE")))
            ++from;
        int caseDepth = 0;
        // Runs one step past the last node, so that a list without FROM still closes its last
        // item.
        for (size_t i = from; i <= seq.size(); ++i) {
            const bool end = i == seq.size() || (caseDepth == 0 && EndsSelectList(seq[i]));
            if (!end && seq[i].IsWord("CASE")) ++caseDepth;
            if (!end && seq[i].IsWord("END") && caseDepth > 0) --caseDepth;
            if (!end && !(caseDepth == 0 && seq[i].IsSymbol(","))) continue;
            // An empty item means the list was misread, so no names are given rather than shifted
            // ones.
            if (i == from) return {};
            // Matches * and t.*, but not COUNT(*), whose star is inside a group.
            if (seq[i - 1].IsSymbol("*")) {
                if (names.star == std::string::npos) names.star = names.items.size();
                names.items.emplace_back("*");
            } else if (HasAlias(seq, from, i) || IsPlainColumn(seq, from, i)) {
                // The empty entry keeps later items at their positions.
                names.items.emplace_back();
            } else {
                names.items.push_back(OracleName(seq, from, i));
            }
            if (end) break;
            from = i + 1;
        }
    } catch (const TranslateFailure&) {
        // Names already gathered are discarded: an unreadable query keeps the engine's names and
        // raises no error here.
        return {};
    }
    return names;
}

} // namespace oracle
