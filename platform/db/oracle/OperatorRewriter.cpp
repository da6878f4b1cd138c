#include "OperatorRewriter.h"

#include "TranslateFailure.h"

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

Nodes Slice(const Nodes& seq, size_t from, size_t to) {
    return Nodes(seq.begin() + static_cast<long>(from), seq.begin() + static_cast<long>(to));
}

Nodes Call(const char* function, const std::vector<Nodes>& args) {
    Nodes list;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) list.push_back(Node::Symbol(","));
        list.insert(list.end(), args[i].begin(), args[i].end());
    }
    return {Node::Word(function), Node::Group(std::move(list))};
}

struct Chain {
    size_t start = 0, end = 0;
    std::vector<Nodes> terms;    // folded multiplicative terms
    std::vector<Node> operators; // + - || between them
    bool rewrite = false;        // holds an operator that SQLite does not treat as Oracle does
};

// Reads the multiplicative term at `i`, folding its divisions; returns the index after it.
size_t ReadTerm(const Nodes& seq, size_t i, const Node& before, Chain& chain) {
    Nodes acc;
    const Node* op = &before;
    while (true) {
        const size_t factorStart = i;
        while (i < seq.size() && IsSign(seq[i]))
            ++i;
        i = PrimaryEnd(seq, i, *op);
        Nodes factor = Slice(seq, factorStart, i);
        if (acc.empty()) {
            acc = std::move(factor);
        } else if (op->IsSymbol("/")) {
            acc = Call("ORA_DIV", {acc, factor});
            chain.rewrite = true;
        } else {
            acc.push_back(*op);
            acc.insert(acc.end(), factor.begin(), factor.end());
        }
        if (i >= seq.size() || !IsMultiplicative(seq[i])) break;
        op = &seq[i++];
    }
    chain.terms.push_back(std::move(acc));
    return i;
}

// The chain that starts with the operand before the binary operator at `op`. The scan meets the
// leftmost operator of a chain first, so only the first operand lies to its left.
Chain ReadChain(const Nodes& seq, size_t op) {
    Chain chain;
    chain.start = TermStart(seq, op);
    size_t i = ReadTerm(seq, chain.start, seq[op], chain);
    while (i < seq.size() && IsAdditive(seq[i])) {
        chain.operators.push_back(seq[i]);
        chain.rewrite = true;
        i = ReadTerm(seq, i + 1, seq[i], chain);
    }
    chain.end = i;
    return chain;
}

// Left to right: || gathers operands into one call, + and - apply to what came before.
Nodes Fold(const Chain& chain) {
    Nodes acc = chain.terms[0];
    std::vector<Nodes> concatArgs;
    for (size_t k = 0; k < chain.operators.size(); ++k) {
        const Nodes& term = chain.terms[k + 1];
        if (chain.operators[k].IsSymbol("||")) {
            if (concatArgs.empty()) concatArgs.push_back(std::move(acc));
            concatArgs.push_back(term);
            continue;
        }
        if (!concatArgs.empty()) {
            acc = Call("ORA_CONCAT", concatArgs);
            concatArgs.clear();
        }
        acc = Call(chain.operators[k].IsSymbol("+") ? "ORA_ADD" : "ORA_SUB", {acc, term});
    }
    if (!concatArgs.empty()) acc = Call("ORA_CONCAT", concatArgs);
    return acc;
}

} // namespace

void RewriteOperators(Nodes& seq) {
    for (Node& n : seq)
        if (n.group) RewriteOperators(n.children);
    for (size_t i = 0; i < seq.size(); ++i) {
        if (!IsBinaryAt(seq, i)) continue;
        const Chain chain = ReadChain(seq, i);
        if (!chain.rewrite) {
            i = chain.end - 1;
            continue;
        }
        const Nodes folded = Fold(chain);
        seq.erase(seq.begin() + static_cast<long>(chain.start), seq.begin() + static_cast<long>(chain.end));
        seq.insert(seq.begin() + static_cast<long>(chain.start), folded.begin(), folded.end());
        i = chain.start + folded.size() - 1;
    }
}

} // namespace oracle
