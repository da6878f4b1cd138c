#pragma once
// Separates a script into statements at top-level semicolons. An anonymous block BEGIN ... END
// is one statement whose body is split again; a trigger keeps its BEGIN ... END body whole.
#include "SqlTokenizer.h"
#include <vector>

namespace oracle {

struct SplitStatement {
    bool block = false;        // an anonymous block: `tokens` is its body
    std::vector<Token> tokens; // without the closing semicolon
};

std::vector<SplitStatement> SplitStatements(const std::vector<Token>& tokens);
// The statements of a block body, split at semicolons outside parentheses; empty ones dropped.
std::vector<std::vector<Token>> SplitBlockBody(const std::vector<Token>& body);

} // namespace oracle
