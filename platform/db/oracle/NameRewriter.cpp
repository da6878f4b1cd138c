#include "NameRewriter.h"

#include "OracleDialect.h"
#include "TranslateFailure.h"
#include <set>

namespace oracle {

namespace {

class NameRewriter {
  public:
    NameRewriter(const OracleDialect& dialect, bool ddl) : dialect_(dialect), ddl_(ddl) {}

    void CollectTables(const Nodes& seq) {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].group) {
                CollectTables(seq[i].children);
                continue;
            }
            if (!seq[i].IsNamePart() || (i > 0 && seq[i - 1].IsSymbol("."))) continue;
            const NameChain chain = ReadNameChain(seq, i);
            if (chain.parts.size() == 2 && dialect_.IsSchema(NormalizedPart(seq[i])))
                tables_.insert(chain.Dotted(seq, 2));
            i = chain.end - 1;
        }
    }

    void Rewrite(Nodes& seq) {
        for (size_t i = 0; i < seq.size(); ++i) {
            Node& n = seq[i];
            if (n.group) {
                Rewrite(n.children);
            } else if (n.token.kind == TokenKind::String && n.token.text.empty()) {
                n = Node::Word("NULL"); // Oracle keeps no empty text
            } else if (n.IsSymbol("^=")) {
                n = Node::Symbol("<>");
            } else if (n.IsWord("MINUS")) {
                n = Node::Word("EXCEPT");
            } else if (n.IsWord("DELETE") && StartsStatement(seq, i)) {
                if (i + 1 < seq.size() && !seq[i + 1].IsWord("FROM"))
                    seq.insert(seq.begin() + static_cast<long>(i) + 1, Node::Word("FROM"));
            } else if (n.IsNamePart() && !(i > 0 && seq[i - 1].IsSymbol("."))) {
                i = RewriteName(seq, i);
            }
        }
    }

  private:
    static bool StartsStatement(const Nodes& seq, size_t i) {
        return i == 0 || seq[i - 1].IsSymbol(";") || seq[i - 1].IsWord("BEGIN");
    }

    // Where "schema.name (" is a table followed by its column list, not a function call.
    bool NamesTableBefore(const Nodes& seq, size_t i) const {
        if (i == 0) return false;
        const Node& prev = seq[i - 1];
        return prev.IsWord("INTO") || prev.IsWord("TABLE") || prev.IsWord("REFERENCES") ||
               prev.IsWord("VIEW") || prev.IsWord("EXISTS") || (ddl_ && prev.IsWord("ON"));
    }

    // Replaces nodes [from, to) with `replacement`; returns the index of its last node.
    static size_t Replace(Nodes& seq, size_t from, size_t to, Nodes replacement) {
        seq.erase(seq.begin() + static_cast<long>(from), seq.begin() + static_cast<long>(to));
        const size_t count = replacement.size();
        seq.insert(seq.begin() + static_cast<long>(from), replacement.begin(), replacement.end());
        return from + count - 1;
    }

    static Node QuotedName(const std::string& name) {
        return Node{Token{TokenKind::QuotedIdent, name}, {}, false};
    }

    // A call of `function`: the name replaced, the argument group kept (and visited next) or added.
    static size_t Call(Nodes& seq, size_t from, size_t to, const std::string& function) {
        const bool hasArgs = to < seq.size() && seq[to].group;
        Nodes call{Node::Word(function)};
        if (!hasArgs) call.push_back(Node::Group());
        return Replace(seq, from, to, std::move(call));
    }

    size_t RewriteName(Nodes& seq, size_t i) {
        const NameChain chain = ReadNameChain(seq, i);
        const size_t count = chain.parts.size();
        const std::string dotted = chain.Dotted(seq, count);
        const bool hasArgs = chain.end < seq.size() && seq[chain.end].group;
        const bool schemaFirst = count >= 2 && dialect_.IsSchema(NormalizedPart(seq[i]));

        if (count == 1) {
            if (seq[i].IsWord("SYSDATE") && !hasArgs) {
                Nodes call{Node::Word("SYSDATE"), Node::Group()};
                if (i > 0 && seq[i - 1].IsWord("DEFAULT")) call = {Node::Group(std::move(call))};
                return Replace(seq, i, i + 1, std::move(call));
            }
            if (seq[i].token.kind == TokenKind::Word && dialect_.IsRoutine(dotted))
                return Call(seq, i, i + 1, RoutineFunctionName(dotted));
            return i;
        }
        if (seq[chain.parts.back()].IsWord("NEXTVAL")) {
            if (count > 3) throw TranslateFailure("invalid sequence name " + dotted);
            Nodes args{Node{Token{TokenKind::String, chain.Dotted(seq, count - 1)}, {}, false}};
            return Replace(seq, i, chain.end, {Node::Word("NEXTVAL"), Node::Group(std::move(args))});
        }
        if (dialect_.IsRoutine(dotted)) return Call(seq, i, chain.end, RoutineFunctionName(dotted));
        if (count > 3) throw TranslateFailure("name with too many parts: " + dotted);
        if (count == 3) {
            if (hasArgs) return Call(seq, i, chain.end, RoutineFunctionName(dotted));
            const std::string table = chain.Dotted(seq, 2);
            if (!schemaFirst || !tables_.count(table))
                throw TranslateFailure("unknown routine or sequence " + dotted);
            return Replace(
                seq, i, chain.end,
                {QuotedName(table), Node::Symbol("."), seq[chain.parts[2]]}); // schema.table.column
        }
        if (!schemaFirst) return chain.end - 1; // alias.column
        if (hasArgs && !NamesTableBefore(seq, i)) return Call(seq, i, chain.end, RoutineFunctionName(dotted));
        return Replace(seq, i, chain.end, {QuotedName(dotted)});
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
