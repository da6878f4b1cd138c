#pragma once
// Runs the product's Oracle SQL on an engine: the front end reads what a statement means, the
// dialect's target (Target.h) writes it in the engine's SQL.
//
// The same on every target:
//  - Unquoted names come out in upper case (accented letters too), so result columns are named as
//    Oracle names them; quoted names keep their case. Comments are dropped.
//  - The empty string is NULL: literal '' becomes NULL.
//  - || + - / keep Oracle's precedence and meaning (NULL as empty text in ||, dates plus or minus
//    days, exact division), written as the target says.
//  - ORDER BY items get NULLS LAST (ascending) or NULLS FIRST (descending), as Oracle sorts.
//  - (+) joins become LEFT JOINs; DELETE without FROM gets it; MINUS becomes EXCEPT.
//  - An anonymous block becomes its statements in order (procedure calls as "SELECT routine(args)"),
//    which the driver runs as one unit; it may translate to no statement ("BEGIN NULL; END;").
//  - "SET ROLE r IDENTIFIED BY p" is the only statement that may carry IDENTIFIED: every other is
//    refused, and no failure of a statement with IDENTIFIED quotes it.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

class Target;

struct RoleRequest {
    std::string role; // as the dialect names it
    std::string password;
};

class OracleDialect {
  public:
    // Parentheses nest at most this deep in a statement (the engine itself stops far earlier).
    static constexpr size_t MaxNestingDepth = 100;

    // The target lives for the process (each engine's is a static object).
    explicit OracleDialect(const Target& target) : target_(&target) {}

    const Target& GetTarget() const { return *target_; }
    void AddSchema(std::string_view schema);
    void AddRoutine(std::string_view dottedName);
    bool IsSchema(std::string_view name) const;
    bool IsRoutine(std::string_view dottedName) const;

    // One Oracle statement (or anonymous block) into the target's statements that do the same, in
    // order. Raises EDatabaseError quoting the statement for a construct it cannot translate.
    std::vector<std::string> Translate(std::string_view oracleSql) const;

    // A text that is one "SET ROLE r IDENTIFIED BY p" and nothing else, read for an engine that takes
    // the password as a bound value rather than statement text. Anything else, a malformed one
    // included, is left to Translate.
    static std::optional<RoleRequest> ReadRoleRequest(std::string_view oracleSql);

    // The server clock that SYSDATE reads: the machine's clock moved by an offset in days.
    static void SetServerClockOffset(double days);
    static double ServerClockOffset();

  private:
    const Target* target_;
    std::set<std::string> schemas_;
    std::set<std::string> routines_;
};

} // namespace oracle
