/*
 * Translates one split statement into the target's statements, appended to `out` in the order they
 * must run. Translate picks the path from the first words: blocks, SET ROLE, sequences and CREATE
 * OR REPLACE have their own functions, and the rest goes through RewriteTree and Render. Block
 * statements and the parts of a CREATE OR REPLACE come back through Rewrite, so they get the same
 * passes. What differs between engines is asked of the dialect's Target. Unsupported forms raise
 * TranslateFailure.
 */
#include "StatementTranslator.h"

#include "NameRewriter.h"
#include "OperatorRewriter.h"
#include "OracleDialect.h"
#include "OrderByRewriter.h"
#include "OuterJoinRewriter.h"
#include "SqlTree.h"
#include "Target.h"
#include "TranslateFailure.h"
#include "rtl/Conversions.h"
#include "rtl/StrUtils.h"
#include <optional>

namespace oracle {

namespace {

using Tokens = std::vector<Token>;

// The words at `i` are `words`.
bool WordsAt(const Tokens& t, size_t i, std::initializer_list<const char*> words) {
    // `i` is a copy, so the caller's position stays where it is and must be moved by hand after a
    // match. Running out of tokens counts as no match.
    for (const char* w : words)
        if (i >= t.size() || !t[i++].IsWord(w)) return false;
    return true;
}

std::string Normalized(const Token& t) {
    return t.kind == TokenKind::Word ? AnsiUpperCase(t.text) : t.text;
}

// A dotted name starting at `i`; `i` moves past it.
std::string ReadDottedName(const Tokens& t, size_t& i) {
    // Moves `i` only past complete parts: hr."Emp" gives HR.Emp, and a dot with no name after it
    // is left for the caller to judge.
    if (i >= t.size() || !t[i].IsNamePart()) throw TranslateFailure("name expected");
    std::string name = Normalized(t[i++]);
    while (i + 1 < t.size() && t[i].IsSymbol(".") && t[i + 1].IsNamePart()) {
        name += "." + Normalized(t[i + 1]);
        i += 2;
    }
    return name;
}

std::string SetRole(const Tokens& t, const Target& target) {
    const SetRoleParts parts = ReadSetRole(t);
    return target.SetRole(parts.role, parts.password);
}

// A password is only taken by SET ROLE; any other statement carrying one is refused unquoted, so
// the engine never names the password in an error or a column.
void RefuseOtherPasswords(const Tokens& t) {
    // These two words alone exempt the statement; ReadSetRole then checks the rest of its form.
    if (WordsAt(t, 0, {"SET", "ROLE"})) return;
    for (const Token& token : t)
        if (token.IsWord("IDENTIFIED"))
            throw TranslateFailure("IDENTIFIED is only supported in SET ROLE role IDENTIFIED BY password",
                                   true);
}

int64_t ReadInteger(const Tokens& t, size_t& i) {
    bool negative = false;
    // The sign is a token of its own: for "- 5" the minus sets `negative`, 5 is read as the value,
    // and the result is -5.
    if (i < t.size() && (t[i].IsSymbol("-") || t[i].IsSymbol("+"))) negative = t[i++].IsSymbol("-");
    int64_t value = 0;
    if (i >= t.size() || t[i].kind != TokenKind::Number || !TryStrToInt64(t[i].text, value))
        throw TranslateFailure("integer expected in CREATE SEQUENCE");
    ++i;
    return negative ? -value : value;
}

void CreateSequence(const Tokens& t, const Target& target, std::vector<std::string>& out) {
    // The name follows CREATE and SEQUENCE, tokens 0 and 1, which the caller has matched.
    size_t i = 2;
    SequenceDefinition sequence;
    sequence.name = ReadDottedName(t, i);
    int64_t& increment = sequence.increment;
    // Kept apart from the definition until all options are read, since its default depends on the
    // increment and limits, which may come in any order.
    std::optional<int64_t> start;
    std::optional<int64_t>&minValue = sequence.minValue, &maxValue = sequence.maxValue;
    while (i < t.size()) {
        if (WordsAt(t, i, {"START", "WITH"})) {
            i += 2;
            start = ReadInteger(t, i);
        } else if (WordsAt(t, i, {"INCREMENT", "BY"})) {
            i += 2;
            increment = ReadInteger(t, i);
        } else if (t[i].IsWord("MINVALUE")) {
            // ++i steps over the keyword before the call, and ReadInteger then moves the same `i`
            // past the number.
            minValue = ReadInteger(t, ++i);
        } else if (t[i].IsWord("MAXVALUE")) {
            maxValue = ReadInteger(t, ++i);
        } else if (t[i].IsWord("CACHE")) {
            // The number must be there and be an integer, but it is not kept in the definition.
            ReadInteger(t, ++i);
        } else if (t[i].IsWord("NOCACHE") || t[i].IsWord("NOCYCLE") || t[i].IsWord("ORDER") ||
                   t[i].IsWord("NOORDER") || t[i].IsWord("NOMINVALUE") || t[i].IsWord("NOMAXVALUE")) {
            // Accepted without any effect on the definition. CYCLE is not in this list, so it ends
            // in the failure below.
            ++i;
        } else {
            throw TranslateFailure("unsupported CREATE SEQUENCE option " + t[i].text);
        }
    }
    // Zero has to be ruled out before the sign of the increment chooses the default start.
    if (increment == 0) throw TranslateFailure("ORA-04002: INCREMENT must be a non-zero integer");
    if (minValue && maxValue && *minValue >= *maxValue)
        throw TranslateFailure("ORA-04004: MINVALUE must be less than MAXVALUE");
    // An ascending sequence starts at its minimum or 1, a descending one at its maximum or -1:
    // INCREMENT BY -1 MAXVALUE 100 starts at 100. The checks below come after this, so a default
    // start has to fit the limits too.
    if (!start) start = increment > 0 ? minValue.value_or(1) : maxValue.value_or(-1);
    if (maxValue && *start > *maxValue)
        throw TranslateFailure("ORA-04008: START WITH cannot be more than MAXVALUE");
    if (minValue && *start < *minValue)
        throw TranslateFailure("ORA-04006: START WITH cannot be less than MINVALUE");
    sequence.start = *start;
    target.CreateSequence(sequence, out);
}

std::string DropSequence(const Tokens& t, const Target& target) {
    size_t i = 2;
    const std::string name = ReadDottedName(t, i);
    // Any token after the name, such as an option, makes the statement malformed and is not
    // silently dropped.
    if (i != t.size()) throw TranslateFailure("malformed DROP SEQUENCE statement");
    return target.DropSequence(name);
}

} // namespace

// Failures never show the statement: it holds the password.
SetRoleParts ReadSetRole(const std::vector<Token>& t) {
    const auto fail = [] { throw TranslateFailure("malformed SET ROLE statement", true); };
    // The size is tested first, so the three tokens can be read; `fail` throws, so the code below
    // may rely on them.
    if (t.size() < 3 || !t[0].IsWord("SET") || !t[1].IsWord("ROLE") || !t[2].IsNamePart()) fail();
    if (t.size() == 3) return {Normalized(t[2]), std::nullopt};
    // Six tokens are the only other valid length: SET ROLE r IDENTIFIED BY p. The role is
    // normalized, but an unquoted password keeps its case.
    if (t.size() != 6 || !t[3].IsWord("IDENTIFIED") || !t[4].IsWord("BY") ||
        !(t[5].IsNamePart() || t[5].kind == TokenKind::String))
        fail();
    return {Normalized(t[2]), t[5].text}; // the password exactly as written
}

void StatementTranslator::Translate(const SplitStatement& statement, std::vector<std::string>& out) const {
    const Tokens& t = statement.tokens;
    // Comes before every other step, so no later failure can be raised first for a statement that
    // carries a password. It covers block bodies too.
    RefuseOtherPasswords(t);
    if (statement.block) return TranslateBlock(t, out);
    if (t.empty()) return;
    const Target& target = dialect_.GetTarget();
    if (WordsAt(t, 0, {"SET", "ROLE"})) return out.push_back(SetRole(t, target));
    if (WordsAt(t, 0, {"CREATE", "SEQUENCE"})) return CreateSequence(t, target, out);
    if (WordsAt(t, 0, {"DROP", "SEQUENCE"})) return out.push_back(DropSequence(t, target));
    // Must be caught ahead of the general path, which would send OR REPLACE on to engines that do
    // not have it.
    if (WordsAt(t, 0, {"CREATE", "OR", "REPLACE"})) return CreateOrReplace(t, out);
    const Nodes tree = RewriteTree(t);
    out.push_back(Render(tree));
    // Appended after the statement itself, because the table or column has to exist before checks
    // are put on it.
    AddPrecisionTriggers(tree, out);
}

std::string StatementTranslator::Rewrite(const Tokens& tokens) const {
    return Render(RewriteTree(tokens));
}

Nodes StatementTranslator::RewriteTree(const Tokens& tokens) const {
    // Taken from the first word alone and handed to the passes that treat definitions differently;
    // an empty list counts as no definition.
    const bool ddl = !tokens.empty() &&
                     (tokens[0].IsWord("CREATE") || tokens[0].IsWord("ALTER") || tokens[0].IsWord("DROP"));
    Nodes tree = BuildTree(tokens);
    RewriteOuterJoins(tree, dialect_.GetTarget());
    // Has to follow the outer join pass, or it would meet markers that pass has yet to handle.
    RejectStrayOuterJoins(tree);
    RewriteNames(tree, dialect_, ddl);
    RewriteNullOrdering(tree);
    dialect_.GetTarget().Adjust(tree, ddl);
    RewriteOperators(tree, dialect_.GetTarget()); // last: it turns whole expressions into text
    return tree;
}

namespace {

// The limits of the column an item of CREATE TABLE (or ALTER TABLE ADD) declares, added to `limits`.
void AddColumnLimits(const Nodes& item, ColumnLimits& limits) {
    // A limited column is a name, a type and a group, as in PRICE NUMBER(10, 2). A column such as
    // D DATE has no group in third place and adds nothing.
    if (item.size() < 3 || !item[0].IsNamePart() || !item[1].IsNamePart() || !item[2].group) return;
    // PRIMARY KEY (ID) has the same shape as a column, so the first word must tell them apart. A
    // column quoted as "CHECK" is no word and still counts.
    for (const char* constraint : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (item[0].IsWord(constraint)) return;
    // Nodes 1 and 2 give the type as text, for example "NUMBER(10, 2)".
    const std::string name = NormalizedPart(item[0]), type = Render(item, 1, 3);
    // Each call may return nothing, and then no limit of that kind is added.
    if (auto number = DeclaredPrecision(name, type)) limits.numbers.push_back(std::move(*number));
    if (auto text = DeclaredLength(name, type)) limits.texts.push_back(std::move(*text));
}

} // namespace

// CREATE TABLE t (...) and ALTER TABLE t ADD [COLUMN] c NUMBER(p, s): the table's precision checks.
void StatementTranslator::AddPrecisionTriggers(const Nodes& tree, std::vector<std::string>& out) const {
    const bool create = tree.size() > 3 && tree[0].IsWord("CREATE") && tree[1].IsWord("TABLE");
    const bool alter = tree.size() > 4 && tree[0].IsWord("ALTER") && tree[1].IsWord("TABLE");
    if (!create && !alter) return;
    size_t k = 2;
    // Steps over IF NOT EXISTS, so `k` is the table name in both forms: index 2, or 5 with those
    // words.
    if (create && k + 2 < tree.size() && tree[k].IsWord("IF") && tree[k + 1].IsWord("NOT")) k += 3;
    // A name still followed by a dot here gets no checks.
    if (k + 1 >= tree.size() || !tree[k].IsNamePart() || tree[k + 1].IsSymbol(".")) return;
    const std::string table = NormalizedPart(tree[k]);
    ColumnLimits limits;
    if (create) {
        if (!tree[k + 1].group) return; // CREATE TABLE ... AS SELECT
        Nodes item;
        for (const Node& n : tree[k + 1].children) {
            // Only commas between items are seen at this level; the one in NUMBER(10, 2) lies
            // inside its own group.
            if (!n.IsSymbol(",")) {
                item.push_back(n);
                continue;
            }
            AddColumnLimits(item, limits);
            item.clear();
        }
        // No comma follows the last item, so it is added after the loop.
        AddColumnLimits(item, limits);
        dialect_.GetTarget().PrecisionChecks(table, limits, "", out);
        return;
    }
    size_t c = k + 1;
    if (!tree[c].IsWord("ADD")) return;
    // COLUMN is optional. In ALTER TABLE T ADD C NUMBER(5) `c` stays 3 and the item starts at 4;
    // with COLUMN both are one higher.
    if (c + 1 < tree.size() && tree[c + 1].IsWord("COLUMN")) ++c;
    const Nodes item(tree.begin() + static_cast<long>(c) + 1, tree.end());
    AddColumnLimits(item, limits);
    if (!item.empty() && item[0].IsNamePart())
        dialect_.GetTarget().PrecisionChecks(table, limits, NormalizedPart(item[0]), out);
}

void StatementTranslator::TranslateBlock(const Tokens& body, std::vector<std::string>& out) const {
    for (const Tokens& st : SplitBlockBody(body)) {
        // NULL is PL/SQL's empty statement and yields no output.
        if (st.size() == 1 && st[0].IsWord("NULL")) continue;
        if (st[0].IsWord("INSERT") || st[0].IsWord("UPDATE") || st[0].IsWord("DELETE")) {
            // SELECT and BEGIN are words as well, so the next test must exclude them by name, or
            // they would be read as procedure calls; they end in the failure.
            out.push_back(Rewrite(st));
        } else if (st[0].IsNamePart() && !st[0].IsWord("SELECT") && !st[0].IsWord("BEGIN")) {
            out.push_back(ProcedureCall(st));
        } else {
            throw TranslateFailure("unsupported statement in an anonymous block");
        }
    }
}

// "pkg.proc(args)" or "pkg.proc" inside a block: "SELECT PKG__PROC(args)".
std::string StatementTranslator::ProcedureCall(const Tokens& t) const {
    size_t i = 0;
    const std::string name = ReadDottedName(t, i);
    // For pkg.proc(1) the name takes three tokens, so `i` is 3, at the "("; for pkg.proc it equals
    // the size.
    const bool hasArgs = i < t.size();
    if (hasArgs) {
        if (!t[i].IsSymbol("(") || !t.back().IsSymbol(")"))
            throw TranslateFailure("malformed procedure call");
        // The whole call is searched, nested parentheses included, since SELECT has no place for
        // either form.
        for (const Token& tok : t)
            if (tok.IsSymbol("=>") || tok.IsSymbol(":="))
                throw TranslateFailure(
                    "named arguments and assignments are not supported in an anonymous block");
    } else if (!dialect_.IsRoutine(name)) {
        // A bare name could be any word, so it must be a routine the dialect knows. A call with
        // arguments is not looked up here.
        throw TranslateFailure("unknown routine " + name);
    }
    Tokens call{Token{TokenKind::Word, "SELECT"},
                Token{TokenKind::Word, dialect_.GetTarget().RoutineName(name)}};
    // The tail from `i` brings its own parentheses; a call without arguments needs an empty pair
    // added.
    if (hasArgs)
        call.insert(call.end(), t.begin() + static_cast<long>(i), t.end());
    else
        call.insert(call.end(), {Token{TokenKind::Symbol, "("}, Token{TokenKind::Symbol, ")"}});
    return Rewrite(call);
}

// An engine without CREATE OR REPLACE drops the view or trigger if it exists, then creates it.
void StatementTranslator::CreateOrReplace(const Tokens& t, std::vector<std::string>& out) const {
    // Five tokens are the least that hold CREATE OR REPLACE, the kind and a name, so indexes 3 and
    // 4 can be read below.
    if (t.size() < 5 || !(t[3].IsWord("VIEW") || t[3].IsWord("TRIGGER")))
        throw TranslateFailure("CREATE OR REPLACE is only supported for views and triggers");
    if (dialect_.GetTarget().HasCreateOrReplace()) return out.push_back(Rewrite(t));
    size_t i = 4;
    // Called only to move `i` past the name; the DROP copies the original tokens, so quoted parts
    // stay quoted.
    ReadDottedName(t, i);
    Tokens drop{Token{TokenKind::Word, "DROP"}, t[3], Token{TokenKind::Word, "IF"},
                Token{TokenKind::Word, "EXISTS"}};
    drop.insert(drop.end(), t.begin() + 4, t.begin() + static_cast<long>(i));
    // Takes CREATE and everything from the kind on, leaving out OR REPLACE: CREATE OR REPLACE VIEW
    // V AS ... becomes DROP VIEW IF EXISTS V and CREATE VIEW V AS ...
    Tokens create{t[0]};
    create.insert(create.end(), t.begin() + 3, t.end());
    // The DROP must come first, or the CREATE would fail on a view or trigger that is already
    // there.
    out.push_back(Rewrite(drop));
    out.push_back(Rewrite(create));
}

} // namespace oracle
