#pragma once
// One statement of a script into the target's statements: anonymous blocks, SET ROLE, sequences and
// CREATE OR REPLACE get their own forms; everything else goes through the rewriting passes.
#include "SqlTree.h"
#include "StatementSplitter.h"
#include <optional>
#include <string>
#include <vector>

namespace oracle {

// "SET ROLE r [IDENTIFIED BY p]": the role as the dialect names it and the password as written.
// Raises TranslateFailure, never quoting the statement, when the tokens are not of that form.
struct SetRoleParts {
    std::string role;
    std::optional<std::string> password;
};
SetRoleParts ReadSetRole(const std::vector<Token>& tokens);

class OracleDialect;

class StatementTranslator {
  public:
    explicit StatementTranslator(const OracleDialect& dialect) : dialect_(dialect) {}
    void Translate(const SplitStatement& statement, std::vector<std::string>& out) const;

  private:
    std::string Rewrite(const std::vector<Token>& tokens) const;
    Nodes RewriteTree(const std::vector<Token>& tokens) const;
    void AddPrecisionTriggers(const Nodes& tree, std::vector<std::string>& out) const;
    void TranslateBlock(const std::vector<Token>& body, std::vector<std::string>& out) const;
    std::string ProcedureCall(const std::vector<Token>& tokens) const;
    void CreateOrReplace(const std::vector<Token>& tokens, std::vector<std::string>& out) const;

    const OracleDialect& dialect_;
};

} // namespace oracle
