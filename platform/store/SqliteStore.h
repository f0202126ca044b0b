#pragma once
// The durable store: one SQLite file. Every set is its own transaction, committed and synced
// before it returns, so a value the game has written survives a kill or a power cut.
#include <filesystem>
#include <memory>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreError.h"

namespace Platform {

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store at `file`, creating it when absent; a file of zero bytes is an empty
    // store. A file that SQLite finds damaged (not a database, or failing its integrity
    // check) is moved aside with its companion files (to "<file>.corrupt-YYYYMMDD-HHMMSS",
    // never over an existing file), reported through Log::Error, and a fresh store is
    // started. A file that cannot be opened or read (no permission, a folder in its place)
    // is left untouched and raises StoreError naming the file and the cause, as does a
    // store that cannot be created. A read-only file opens with a warning; its saves raise.
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;

private:
    struct Connection;
    struct OpenAttempt;
    static OpenAttempt TryOpen(const std::filesystem::path& file);

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace Platform
