#pragma once
// A key-value store of integers and texts. Each key holds one kind: reading the other kind
// gives the default, and setting a value replaces whatever kind the key held.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    int GetInt(std::string_view key, int defaultValue = 0) const { return FindInt(key).value_or(defaultValue); }
    std::string GetString(std::string_view key, std::string defaultValue = "") const {
        auto found = FindString(key);
        return found ? std::move(*found) : std::move(defaultValue);
    }
    // Writes raise StoreError when they cannot be made to last.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

protected:
    // Nothing when the key is absent or holds the other kind.
    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
};

}  // namespace Platform
