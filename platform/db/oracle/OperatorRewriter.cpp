#include "OperatorRewriter.h"

#include "Target.h"
#include "TranslateFailure.h"
#include <iterator>

namespace oracle {

namespace {

bool IsAdditive(const Node& n) {
    return n.IsSymbol("+") || n.IsSymbol("-") || n.IsSymbol("||");
}
bool IsSign(const Node& n) {
    return n.IsSymbol("+") || n.IsSymbol("-");
}
bool IsMultiplicative(const Node& n) {
    return n.IsSymbol("*") || n.IsSymbol("/");
}
// An operator with an operand on its left (so not a sign, not the * of SELECT * or COUNT(*)).
bool IsBinaryAt(const Nodes& seq, size_t i) {
    return i > 0 && (IsAdditive(seq[i]) || IsMultiplicative(seq[i])) && EndsOperand(seq[i - 1]);
}

[[noreturn]] void MissingOperand(const Node& op) {
    throw TranslateFailure("missing operand of " + (op.group ? std::string("()") : op.token.text));
}

// Index after the CASE ... END starting at `i`.
size_t AfterCase(const Nodes& seq, size_t i, const Node& op) {
    int depth = 0;
    for (; i < seq.size(); ++i) {
        if (seq[i].IsWord("CASE")) ++depth;
        if (seq[i].IsWord("END") && --depth == 0) return i + 1;
    }
    MissingOperand(op);
}

// Index of the CASE opening the END at `i`.
size_t CaseStart(const Nodes& seq, size_t i, const Node& op) {
    int depth = 0;
    for (size_t k = i + 1; k-- > 0;) {
        if (seq[k].IsWord("END")) ++depth;
        if (seq[k].IsWord("CASE") && --depth == 0) return k;
    }
    MissingOperand(op);
}

// A literal, parameter, name, function call, parenthesised expression or CASE starting at `i`.
size_t PrimaryEnd(const Nodes& seq, size_t i, const Node& op) {
    if (i < seq.size() && seq[i].IsWord("CASE")) return AfterCase(seq, i, op);
    if (i >= seq.size() || !EndsOperand(seq[i]) || seq[i].IsWord("END")) MissingOperand(op);
    if (seq[i].group || !seq[i].IsNamePart()) return i + 1;
    size_t end = ReadNameChain(seq, i).end;
    if (end < seq.size() && seq[end].group) ++end; // function call
    return end;
}

size_t PrimaryStart(const Nodes& seq, size_t last, const Node& op) {
    const Node& n = seq[last];
    if (!EndsOperand(n)) MissingOperand(op);
    if (n.IsWord("END")) return CaseStart(seq, last, op);
    if (n.group) {
        if (last > 0 && seq[last - 1].IsNamePart() && EndsOperand(seq[last - 1]))
            return NameChainEndingAt(seq, last - 1).front(); // function call
        return last;
    }
    if (n.IsNamePart()) return NameChainEndingAt(seq, last).front();
    return last;
}

// The operand ending just before the operator at `op`, its signs included.
size_t TermStart(const Nodes& seq, size_t op) {
    size_t start = PrimaryStart(seq, op - 1, seq[op]);
    while (start > 0 && IsSign(seq[start - 1]) && (start == 1 || !EndsOperand(seq[start - 2])))
        --start;
    return start;
}

// An expression built left to right in SQL text. Wrapping it in a call adds the function's name
// to `openers` and the call's remaining arguments to `body`, so no text is copied again: a chain
// of any length folds in linear time and without recursion.
struct Folded {
    std::vector<const char*> openers; // in the order applied; the last one is outermost
    std::string body;

