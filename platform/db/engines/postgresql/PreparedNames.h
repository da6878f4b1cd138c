#pragma once
// The statements a connection has prepared on the server, by statement text and parameter types,
// bounded as the embedded engine's statement cache is: generated texts (every filter makes new
// ones) must not fill the server process for ever. The least recently used one falls out first;
// the connection releases it on the server.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

class PreparedNames {
  public:
    static constexpr size_t kLimit = 256;

    // The server's name of the statement prepared for `key`, now the most recently used; nullptr
    // when there is none.
    const std::string* Find(std::string_view key);
    // A name no statement of this connection has had, for the next one to prepare.
    std::string FreshName() { return "karvo_" + std::to_string(++made_); }
    // Records the statement prepared for `key` under `name`.
    const std::string& Add(std::string key, std::string name);
    bool Full() const { return index_.size() >= kLimit; }
    // The least recently used statement's name; it stays known until ForgetOldest.
    const std::string& Oldest() const { return order_.back().name; }
    void ForgetOldest();
    size_t Size() const { return index_.size(); }

  private:
    struct Entry {
        std::string key, name;
    };
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator, Hash, std::equal_to<>> index_;
    unsigned long long made_ = 0;
};
