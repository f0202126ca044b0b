/*
 * Keeps entries in a map whose values are either an int or a string, so writing a key replaces its
 * old kind along with its value. There is no locking here.
 */
#include "platform/store/MemoryStore.h"

namespace Platform {

bool MemoryStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void MemoryStore::SetInt(std::string_view key, int value) { entries_.insert_or_assign(std::string(key), value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStore::DeleteKey(std::string_view key) {
    // Deleting an absent key does nothing.
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void MemoryStore::DeleteAll() { entries_.clear(); }

std::optional<int> MemoryStore::FindInt(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // get_if gives null when the entry holds a string, so a key set to the text "5" reads as
    // absent here, not as 5.
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return std::nullopt;
}

std::optional<std::string> MemoryStore::FindString(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace Platform
