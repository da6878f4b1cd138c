#include "StatementCache.h"
#include "rtl/Exceptions.h"
#include <cstdint>
#include <sqlite3.h>

bool OnlyBlanks(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

StatementCache::Lease StatementCache::Take(std::string_view text, bool reuse) {
    auto it = reuse ? entries_.find(text) : entries_.end();
    if (it != entries_.end() && !it->second.idle.empty()) {
        Entry& e = it->second;
        Lease lease{e.idle.back(), e.consumed, &e};
        e.idle.pop_back();
        ++e.leased;
        e.lastUse = ++clock_;
        return lease;
    }
    if (text.size() > static_cast<size_t>(INT32_MAX)) throw EDBEngineError("Statement too long");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Persistent: the engine keeps such statements apart from its short-lived lookaside memory.
    if (sqlite3_prepare_v3(db_, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK)
        throw EDBEngineError(sqlite3_errmsg(db_));
    const size_t consumed = tail ? static_cast<size_t>(tail - text.data()) : text.size();
    if (!stmt || !reuse || !OnlyBlanks(text.substr(consumed))) return Lease{stmt, consumed, nullptr};
    if (it == entries_.end()) {
        if (entries_.size() >= kTexts) EvictOne();
        it = entries_.emplace(std::string(text), Entry{}).first;
    }
    Entry& e = it->second;
    e.consumed = consumed;
    ++e.leased;
    e.lastUse = ++clock_;
    return Lease{stmt, consumed, &e};
}

void StatementCache::Give(const Lease& lease) {
    if (!lease.stmt) return;
    if (closed_ || !lease.entry) { // the connection is gone, and its entries with it
        sqlite3_finalize(lease.stmt);
        return;
    }
    Entry& e = *lease.entry;
    --e.leased;
    if (e.idle.size() >= kIdlePerText) {
        sqlite3_finalize(lease.stmt);
        return;
    }
    // Reset ends the statement's read of the database; the values bound go too, so a text or blob
    // bound last time is not kept alive.
    sqlite3_reset(lease.stmt);
    sqlite3_clear_bindings(lease.stmt);
    e.idle.push_back(lease.stmt);
}

void StatementCache::EvictOne() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.leased == 0 &&
            (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    if (oldest == entries_.end()) return; // every text in use: the cache grows past its size for now
    for (sqlite3_stmt* s : oldest->second.idle)
        sqlite3_finalize(s);
    entries_.erase(oldest);
}

void StatementCache::Close() {
    if (closed_) return;
    for (auto& [text, e] : entries_)
        for (sqlite3_stmt* s : e.idle)
            sqlite3_finalize(s);
    entries_.clear();
    closed_ = true;
}

size_t StatementCache::IdleCount() const {
    size_t n = 0;
    for (const auto& [text, e] : entries_)
        n += e.idle.size();
    return n;
}
