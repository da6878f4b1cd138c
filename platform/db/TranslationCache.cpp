/*
 * Remembers the statements the dialect makes of each SQL text; a returned reference must not be
 * kept across calls, as a later one may empty the cache.
 */
#include "TranslationCache.h"

#include "db/oracle/OracleDialect.h"

const std::vector<std::string>& TranslationCache::Translate(std::string_view sql) {
    if (const auto it = done_.find(sql); it != done_.end()) return it->second;
    std::vector<std::string> statements = dialect_->Translate(sql);
    if (done_.size() >= kLimit) done_.clear(); // generated texts must not grow it for ever
    return done_.emplace(std::string(sql), std::move(statements)).first->second;
}
