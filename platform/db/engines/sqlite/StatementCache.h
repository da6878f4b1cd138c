#pragma once
// Prepared statements of one connection kept for reuse, by the exact text they were prepared from:
// a statement run again (a query opened again, an update statement applied for every cached row)
// is prepared once, then reset and bound anew. A statement is handed to one cursor at a time; a
// second cursor on the same text while the first is still stepping gets a statement of its own.
// Schema changes need nothing here: the engine prepares an expired statement again when it steps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Blanks only. (A text ending in a comment counts as more: it runs as a block, to the same effect.)
bool OnlyBlanks(std::string_view text);

class StatementCache {
  public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() { Close(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    struct Entry;
    // A statement taken out: `stmt` is null when the text holds none (blanks, comments); `consumed`
    // is how much of the text it took.
    struct Lease {
        sqlite3_stmt* stmt = nullptr;
        size_t consumed = 0;
        Entry* entry = nullptr;
    };
    // An idle statement of exactly this text, or a new one prepared from its first statement (raises
    // on an error). Only a text that is one statement is kept: `reuse` false prepares without looking
    // (the rest of a text of several statements, which would only fill the cache).
    Lease Take(std::string_view text, bool reuse = true);
    // Gives a statement back when its cursor is done with it: reset and kept for the next Take, or
    // finalized (a statement not kept, or the connection closed).
    void Give(const Lease& lease);
    // Finalizes every idle statement; those still leased are finalized when given back. Runs
    // before the connection closes.
    void Close();

    size_t IdleCount() const;
    bool Closed() const { return closed_; }

    struct Entry {
        std::vector<sqlite3_stmt*> idle;
        size_t consumed = 0;
        int leased = 0;
        uint64_t lastUse = 0;
    };

  private:
    void EvictOne();
    static constexpr size_t kTexts = 256;     // texts kept at most (generated ones must not grow it for ever)
    static constexpr size_t kIdlePerText = 4; // statements of one text kept at most
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    sqlite3* db_;
    bool closed_ = false;
    uint64_t clock_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};
