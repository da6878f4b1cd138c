#include "PreparedNames.h"

const std::string* PreparedNames::Find(std::string_view key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->name;
}

const std::string& PreparedNames::Add(std::string key, std::string name) {
    order_.push_front(Entry{std::move(key), std::move(name)});
    index_[order_.front().key] = order_.begin();
    return order_.front().name;
}

void PreparedNames::ForgetOldest() {
    index_.erase(order_.back().key);
    order_.pop_back();
}
