#pragma once
// How the product's Oracle SQL is written for one engine. The front end (tokenizer, tree and
// rewriters) decides what a statement means; a target decides the text the engine runs for schema
// objects, routines, sequences, operators, CREATE OR REPLACE, SET ROLE and the checks a table
// declares. Each engine has one target; the dialect holds the one its connection speaks.
#include "NumberColumn.h"
#include "SqlTree.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oracle {

struct SequenceDefinition {
    std::string name; // upper-case dotted name
    int64_t start = 1;
    int64_t increment = 1;
    std::optional<int64_t> minValue, maxValue;
};

// Oracle operators whose meaning the engine's own operator does not have.
enum class OracleOperator { Concat, Add, Subtract, Divide };

// How operands are joined: "open a separator b close".
struct CallForm {
    const char* open;
    const char* separator;
    const char* close;
};

class Target {
  public:
    virtual ~Target() = default;

    // Named in translation failures: "Cannot run on <the engine>: ...".
    virtual const char* EngineDescription() const = 0;

    // A schema-qualified table, view or sequence "SCHEMA.NAME" as the engine names it.
    virtual Nodes ObjectName(const std::string& dotted) const = 0;
    // The function a server routine "a.b" or "a.b.c" is called by.
    virtual std::string RoutineName(const std::string& dotted) const = 0;
    // The next value of the sequence "[SCHEMA.]NAME", which is never handed out again:
    // NEXTVAL('NAME') unless the target says otherwise.
    virtual Nodes NextValue(const std::string& dottedSequence) const;
    virtual CallForm OperatorCall(OracleOperator op) const = 0;
    // One call for a long run of + and - (its first operand, then for each operator 1 or -1 and the
    // operand), for an engine whose parser bounds how deep calls nest; nullopt where nesting
    // OperatorCall is enough.
    virtual std::optional<CallForm> AdditionRun() const { return std::nullopt; }

    virtual void CreateSequence(const SequenceDefinition& sequence, std::vector<std::string>& out) const = 0;
    virtual std::string DropSequence(const std::string& name) const = 0;
    // SET ROLE role [IDENTIFIED BY password]: the statement must not quote the password in its
    // column names, and the engine's own messages must not either.
    // By default "SELECT ORA_SET_ROLE('R', 'p') SET_ROLE", a routine the host database provides
    // (it checks the password); the alias keeps the password out of the column name.
    virtual std::string SetRole(const std::string& role, const std::optional<std::string>& password) const;
    // What joins a table of a FROM list to the tables before it once (+) joins have made LEFT JOINs
    // of that list: an ON after it must still see every table before it, and the engine's planner
    // should stay free to choose the order of the inner joins.
    virtual Nodes InnerJoin() const = 0;
    // Whether the engine has CREATE OR REPLACE for views and triggers (otherwise: drop, then create).
    virtual bool HasCreateOrReplace() const = 0;
    // Statements that make the engine keep the columns' declared limits (NumberColumn.h), after the
    // statement creating `table` or adding a column; `tag` tells apart later additions.
    virtual void PrecisionChecks(const std::string& table, const ColumnLimits& columns,
                                 const std::string& tag, std::vector<std::string>& out) const = 0;
    // A last look at a statement's tree, names already written for the engine and operators not
    // yet folded: what the engine spells its own way. `ddl`: CREATE, ALTER or DROP.
    virtual void Adjust(Nodes& tree, bool ddl) const;
};

} // namespace oracle
