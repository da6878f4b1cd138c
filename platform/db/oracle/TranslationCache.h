#pragma once
// Translations of one connection by their Oracle text: a statement run again (a re-opened query,
// an update statement applied for every cached row) is translated once. The dialect's names are
// registered when the connection opens, so a translation stays right for the connection's life.
#include "OracleColumnNames.h"
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oracle {
class OracleDialect;
}

// What a text translates to: the engine's statements, and Oracle's names of the result columns that
// the engine names otherwise. Shared, so that a statement cache may keep what it was made of.
struct Translation {
    std::vector<std::string> statements;
    oracle::ColumnNames columnNames;
};
using SqlTranslation = std::shared_ptr<const Translation>;

class TranslationCache {
  public:
    explicit TranslationCache(std::shared_ptr<oracle::OracleDialect> dialect)
        : dialect_(std::move(dialect)) {}

    SqlTranslation Translate(std::string_view sql);

  private:
    static constexpr size_t kLimit = 512;
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::shared_ptr<oracle::OracleDialect> dialect_;
    std::unordered_map<std::string, SqlTranslation, Hash, std::equal_to<>> done_;
};
