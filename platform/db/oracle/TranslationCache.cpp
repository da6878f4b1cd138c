/*
 * Looks a statement up by its exact text and translates only on a miss; a translation that throws
 * stores nothing.
 */
#include "TranslationCache.h"

#include "db/oracle/OracleDialect.h"

SqlTranslation TranslationCache::Translate(std::string_view sql) {
    if (const auto it = done_.find(sql); it != done_.end()) return it->second;
    auto translation = std::make_shared<const Translation>(
        Translation{dialect_->Translate(sql), oracle::OracleColumnNames(sql)});
    // Callers share ownership, so results already handed out survive the clear.
    if (done_.size() >= kLimit) done_.clear(); // generated texts must not grow it for ever
    done_.emplace(std::string(sql), translation);
    return translation;
}
