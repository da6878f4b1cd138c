/*
 * Replaces || in a token sequence with ORA_CONCAT calls, treating ||, + and - as one left-to-right
 * level that binds less tightly than * and /. RewriteConcatenation handles nested groups first,
 * then scans its own level and passes a || it meets to RewriteChain. That finds the start of the
 * chain with TermStart, folds the terms forward with TermEnd and puts the result in place of the
 * old nodes. A missing operand ends the rewrite with TranslateFailure.
 */
#include "ConcatRewriter.h"

#include "TranslateFailure.h"

namespace oracle {

namespace {

bool IsAdditive(const Node& n) { return n.IsSymbol("+") || n.IsSymbol("-") || n.IsSymbol("||"); }
bool IsSign(const Node& n) { return n.IsSymbol("+") || n.IsSymbol("-"); }
bool IsMultiplicative(const Node& n) { return n.IsSymbol("*") || n.IsSymbol("/"); }

[[noreturn]] void MissingOperand() { throw TranslateFailure("missing operand of ||"); }

// Index after the CASE ... END starting at `i`.
size_t AfterCase(const Nodes& seq, size_t i) {
    // A nested CASE raises the depth, so the search stops at the END that matches the first CASE,
    // and throws if there is none.
    int depth = 0;
    for (; i < seq.size(); ++i) {
        if (seq[i].IsWord("CASE")) ++depth;
        if (seq[i].IsWord("END") && --depth == 0) return i + 1;
    }
    MissingOperand();
}

// Index of the CASE opening the END at `i`.
size_t CaseStart(const Nodes& seq, size_t i) {
    int depth = 0;
    // k is tested before it is lowered, so the unsigned index runs from i down to 0 and stops
    // there.
    for (size_t k = i + 1; k-- > 0;) {
        if (seq[k].IsWord("END")) ++depth;
        if (seq[k].IsWord("CASE") && --depth == 0) return k;
    }
    MissingOperand();
}

// A literal, parameter, name, function call, parenthesised expression or CASE starting at `i`.
size_t PrimaryEnd(const Nodes& seq, size_t i) {
    if (i < seq.size() && seq[i].IsWord("CASE")) return AfterCase(seq, i);
    // END can close an operand but not begin one, hence the extra test.
    if (i >= seq.size() || !EndsOperand(seq[i]) || seq[i].IsWord("END")) MissingOperand();
    if (seq[i].group) return i + 1;
    if (!seq[i].IsNamePart()) return i + 1;
    size_t end = ReadNameChain(seq, i).end;
    if (end < seq.size() && seq[end].group) ++end; // function call
    return end;
}

size_t PrimaryStart(const Nodes& seq, size_t last) {
    const Node& n = seq[last];
    if (!EndsOperand(n)) MissingOperand();
    if (n.IsWord("END")) return CaseStart(seq, last);
    if (n.group) {
        // A name that cannot end an operand is not taken as a function, and the group then stands
        // alone.
        if (last > 0 && seq[last - 1].IsNamePart() && EndsOperand(seq[last - 1]))
            return NameChainEndingAt(seq, last - 1).front(); // function call
        return last;
    }
    if (n.IsNamePart()) return NameChainEndingAt(seq, last).front();
    return last;
}

// The multiplicative term starting at `i`, signs included.
size_t TermEnd(const Nodes& seq, size_t i) {
    // For a * -b || c, starting at a, this passes a, the *, the sign and b, and returns 4, the
    // index of the ||.
    while (true) {
        while (i < seq.size() && IsSign(seq[i])) ++i;
        i = PrimaryEnd(seq, i);
        if (i < seq.size() && IsMultiplicative(seq[i]))
            ++i;
        else
            return i;
    }
}

// The multiplicative term ending just before `end`, signs included.
size_t TermStart(const Nodes& seq, size_t end) {
    if (end == 0) MissingOperand();
    size_t start = PrimaryStart(seq, end - 1);
    // A sign belongs to the term only if no operand stands before it. In a - -b the second minus
    // is taken in, while the first is left to the chain as a subtraction.
    while (true) {
        while (start > 0 && IsSign(seq[start - 1]) && (start == 1 || !EndsOperand(seq[start - 2]))) --start;
        if (start >= 2 && IsMultiplicative(seq[start - 1]))
            start = PrimaryStart(seq, start - 2);
        else
            return start;
    }
}

Nodes Slice(const Nodes& seq, size_t from, size_t to) {
    return Nodes(seq.begin() + static_cast<long>(from), seq.begin() + static_cast<long>(to));
}

Nodes ConcatCall(const std::vector<Nodes>& args) {
    Nodes list;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) list.push_back(Node::Symbol(","));
        list.insert(list.end(), args[i].begin(), args[i].end());
    }
    return {Node::Word("ORA_CONCAT"), Node::Group(std::move(list))};
}

// Rewrites the additive chain holding the || at `op`; returns the index after the rewritten chain.
size_t RewriteChain(Nodes& seq, size_t op) {
    // The chain may begin before this ||: in a - b || c the subtraction comes first and its result
    // is the first operand.
    size_t start = TermStart(seq, op);
    while (start > 0 && IsAdditive(seq[start - 1])) start = TermStart(seq, start - 1);

    // Fold left to right: || gathers operands into one call, + and - apply to what came before.
    Nodes acc;
    std::vector<Nodes> concatArgs;
    size_t i = start;
    size_t end = TermEnd(seq, i);
    acc = Slice(seq, i, end);
    i = end;
    while (i < seq.size() && IsAdditive(seq[i])) {
        const Node oper = seq[i];
        end = TermEnd(seq, i + 1);
        Nodes term = Slice(seq, i + 1, end);
        i = end;
        if (oper.IsSymbol("||")) {
            // What was folded so far becomes the first argument, so a || b || c gives one call
            // with three arguments instead of nested calls.
            if (concatArgs.empty()) concatArgs.push_back(std::move(acc));
            concatArgs.push_back(std::move(term));
            continue;
        }
        // A + or - applies to the finished text, so the call is closed first: a || b + c becomes
        // (ORA_CONCAT(a, b) + c).
        if (!concatArgs.empty()) {
            acc = ConcatCall(concatArgs);
            concatArgs.clear();
        }
        acc.push_back(oper);
        acc.insert(acc.end(), term.begin(), term.end());
        // Grouped so that the result stays a single operand for whatever follows in the chain.
        acc = {Node::Group(std::move(acc))};
    }
    if (!concatArgs.empty()) acc = ConcatCall(concatArgs);
    seq.erase(seq.begin() + static_cast<long>(start), seq.begin() + static_cast<long>(i));
    seq.insert(seq.begin() + static_cast<long>(start), acc.begin(), acc.end());
    // The sequence has changed length, so the caller must go on from this index: the five nodes of
    // a || b || c at index 0 become two, and 2 is returned.
    return start + acc.size();
}

} // namespace

void RewriteConcatenation(Nodes& seq) {
    // Groups go first, because the scan below moves operands into new groups and then steps over
    // them.
    for (Node& n : seq)
        if (n.group) RewriteConcatenation(n.children);
    for (size_t i = 0; i < seq.size();) {
        if (seq[i].IsSymbol("||"))
            i = RewriteChain(seq, i);
        else
            ++i;
    }
}

} // namespace oracle
