#pragma once
// Result columns named as Oracle names them. Oracle names an expression of a select list that has
// no alias by its own text, in upper case and without blanks ("1+2", "NVL(A,'X')"); each engine
// names it its own way (the translated text, or "?column?"), so a driver renames those columns.
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

struct ColumnNames {
    std::vector<std::string> items;  // per select item: Oracle's name, or empty where the engine's is
    size_t star = std::string::npos; // the first item that is a star (its columns are the engine's)

    bool Empty() const;
    // The name of result column `i` of `count`, or empty to keep the engine's.
    std::string_view Of(size_t i, size_t count) const;
};

// The names a cursor gives its columns in place of the engine's.
class ColumnRenames {
  public:
    void Set(const ColumnNames& names, size_t count);
    // Oracle's name of column `i`, or nullptr to keep the engine's.
    const std::string* Of(int i) const {
        const auto k = static_cast<size_t>(i);
        return k < names_.size() && !names_[k].empty() ? &names_[k] : nullptr;
    }

  private:
    std::vector<std::string> names_;
};

// The names of a single query's columns; empty for anything else (several statements, DML, a text
// the dialect cannot read).
ColumnNames OracleColumnNames(std::string_view oracleSql);

} // namespace oracle
