// A process killed at any moment loses no save it was told had been committed, and leaves a
// store that opens and passes SQLite's full integrity check.
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "pelko.quellbrookCURRENT_LEVEL";

// The child: counts up from what the store holds, reporting each value once its set returned.
[[noreturn]] void Writer(const fs::path& file, int reportFd) {
    try {
        SqliteStore store(file);
        for (std::int32_t value = store.GetInt(kKey, 0) + 1;; ++value) {
            store.SetInt(kKey, value);
            if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "(could not open)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return result;
}

}  // namespace

TEST(StoreDurability, KillsAtRandomMomentsLoseNoCommittedValue) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    std::mt19937 random(20261226);  // seeded: every run kills at the same points of the count
    std::int32_t lastReported = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        // Let it commit a few values, then kill it somewhere inside a later write.
        const int reports = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < reports; ++i) {
            std::int32_t value = 0;
            if (read(fds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
            EXPECT_EQ(value, lastReported + 1) << "the count resumes from the last committed value";
            lastReported = value;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports sent before the kill landed are commits too.
        std::int32_t value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

        EXPECT_EQ(IntegrityCheck(file), "ok");
        LogRecorder log;
        SqliteStore store(file);
        const int stored = store.GetInt(kKey, 0);
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1) << "at most the one write in flight is there beyond the reports";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        lastReported = stored;
    }
    EXPECT_GT(lastReported, 40);
}
