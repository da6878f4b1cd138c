#include "SqliteTarget.h"

#include "PrecisionChecks.h"
#include "rtl/StrUtils.h"
#include <algorithm>

namespace oracle {

namespace {

std::string SqlString(const std::string& text) {
    return RenderToken(Token{TokenKind::String, text});
}

// The arguments of the column types in CREATE and ALTER written as Oracle's catalogue writes them,
// "NUMBER(7,4)": the engine keeps the declared text, which names each column's type to the data
// layer and to the engine's own tools.
void CompactTypeArguments(Nodes& seq) {
    for (size_t i = 0; i < seq.size(); ++i) {
        Node& n = seq[i];
        if (!n.group) continue;
        const bool typeArguments =
            i > 0 && seq[i - 1].token.kind == TokenKind::Word && !seq[i - 1].group && !n.children.empty() &&
            std::all_of(n.children.begin(), n.children.end(), [](const Node& c) {
                return !c.group && (c.token.kind == TokenKind::Number || c.IsSymbol(","));
            });
        if (!typeArguments) {
            CompactTypeArguments(n.children);
            continue;
        }
        std::string text;
        for (const Node& c : n.children)
            text += c.token.text;
        n.children = {Node{Token{TokenKind::Sql, text}, {}, false}};
    }
}

// A CHAR(n) column compares without its padding blanks, as Oracle compares CHAR values.
void CompareCharWithoutPadding(Nodes& seq) {
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].group) {
            CompareCharWithoutPadding(seq[i].children);
            continue;
        }
        const bool fixedText = (seq[i].IsWord("CHAR") || seq[i].IsWord("NCHAR")) && i + 1 < seq.size() &&
                               seq[i + 1].group && (i == 0 || !seq[i - 1].IsSymbol("."));
        if (!fixedText || (i + 2 < seq.size() && seq[i + 2].IsWord("COLLATE"))) continue;
        seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                   {Node::Word("COLLATE"), Node::Word("RTRIM")});
        i += 3;
    }
}

class Sqlite final : public Target {
  public:
    const char* EngineDescription() const override { return "the embedded database"; }

    Nodes ObjectName(const std::string& dotted) const override {
        return {Node{Token{TokenKind::QuotedIdent, ObjectTableName(dotted)}, {}, false}};
    }

    std::string RoutineName(const std::string& dotted) const override { return RoutineFunctionName(dotted); }

    CallForm OperatorCall(OracleOperator op) const override {
        switch (op) {
        case OracleOperator::Concat:
            return {"ORA_CONCAT(", ", ", ")"};
        case OracleOperator::Add:
            return {"ORA_ADD(", ", ", ")"};
        case OracleOperator::Subtract:
            return {"ORA_SUB(", ", ", ")"};
        case OracleOperator::Divide:
            break;
        }
        return {"ORA_DIV(", ", ", ")"};
    }

    // The engine's parser refuses calls nested some forty deep.
    std::optional<CallForm> AdditionRun() const override { return CallForm{"ORA_ARITH(", ", ", ")"}; }

    // The sequence table first (the first sequence of a database creates it), then the sequence.
    void CreateSequence(const SequenceDefinition& s, std::vector<std::string>& out) const override {
        const auto limit = [](const std::optional<int64_t>& v) { return v ? std::to_string(*v) : "NULL"; };
        out.push_back(SqliteSequenceTableSql());
        out.push_back(
            "INSERT INTO KARVO_SEQUENCE (NAME, NEXT_VALUE, INCREMENT_BY, MIN_VALUE, MAX_VALUE) VALUES (" +
            SqlString(s.name) + ", " + std::to_string(s.start) + ", " + std::to_string(s.increment) + ", " +
            limit(s.minValue) + ", " + limit(s.maxValue) + ")");
    }

    std::string DropSequence(const std::string& name) const override {
        return "SELECT ORA_DROP_SEQUENCE(" + SqlString(name) + ")";
    }

    // A comma: the engine binds it as tightly as a JOIN, and its CROSS JOIN would pin the loop order
    // to the order the FROM list was written in.
    Nodes InnerJoin() const override { return {Node::Symbol(",")}; }

    bool HasCreateOrReplace() const override { return false; }

    void Adjust(Nodes& tree, bool ddl) const override {
        if (!ddl) return;
        CompactTypeArguments(tree);
        CompareCharWithoutPadding(tree);
    }

    void PrecisionChecks(const std::string& table, const ColumnLimits& columns, const std::string& tag,
                         std::vector<std::string>& out) const override {
        for (std::string& trigger : PrecisionTriggers(table, columns.numbers, tag))
            out.push_back(std::move(trigger));
        for (std::string& trigger : LengthTriggers(table, columns.texts))
            out.push_back(std::move(trigger));
    }
};

} // namespace

const Target& SqliteTarget() {
    static const Sqlite target;
    return target;
}

std::string RoutineFunctionName(std::string_view dottedName) {
    return StringReplace(UpperCase(dottedName), ".", "__");
}

std::string ObjectTableName(std::string_view dottedName) {
    return UpperCase(dottedName);
}

} // namespace oracle
