#pragma once
// A store that lives only as long as the process: for tests, and the fallback when no
// durable store was set up.
#include <map>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace Platform {

class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> entries_;
};

}  // namespace Platform
