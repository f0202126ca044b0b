#pragma once
// A fresh process for the saved-data tests: an empty store that records what is read and
// written, a wall clock that stands still, and the holders at their initial values.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/StartupLoad.h"
#include "platform/core/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

class RecordingStore final : public Platform::KeyValueStore {
public:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value, std::less<>> entries;
    // "get KEY" and "set KEY" in the order they happened; reads are part of what tests observe.
    mutable std::vector<std::string> journal;

    bool HasKey(std::string_view key) const override { return entries.count(key) != 0; }
    void SetInt(std::string_view key, int value) override {
        journal.push_back("set " + std::string(key));
        entries[std::string(key)] = value;
    }
    void SetString(std::string_view key, std::string_view value) override {
        journal.push_back("set " + std::string(key));
        entries[std::string(key)] = std::string(value);
    }
    void DeleteKey(std::string_view key) override {
        if (auto it = entries.find(key); it != entries.end()) entries.erase(it);
    }
    void DeleteAll() override { entries.clear(); }

    std::optional<int> Int(const std::string& key) const {
        auto it = entries.find(key);
        if (it == entries.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> Text(const std::string& key) const {
        auto it = entries.find(key);
        if (it == entries.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }

protected:
    std::optional<int> FindInt(std::string_view key) const override {
        journal.push_back("get " + std::string(key));
        return Int(std::string(key));
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        journal.push_back("get " + std::string(key));
        return Text(std::string(key));
    }
};

class SavedData : public ::testing::Test {
protected:
    SavedData() {
        Platform::Prefs::Use(store);
        Platform::Clock::Set(clock);
        NewProcess();
    }
    ~SavedData() override {
        Platform::Clock::Reset();
        Platform::Prefs::Use(nullptr);
    }
    // The in-memory holders start afresh; the store keeps what was written.
    static void NewProcess() {
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::StartupLoad::Reset();
    }

    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<Platform::FakeClock> clock = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 3, 10, 9, 15, 0));
};
