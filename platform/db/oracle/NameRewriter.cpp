/*
 * Walks a statement's tree twice: one pass gathers the two-part names that begin with a schema,
 * the next rebuilds each level with names and a few keywords replaced. The gathering has to finish
 * first, because schema.table.column is accepted only when schema.table also occurs in the
 * statement, and a select list comes before its FROM. While a level is rebuilt, its output list
 * also serves as the look-behind: whether a name is a table, a call or a default depends on the
 * node emitted last.
 */
#include "NameRewriter.h"

#include "OracleDialect.h"
#include "Target.h"
#include "TranslateFailure.h"
#include <iterator>
#include <set>

namespace oracle {

namespace {

// One object serves one statement, since tables_ only grows. The dialect is held by reference and
// must outlive it.
class NameRewriter {
  public:
    NameRewriter(const OracleDialect& dialect, bool ddl) : dialect_(dialect), ddl_(ddl) {}

    void CollectTables(const Nodes& seq) {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].group) {
                CollectTables(seq[i].children);
                continue;
            }
            // A part after a dot belongs to a chain already judged from its first part, so it must
            // not start a chain of its own.
            if (!seq[i].IsNamePart() || (i > 0 && seq[i - 1].IsSymbol("."))) continue;
            const NameChain chain = ReadNameChain(seq, i);
            // Only two-part names count as evidence of a table; s.t.c alone does not make s.t
            // known.
            if (chain.parts.size() == 2 && dialect_.IsSchema(NormalizedPart(seq[i])))
                tables_.insert(chain.Dotted(seq, 2));
            i = chain.end - 1;
        }
    }

    // Rebuilds each level once, so a statement of many names rewrites in linear time.
    void Rewrite(Nodes& seq) {
        Nodes out;
        out.reserve(seq.size());
        for (size_t i = 0; i < seq.size(); ++i) {
            Node& n = seq[i];
            if (n.group) {
                // Each group gets an output list of its own, so the first node inside parentheses
                // sees no predecessor, not the word before the parenthesis.
                Rewrite(n.children);
                out.push_back(std::move(n));
            } else if (n.token.kind == TokenKind::String && n.token.text.empty()) {
                out.push_back(Node::Word("NULL")); // Oracle keeps no empty text
            } else if (n.IsSymbol("^=")) {
                out.push_back(Node::Symbol("<>"));
            } else if (n.IsWord("MINUS")) {
                out.push_back(Node::Word("EXCEPT"));
            } else if (n.IsWord("DELETE") && StartsStatement(out)) {
                out.push_back(std::move(n));
                // Only a DELETE that opens a statement gets FROM; in ON DELETE CASCADE the word
                // before it is ON, so it passes unchanged.
                if (i + 1 < seq.size() && !seq[i + 1].IsWord("FROM")) out.push_back(Node::Word("FROM"));
            } else if (n.IsNamePart() && !(!out.empty() && out.back().IsSymbol("."))) {
                // The index returned is the last node of the name. An argument group after it is
                // not consumed, so the loop reaches it next and rewrites the names inside.
                i = RewriteName(seq, i, out);
            } else {
                out.push_back(std::move(n));
            }
        }
        seq = std::move(out);
    }

  private:
    // `out` holds what precedes the node being rewritten.
    static bool StartsStatement(const Nodes& out) {
        return out.empty() || out.back().IsSymbol(";") || out.back().IsWord("BEGIN");
    }

    // Where "schema.name (" is a table followed by its column list, not a function call.
    bool NamesTableBefore(const Nodes& out) const {
        if (out.empty()) return false;
        const Node& prev = out.back();
        // EXISTS covers CREATE TABLE IF NOT EXISTS s.t (...). ON counts only in DDL: CREATE INDEX
        // i ON s.t (c) names a table, while a join's ON s.f(x) = 1 calls a function.
        return prev.IsWord("INTO") || prev.IsWord("TABLE") || prev.IsWord("REFERENCES") ||
               prev.IsWord("VIEW") || prev.IsWord("EXISTS") || (ddl_ && prev.IsWord("ON"));
    }

    // Puts `replacement` for nodes [from, to) into `out`; returns the index of the last node replaced.
    static size_t Replace(Nodes& out, size_t to, Nodes replacement) {
        std::move(replacement.begin(), replacement.end(), std::back_inserter(out));
        return to - 1;
    }

    // Keeps nodes [from, to) as they are.
    static size_t Keep(Nodes& seq, size_t from, size_t to, Nodes& out) {
        // The nodes are moved out of `seq`, so later steps must look back through `out`, not
        // through `seq`.
        std::move(seq.begin() + static_cast<long>(from), seq.begin() + static_cast<long>(to),
                  std::back_inserter(out));
        return to - 1;
    }

    // A call of the routine `dotted`: the name replaced, the argument group kept (and visited next)
    // or added.
    size_t Call(const Nodes& seq, size_t to, const std::string& dotted, Nodes& out) const {
        const bool hasArgs = to < seq.size() && seq[to].group;
        out.push_back(Node::Word(dialect_.GetTarget().RoutineName(dotted)));
        if (!hasArgs) out.push_back(Node::Group());
        return to - 1;
    }

    // Rewrites the name starting at `i` into `out`; returns the index of its last node.
    size_t RewriteName(Nodes& seq, size_t i, Nodes& out) {
        // The order of the cases matters: NEXTVAL is tested before routines, and routines before
        // the limit on parts, so a registered routine may have more than three. What remains is
        // told apart by its number of parts, its schema and a following parenthesis.
        const NameChain chain = ReadNameChain(seq, i);
        const size_t count = chain.parts.size();
        const std::string dotted = chain.Dotted(seq, count);
        const bool hasArgs = chain.end < seq.size() && seq[chain.end].group;
        const bool schemaFirst = count >= 2 && dialect_.IsSchema(NormalizedPart(seq[i]));

        if (count == 1) {
            if (seq[i].IsWord("SYSDATE") && !hasArgs) {
                Nodes call{Node::Word("SYSDATE"), Node::Group()};
                // After DEFAULT the call is put in parentheses: DEFAULT SYSDATE becomes DEFAULT
                // (SYSDATE()).
                if (!out.empty() && out.back().IsWord("DEFAULT")) call = {Node::Group(std::move(call))};
                return Replace(out, i + 1, std::move(call));
            }
            if (seq[i].token.kind == TokenKind::Word && dialect_.IsRoutine(dotted))
                return Call(seq, i + 1, dotted, out);
            return Keep(seq, i, i + 1, out);
        }
        if (seq[chain.parts.back()].IsWord("NEXTVAL")) {
            if (count > 3) throw TranslateFailure("invalid sequence name " + dotted);
            // Dropping the last part leaves the sequence: s.q.NEXTVAL passes s.q, and q.NEXTVAL
            // passes q.
            return Replace(out, chain.end, dialect_.GetTarget().NextValue(chain.Dotted(seq, count - 1)));
        }
        if (dialect_.IsRoutine(dotted)) return Call(seq, chain.end, dotted, out);
        if (count > 3) throw TranslateFailure("name with too many parts: " + dotted);
        if (count == 3) {
            // Three parts with a parenthesis can only be a call, such as
            // schema.package.function(x), so it need not be registered.
            if (hasArgs) return Call(seq, chain.end, dotted, out);
            const std::string table = chain.Dotted(seq, 2);
            // Without parentheses the name must be a column of a table found by the first pass.
            // SELECT s.t.c FROM s.t passes; s.q.CURRVAL is refused here, not handed to the engine
            // as a column.
            if (!schemaFirst || !tables_.count(table))
                throw TranslateFailure("unknown routine or sequence " + dotted);
            Nodes column = dialect_.GetTarget().ObjectName(table); // schema.table.column
            column.push_back(Node::Symbol("."));
            column.push_back(seq[chain.parts[2]]);
            return Replace(out, chain.end, std::move(column));
        }
        if (!schemaFirst) return Keep(seq, i, chain.end, out); // alias.column
        // s.f(x) becomes a call, but in INSERT INTO s.t (a, b) the group is a column list, so the
        // name falls through to the object name.
        if (hasArgs && !NamesTableBefore(out)) return Call(seq, chain.end, dotted, out);
        return Replace(out, chain.end, dialect_.GetTarget().ObjectName(dotted));
    }

    const OracleDialect& dialect_;
    bool ddl_;
    std::set<std::string> tables_; // schema.table names the statement mentions
};

} // namespace

void RewriteNames(Nodes& seq, const OracleDialect& dialect, bool ddl) {
    NameRewriter rewriter(dialect, ddl);
    rewriter.CollectTables(seq);
    rewriter.Rewrite(seq);
}

} // namespace oracle
