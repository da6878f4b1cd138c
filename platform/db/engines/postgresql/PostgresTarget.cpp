#include "PostgresTarget.h"

#include "db/oracle/TranslateFailure.h"
#include "rtl/StrUtils.h"
#include <algorithm>

namespace oracle {

namespace {

std::vector<std::string> SplitDotted(const std::string& dotted) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = dotted.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(dotted.substr(start, dot - start));
    parts.push_back(dotted.substr(start));
    return parts;
}

bool IsNamePartAt(const Nodes& seq, size_t i) {
    return (i > 0 && seq[i - 1].IsSymbol(".")) || (i + 1 < seq.size() && seq[i + 1].IsSymbol("."));
}

// Oracle's column types in CREATE and ALTER, as the server names them.
void RewriteTypes(Nodes& seq) {
    static const std::pair<const char*, const char*> types[] = {
        {"NUMBER", "NUMERIC"}, {"VARCHAR2", "VARCHAR"}, {"NVARCHAR2", "VARCHAR"}, {"CLOB", "TEXT"},
        {"LONG", "TEXT"},      {"BLOB", "BYTEA"},       {"RAW", "BYTEA"}};
    for (size_t i = 0; i < seq.size(); ++i) {
        Node& n = seq[i];
        if (n.group) {
            RewriteTypes(n.children);
            continue;
        }
        if (n.token.kind != TokenKind::Word || IsNamePartAt(seq, i)) continue;
        for (const auto& [oracleType, serverType] : types)
            if (n.IsWord(oracleType)) {
                n = Node::Word(serverType);
                // VARCHAR2(n CHAR | BYTE): the server counts characters.
                if (i + 1 < seq.size() && seq[i + 1].group) {
                    Nodes& size = seq[i + 1].children;
                    if (size.size() == 2 && (size[1].IsWord("CHAR") || size[1].IsWord("BYTE")))
                        size.pop_back();
                }
                break;
            }
    }
}

// The arguments of a call, split at its top-level commas.
std::vector<Nodes> Arguments(Nodes& children) {
    std::vector<Nodes> args(1);
    for (Node& n : children) {
        if (n.IsSymbol(","))
            args.emplace_back();
        else
            args.back().push_back(std::move(n));
    }
    return args;
}

// NVL(a, b) -> COALESCE(a, b); NVL2(a, b, c) -> (CASE WHEN (a) IS NOT NULL THEN (b) ELSE (c) END):
// the server then finds one type for the operands, as Oracle does, where orafce's NVL would ask
// for the same type on both sides.
Node Nvl(std::vector<Nodes> args, bool two) {
    if (args.size() != (two ? 3u : 2u))
        throw TranslateFailure(two ? "NVL2 needs three arguments" : "NVL needs two arguments");
    if (!two) {
        Nodes call{Node::Word("COALESCE"), Node::Group(std::move(args[0]))};
        call[1].children.push_back(Node::Symbol(","));
        for (Node& n : args[1])
            call[1].children.push_back(std::move(n));
        return Node::Group(std::move(call));
    }
    Nodes whole{Node::Word("CASE"),
                Node::Word("WHEN"),
                Node::Group(std::move(args[0])),
                Node::Word("IS"),
                Node::Word("NOT"),
                Node::Word("NULL"),
                Node::Word("THEN"),
                Node::Group(std::move(args[1])),
                Node::Word("ELSE"),
                Node::Group(std::move(args[2])),
                Node::Word("END")};
    return Node::Group(std::move(whole));
}

// DECODE(e, s1, r1, ..., [default]) -> (CASE WHEN (e) IS NOT DISTINCT FROM (s1) THEN (r1) ... END):
// NULL matches NULL, as in Oracle, and the operands may be of any types the server compares. NVL
// and NVL2 as above.
void RewriteCalls(Nodes& seq) {
    Nodes out;
    out.reserve(seq.size());
    for (size_t i = 0; i < seq.size(); ++i) {
        Node& n = seq[i];
        if (n.group) RewriteCalls(n.children);
        const bool call = !IsNamePartAt(seq, i) && i + 1 < seq.size() && seq[i + 1].group;
        if (call && (n.IsWord("NVL") || n.IsWord("NVL2"))) {
            const bool two = n.IsWord("NVL2");
            Node& group = seq[++i];
            RewriteCalls(group.children);
            out.push_back(Nvl(Arguments(group.children), two));
            continue;
        }
        if (!call || !n.IsWord("DECODE")) {
            out.push_back(std::move(n));
            continue;
        }
        Node& group = seq[++i];
        RewriteCalls(group.children);
        std::vector<Nodes> args = Arguments(group.children);
        if (args.size() < 3) throw TranslateFailure("DECODE needs at least three arguments");
        Nodes whole{Node::Word("CASE")};
        size_t k = 1;
        for (; k + 1 < args.size(); k += 2) {
            whole.push_back(Node::Word("WHEN"));
            whole.push_back(Node::Group(args[0]));
            for (const char* word : {"IS", "NOT", "DISTINCT", "FROM"})
                whole.push_back(Node::Word(word));
            whole.push_back(Node::Group(std::move(args[k])));
            whole.push_back(Node::Word("THEN"));
            whole.push_back(Node::Group(std::move(args[k + 1])));
        }
        if (k < args.size()) {
            whole.push_back(Node::Word("ELSE"));
            whole.push_back(Node::Group(std::move(args[k])));
        }
        whole.push_back(Node::Word("END"));
        out.push_back(Node::Group(std::move(whole)));
    }
    seq = std::move(out);
}

// Oracle takes an unquoted name in upper case, the server in lower case: a quoted name without
// lower-case letters is the unquoted one to Oracle ("DESCRICAO" is DESCRICAO), and so is written in
// lower case for the server. A quoted name with lower-case letters stays as it is.
void FoldQuotedNames(Nodes& seq) {
    for (Node& n : seq) {
        if (n.group) {
            FoldQuotedNames(n.children);
            continue;
        }
        std::string& name = n.token.text;
        if (n.token.kind != TokenKind::QuotedIdent ||
            std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// Whether `n`, after a subquery in FROM, is its name (or AS before it) rather than what follows.
bool NamesSubquery(const Node& n) {
    if (n.group) return false;
    if (n.token.kind == TokenKind::QuotedIdent || n.IsWord("AS")) return true;
    for (const char* word : {"CONNECT", "START", "FETCH", "FOR", "NATURAL", "WINDOW"})
        if (n.IsWord(word)) return false;
    return n.token.kind == TokenKind::Word && !IsClauseKeyword(n);
}

// The server wants a name for every subquery in FROM, Oracle none: one is given where it is missing.
void NameSubqueries(Nodes& seq, int& count) {
    bool inFrom = false;
    for (size_t i = 0; i < seq.size(); ++i) {
        Node& n = seq[i];
        if (!n.group) {
            if (n.IsWord("FROM")) inFrom = true;
            for (const char* word :
                 {"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS", "EXCEPT", "CONNECT",
                  "START", "FETCH", "FOR", "LIMIT", "OFFSET", "WINDOW", "SET"})
                if (n.IsWord(word)) inFrom = false;
            continue;
        }
        NameSubqueries(n.children, count);
        const bool listed =
            i > 0 && (seq[i - 1].IsWord("FROM") || seq[i - 1].IsSymbol(",") || seq[i - 1].IsWord("JOIN"));
        if (inFrom && listed && IsSubquery(n) && !(i + 1 < seq.size() && NamesSubquery(seq[i + 1]))) {
            seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       Node::Word("KARVO_SUBCONSULTA_" + std::to_string(++count)));
            ++i;
        }
    }
}

// CREATE [UNIQUE] INDEX schema.name ON ...: the server makes an index in its table's schema and
// takes its name without one.
void UnqualifyIndexName(Nodes& tree) {
    size_t i = 1;
    if (i < tree.size() && tree[i].IsWord("UNIQUE")) ++i;
    if (!tree[0].IsWord("CREATE") || i + 1 >= tree.size() || !tree[i].IsWord("INDEX")) return;
    const NameChain name = ReadNameChain(tree, i + 1);
    if (name.parts.size() < 2) return;
    tree.erase(tree.begin() + static_cast<std::ptrdiff_t>(i) + 1,
               tree.begin() + static_cast<std::ptrdiff_t>(name.parts.back()));
}

// UPDATE DUAL ...: the update of DUAL's one row, kept in a table of the support schema.
void UpdateDualRow(Nodes& tree) {
    if (tree.size() > 2 && tree[0].IsWord("UPDATE") && tree[1].IsWord("DUAL") && !tree[2].IsSymbol("."))
        tree[1] = Node::Word("KARVO_ORA.DUAL_ROW");
}

class Postgres final : public Target {
  public:
    const char* EngineDescription() const override { return "the PostgreSQL database"; }

    Nodes ObjectName(const std::string& dotted) const override {
        Nodes name;
        for (const std::string& part : SplitDotted(dotted)) {
            if (!name.empty()) name.push_back(Node::Symbol("."));
            name.push_back(Node::Word(part));
        }
        return name;
    }

    std::string RoutineName(const std::string& dotted) const override {
        const std::vector<std::string> parts = SplitDotted(UpperCase(dotted));
        if (parts.size() == 3) return parts[0] + "__" + parts[1] + "." + parts[2];
        return UpperCase(dotted);
    }

    CallForm OperatorCall(OracleOperator op) const override {
        switch (op) {
        case OracleOperator::Concat:
            // Each operand as text through ORA_TEXT: a parameter's type is then known to the server,
            // as it is not from CONCAT's "any" arguments; a number without the trailing zeros of its
            // scale, as Oracle writes it (5 and 3.5, not 5.00 and 3.50).
            return {"NULLIF(CONCAT(ORA_TEXT(", "), ORA_TEXT(", ")), '')"};
        case OracleOperator::Add:
            return {"(", " + ", ")"};
        case OracleOperator::Subtract:
            return {"(", " - ", ")"};
        case OracleOperator::Divide:
            break;
        }
        return {"ORA_DIV(", ", ", ")"};
    }

    void CreateSequence(const SequenceDefinition& s, std::vector<std::string>& out) const override {
        std::string sql = "CREATE SEQUENCE " + s.name + " INCREMENT BY " + std::to_string(s.increment);
        sql += s.minValue ? " MINVALUE " + std::to_string(*s.minValue) : " NO MINVALUE";
        sql += s.maxValue ? " MAXVALUE " + std::to_string(*s.maxValue) : " NO MAXVALUE";
        out.push_back(sql + " START WITH " + std::to_string(s.start) + " NO CYCLE");
    }

    std::string DropSequence(const std::string& name) const override { return "DROP SEQUENCE " + name; }

    // Not a comma: a JOIN binds tighter, so the ON of a LEFT JOIN after it could not name the tables
    // before the comma. The planner still orders CROSS JOINs freely (up to join_collapse_limit).
    Nodes InnerJoin() const override { return {Node::Word("CROSS"), Node::Word("JOIN")}; }

    bool HasCreateOrReplace() const override { return true; }

    void PrecisionChecks(const std::string&, const ColumnLimits&, const std::string&,
                         std::vector<std::string>&) const override {} // NUMERIC(p, s) checks itself

    void Adjust(Nodes& tree, bool ddl) const override {
        if (ddl) {
            RewriteTypes(tree);
            UnqualifyIndexName(tree);
        }
        UpdateDualRow(tree);
        RewriteCalls(tree);
        FoldQuotedNames(tree);
        int subqueries = 0;
        NameSubqueries(tree, subqueries);
    }
};

} // namespace

const Target& PostgresTarget() {
    static const Postgres target;
    return target;
}

namespace {

// "IF the operator is missing THEN create it": operators have no CREATE OR REPLACE.
std::string OperatorIfMissing(const char* symbol, const std::string& left, const std::string& right,
                              const std::string& function) {
    const std::string signature = std::string("karvo_ora.") + symbol + "(" + left + "," + right + ")";
    return "IF to_regoperator('" + signature + "') IS NULL THEN CREATE OPERATOR KARVO_ORA." + symbol +
           " (LEFTARG = " + left + ", RIGHTARG = " + right + ", FUNCTION = KARVO_ORA." + function +
           "); END IF; ";
}

// Days added to or taken from a date, for each type a number of days may have, giving a date again;
// a date minus a date in days. Earlier on the search path with the same argument types, these win
// over orafce's (which give a timestamp that a later subtraction would turn into an interval).
std::vector<std::string> DayArithmetic() {
    std::vector<std::string> out;
    std::string operators;
    const std::string date = "oracle.date";
    for (const char* type : {"numeric", "integer", "bigint"}) {
        const std::string t = type;
        struct Function {
            std::string name, args;
            const char* symbol;
            std::string left, right;
        };
        for (const Function& f :
             {Function{"ORA_ADD_DAYS_" + t, "d oracle.date, days " + t, "+", date, t},
              Function{"ORA_DAYS_ADD_" + t, "days " + t + ", d oracle.date", "+", t, date},
              Function{"ORA_SUB_DAYS_" + t, "d oracle.date, days " + t, "-", date, t}}) {
            out.push_back(
                "CREATE OR REPLACE FUNCTION KARVO_ORA." + f.name + "(" + f.args +
                ") RETURNS oracle.date LANGUAGE sql IMMUTABLE AS $$ SELECT (d OPERATOR(pg_catalog." +
                f.symbol + ") (days OPERATOR(pg_catalog.*) INTERVAL '1 day'))::oracle.date $$");
            operators += OperatorIfMissing(f.symbol, f.left, f.right, f.name);
        }
    }
    out.push_back(
        "CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_DAYS_BETWEEN(a oracle.date, b oracle.date) RETURNS "
        "NUMERIC LANGUAGE sql IMMUTABLE AS $$ SELECT (EXTRACT(EPOCH FROM a::TIMESTAMP "
        "OPERATOR(pg_catalog.-) b::TIMESTAMP) / 86400)::NUMERIC $$");
    operators += OperatorIfMissing("-", date, date, "ORA_DAYS_BETWEEN");
    out.push_back("DO $$ BEGIN " + operators + "END $$");
    return out;
}

} // namespace

std::vector<std::string> PostgresSupportSql() {
    std::vector<std::string> out = {
        "CREATE EXTENSION IF NOT EXISTS orafce",
        "CREATE SCHEMA IF NOT EXISTS KARVO_ORA",
        "CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_DIV(a NUMERIC, b NUMERIC) RETURNS NUMERIC "
        "LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN "
        "IF b = 0 THEN RAISE EXCEPTION 'ORA-01476: divisor is equal to zero'; END IF; "
        "RETURN a / b; END $$",
        // One function per kind of operand, so that the server picks it without a cast: a text
        // or an untyped parameter takes the text's, other types the general one.
        "CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_TEXT(v NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
        "$$ SELECT pg_catalog.trim_scale(v)::TEXT $$",
        "CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_TEXT(v TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
        "$$ SELECT v $$",
    };
    out.push_back(
        "CREATE OR REPLACE FUNCTION KARVO_ORA.HEXTORAW(v TEXT) RETURNS BYTEA LANGUAGE sql IMMUTABLE AS "
        "$$ SELECT pg_catalog.decode(v, 'hex') $$");
    // A CHAR(n) value keeps its blanks, as Oracle's does (the server's cast to text drops them).
    out.push_back(
        "CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_TEXT(v BPCHAR) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
        "$$ SELECT pg_catalog.format('%s', v) $$");
    // DUAL's one row, which "UPDATE DUAL" touches (the extension's DUAL is a view of no table).
    out.push_back("CREATE TABLE IF NOT EXISTS KARVO_ORA.DUAL_ROW (DUMMY VARCHAR(1) NOT NULL)");
    out.push_back("INSERT INTO KARVO_ORA.DUAL_ROW (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM "
                  "KARVO_ORA.DUAL_ROW)");
    out.push_back("GRANT SELECT, UPDATE ON KARVO_ORA.DUAL_ROW TO PUBLIC");
    for (const char* type : {"BIGINT", "INTEGER", "DOUBLE PRECISION", "ANYELEMENT"})
        out.push_back(std::string("CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_TEXT(v ") + type +
                      ") RETURNS TEXT LANGUAGE sql STABLE AS $$ SELECT v::TEXT $$");
    for (std::string& statement : DayArithmetic())
        out.push_back(std::move(statement));
    out.push_back("GRANT USAGE ON SCHEMA KARVO_ORA TO PUBLIC");
    return out;
}

const char* PostgresSearchPath() {
    return "\"$user\", public, karvo_ora, oracle, pg_catalog";
}

} // namespace oracle