    void Wrap(const CallForm& call, const std::string& otherArguments) {
        openers.push_back(call.open);
        body += call.separator;
        body += otherArguments;
        body += call.close;
    }
    std::string Text() const {
        std::string text;
        for (auto it = openers.rbegin(); it != openers.rend(); ++it)
            text += *it;
        return text + body;
    }
};

struct Chain {
    size_t start = 0, end = 0;
    std::vector<Folded> terms;   // folded multiplicative terms
    std::vector<Node> operators; // + - || between them
    bool rewrite = false;        // holds an operator that SQLite does not treat as Oracle does
};

void RewriteLevel(Nodes& seq, const Target& target);

// The text of a CASE ... END operand at [primary, end), its signs from `from`: the operators inside
// its branches are rewritten too (the chain takes the whole CASE as one operand). Recursion goes
// as deep as CASEs nest, which the tree bounds.
std::string RewrittenCase(const Nodes& seq, size_t from, size_t primary, size_t end, const Target& target) {
    Nodes inner(seq.begin() + static_cast<long>(primary) + 1, seq.begin() + static_cast<long>(end) - 1);
    RewriteLevel(inner, target);
    Nodes whole(seq.begin() + static_cast<long>(from), seq.begin() + static_cast<long>(primary) + 1);
    std::move(inner.begin(), inner.end(), std::back_inserter(whole));
    whole.push_back(seq[end - 1]);
    return Render(whole);
}

// Reads the multiplicative term at `i`, folding its divisions; returns the index after it.
size_t ReadTerm(const Nodes& seq, size_t i, const Node& before, Chain& chain, const Target& target) {
    Folded acc;
    const Node* op = &before;
    bool first = true;
    while (true) {
        const size_t factorStart = i;
        while (i < seq.size() && IsSign(seq[i]))
            ++i;
        const size_t primary = i;
        i = PrimaryEnd(seq, i, *op);
        std::string factor;
        if (seq[primary].IsWord("CASE")) {
            factor = RewrittenCase(seq, factorStart, primary, i, target);
            chain.rewrite = true;
        } else {
            factor = Render(seq, factorStart, i);
        }
        if (first) {
            acc.body = factor;
            first = false;
        } else if (op->IsSymbol("/")) {
            acc.Wrap(target.OperatorCall(OracleOperator::Divide), factor);
            chain.rewrite = true;
        } else {
            acc.body += ' ' + op->token.text + ' ' + factor;
        }
        if (i >= seq.size() || !IsMultiplicative(seq[i])) break;
        op = &seq[i++];
    }
    chain.terms.push_back(std::move(acc));
    return i;
}

// The chain that starts with the operand before the binary operator at `op`. The scan meets the
// leftmost operator of a chain first, so only the first operand lies to its left.
Chain ReadChain(const Nodes& seq, size_t op, const Target& target) {
    Chain chain;
    chain.start = TermStart(seq, op);
    size_t i = ReadTerm(seq, chain.start, seq[op], chain, target);
    while (i < seq.size() && IsAdditive(seq[i])) {
        chain.operators.push_back(seq[i]);
        chain.rewrite = true;
        i = ReadTerm(seq, i + 1, seq[i], chain, target);
    }
    chain.end = i;
    return chain;
}

// A run of + and - up to this long nests a call per operator; a longer one goes through the
// target's AdditionRun, this many operators per call (within every engine's limit of arguments).
constexpr size_t NestedAdditions = 8;
constexpr size_t AdditionsPerCall = 50;

// + and - applied in turn to what came before, written as the target says.
struct AdditionRun {
    std::vector<std::pair<bool, std::string>> operations; // plus?, operand

    void ApplyTo(Folded& acc, const Target& target) {
        const std::optional<CallForm> run = target.AdditionRun();
        if (!run || operations.size() <= NestedAdditions) {
            for (const auto& [plus, term] : operations)
                acc.Wrap(target.OperatorCall(plus ? OracleOperator::Add : OracleOperator::Subtract), term);
        } else {
            for (size_t from = 0; from < operations.size(); from += AdditionsPerCall) {
                std::string arguments;
                for (size_t k = from; k < operations.size() && k < from + AdditionsPerCall; ++k) {
                    if (!arguments.empty()) arguments += run->separator;
                    arguments +=
                        std::string(operations[k].first ? "1" : "-1") + run->separator + operations[k].second;
                }
                acc.Wrap(*run, arguments);
            }
        }
        operations.clear();
    }
};

// Left to right: || gathers operands into one call, + and - apply to what came before.
std::string Fold(Chain& chain, const Target& target) {
    Folded acc = std::move(chain.terms[0]);
    std::string concatArguments; // the operands after the first of a pending concatenation
    AdditionRun additions;
    for (size_t k = 0; k < chain.operators.size(); ++k) {
        std::string term = chain.terms[k + 1].Text();
        if (chain.operators[k].IsSymbol("||")) {
            additions.ApplyTo(acc, target);
            if (!concatArguments.empty())
                concatArguments += target.OperatorCall(OracleOperator::Concat).separator;
            concatArguments += term;
            continue;
        }
        if (!concatArguments.empty()) {
            acc.Wrap(target.OperatorCall(OracleOperator::Concat), concatArguments);
            concatArguments.clear();
        }
        additions.operations.emplace_back(chain.operators[k].IsSymbol("+"), std::move(term));
    }
    additions.ApplyTo(acc, target);
    if (!concatArguments.empty()) acc.Wrap(target.OperatorCall(OracleOperator::Concat), concatArguments);
    return acc.Text();
}

// Each chain becomes one node of SQL text: the chains are read first, then the level is closed up
// in place, linear in its length and without a second list of its size.
void RewriteLevel(Nodes& seq, const Target& target) {
    struct Folding {
        size_t start, end;
        std::string text;
    };
    std::vector<Folding> chains;
    size_t kept = 0; // the end of the last chain
    for (size_t i = 0; i < seq.size(); ++i) {
        if (!IsBinaryAt(seq, i)) continue;
        Chain chain = ReadChain(seq, i, target);
        i = chain.end - 1;
        if (!chain.rewrite) continue;
        if (chain.start < kept) throw TranslateFailure("overlapping operator chains");
        chains.push_back({chain.start, chain.end, Fold(chain, target)});
        kept = chain.end;
    }
    if (chains.empty()) return;
    size_t to = chains.front().start, from = to;
    for (Folding& chain : chains) {
        for (; from < chain.start; ++from)
            seq[to++] = std::move(seq[from]);
        seq[to++] = Node{Token{TokenKind::Sql, std::move(chain.text)}, {}, false};
        from = chain.end;
    }
    for (; from < seq.size(); ++from)
        seq[to++] = std::move(seq[from]);
    seq.erase(seq.begin() + static_cast<long>(to), seq.end());
}

} // namespace

void RewriteOperators(Nodes& seq, const Target& target) {
    for (Node& n : seq)
        if (n.group) RewriteOperators(n.children, target);
    RewriteLevel(seq, target);
}

} // namespace oracle
