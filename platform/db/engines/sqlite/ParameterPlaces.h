#pragma once
// Which parameter of a list each parameter of a prepared statement takes. The engine's names are
// looked up once; a statement run again (an update statement applied for every cached record)
// reuses the places while the list holds exactly the same names in the same order.
#include "db/Params.h"
#include <string>
#include <vector>

struct sqlite3_stmt;

class ParameterPlaces {
  public:
    // What a statement's parameter takes: the index of its parameter in the list, or why none.
    static constexpr int kNotFound = -1;   // no parameter of the list has its name
    static constexpr int kPositional = -2; // the statement names it by position only ("?")
    // The place of each of the statement's parameters, in the statement's order. Parameters are
    // usually listed in that order: the one at the same position is tried before a search by name.
    const std::vector<int>& Of(sqlite3_stmt* stmt, const TParams& params);

  private:
    bool SameNames(const TParams& params) const;
    std::vector<int> places_;
    std::vector<std::string> names_; // the list's names when the places were found
    bool resolved_ = false;
};
