/*
 * Checks that the SQLite store keeps what it was given and what it does with a file it cannot use.
 * Damaged content is moved aside under a dated name, with one logged error, and a fresh store
 * starts. A file that cannot be reached or opened raises a StoreError and stays where it is. Cases
 * that need a kill, a size limit or another user run in a forked child, which reports back through
 * its exit code. The clock is faked so the dated names are known in advance.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Set(clock); }
    void TearDown() override { Clock::Reset(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 12, 18, 7, 53, 16));
    TempFolder folder;
    fs::path file = folder / "prefs.db";
    // The name a damaged file gets at the clock's fixed time: date, then time, as 20261218-075316.
    fs::path aside = folder / "prefs.db.corrupt-20261218-075316";
};

// Runs `body` in a child process and returns how it ended (the waitpid status). Nothing
// of the parent's store may be open across the fork.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Stays 1 if the body throws, so an unexpected exception reads as a failure in the parent.
        int code = 1;
        try {
            code = body();
        } catch (...) {
        }
        // Leaves without running destructors or exit handlers. The child has copies of the
        // parent's objects, and a normal exit could clean up things the parent is still using.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// At least 8192 bytes of text without SQLite's file header. The result is the same on each call,
// so a test can build it again to compare.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; bytes.size() < 8192; ++i) bytes += "not a database, line " + std::to_string(i) + "\n";
    return bytes;
}

}  // namespace

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    {
        SqliteStore store(file);
        store.SetInt("pelko.quellbrookCURRENT_COIN", 990);
        store.SetString("pelko.quellbrookLEVEL_DATA", "{\"Items\":[5,2,9]}");
        store.SetString("gone", "soon");
        store.DeleteKey("gone");
        // Looked at while the store is open, because SQLite normally removes the log when the last
        // connection closes.
        EXPECT_TRUE(fs::exists(folder / "prefs.db-wal")) << "the store writes ahead in WAL mode";
    }
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("pelko.quellbrookCURRENT_COIN"), 990);
    // The kind is saved along with the value: after reopening, the int still does not read as a
    // text.
    EXPECT_EQ(reopened.GetString("pelko.quellbrookCURRENT_COIN", "kind kept"), "kind kept");
    EXPECT_EQ(reopened.GetString("pelko.quellbrookLEVEL_DATA"), "{\"Items\":[5,2,9]}");
    EXPECT_FALSE(reopened.HasKey("gone"));
    reopened.DeleteAll();
    // Opened while the previous store is still open, so the deletion must already be in the shared
    // file and not wait for a close.
    SqliteStore third(file);
    EXPECT_FALSE(third.HasKey("pelko.quellbrookCURRENT_COIN"));
}

// A set has reached the file when it returns: a process killed the moment after loses nothing.
TEST_F(SqliteStoreTest, ASetSurvivesAKillRightAfterIt) {
    const int status = InChild([&] {
        SqliteStore store(file);
        store.SetString("pelko.quellbrook.KEY_USER_NAME", "Fin");
        store.SetInt("pelko.quellbrookCURRENT_LEVEL", 12);
        // SIGKILL cannot be caught, so the store's destructor does not run. Whatever the parent
        // finds was written by the set calls themselves.
        kill(getpid(), SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    LogRecorder log;
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("pelko.quellbrookCURRENT_LEVEL"), 12);
    EXPECT_EQ(store.GetString("pelko.quellbrook.KEY_USER_NAME"), "Fin");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteStoreTest, AFailedWriteRaisesAndLeavesNoTrace) {
    const int status = InChild([&] {
        SqliteStore store(file);
        store.SetInt("kept", 1);
        // Cap file growth so the next large write cannot reach the disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB against a text of 1 MiB. With SIGXFSZ ignored, a write past the limit fails with
        // an error and does not end the process. The limit holds for the whole process, which is
        // why this runs in a child.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            store.SetString("big", std::string(1 << 20, 'x'));
            return 2;  // pretended success
        } catch (const StoreError& e) {
            const std::string message = e.what();
            // The error has to name both the key and the file, or the reader cannot tell which
            // save was lost.
            if (message.find("'big'") == std::string::npos || message.find(file.string()) == std::string::npos) return 3;
        }
        // Asked of the same open store, so the failed write must also have left it usable: the big
        // key absent and the earlier value still readable.
        return store.HasKey("big") ? 4 : store.GetInt("kept") == 1 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no error raised, 3: message names neither key nor file, "
                                         "4: the failed value was kept, 5: an earlier value was lost";
}

TEST_F(SqliteStoreTest, AGarbageFileIsMovedAsideWithItsCompanionsAndAFreshStoreStarts) {
    const std::string garbage = Garbage();
    WriteFile(file, garbage);
    // Leftover companions have to move too. Left beside the fresh database, an old log would not
    // belong to it.
    WriteFile(folder / "prefs.db-wal", "stale log");
    WriteFile(folder / "prefs.db-shm", "stale index");

    LogRecorder log;
    {
        SqliteStore store(file);
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("pelko.quellbrookCURRENT_COIN", 250);
    }
    // One error for the whole move, although three files changed their names. It gives both the
    // old and the new path, so the data can be found again.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string message = log.Messages(LogLevel::Error)[0];
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside.string()), std::string::npos) << message;

    EXPECT_EQ(ReadFile(aside), garbage);
    EXPECT_EQ(ReadFile(folder / "prefs.db.corrupt-20261218-075316-wal"), "stale log");
    // The shared-memory index is SQLite's own, rebuilt from the log on every open: it moves
    // along, but its bytes are not the player's data.
    EXPECT_TRUE(fs::exists(folder / "prefs.db.corrupt-20261218-075316-shm"));
    // The stale index went with the damaged file, and the fresh store's own one is gone because
    // the store was closed at the end of the block.
    EXPECT_FALSE(fs::exists(folder / "prefs.db-shm"));
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("pelko.quellbrookCURRENT_COIN"), 250);
    // Still the one error from before: the replacement is a sound store and opens without a second
    // recovery.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// A database whose pages were overwritten fails the integrity check and is moved aside too.
TEST_F(SqliteStoreTest, ADamagedDatabaseIsMovedAside) {
    {
        SqliteStore store(file);
        // 400 values of 40 bytes are 16,000 bytes, enough to fill more than the three 4096-byte
        // pages the test needs.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Read after the store has closed, when the log has been folded into the main file.
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The header still looks like
    // a database, so a check of the header alone would not notice. The cast keeps the low byte of
    // i * 7, so the pattern is the same on each run.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(file, bytes);

    LogRecorder log;
    SqliteStore store(file);
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(ReadFile(aside), bytes);
}

TEST_F(SqliteStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // The plain dated name is taken, and of the -2 set only the log name is. A number is usable
    // only if none of its names exist, so the damaged file has to go to -3.
    WriteFile(aside, "an earlier damaged file");
    WriteFile(folder / "prefs.db.corrupt-20261218-075316-2-wal", "an earlier log");
    WriteFile(file, Garbage());

    LogRecorder log;
    SqliteStore store(file);
    EXPECT_EQ(ReadFile(aside), "an earlier damaged file");
    EXPECT_EQ(ReadFile(folder / "prefs.db.corrupt-20261218-075316-2-wal"), "an earlier log");
    EXPECT_EQ(ReadFile(folder / "prefs.db.corrupt-20261218-075316-3"), Garbage());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.db.corrupt-20261218-075316-3"));
}

TEST_F(SqliteStoreTest, AStoreInAMissingFolderIsAnErrorNotARecovery) {
    LogRecorder log;
    // With the folder missing there is nothing to rescue, so the store raises, logs no recovery
    // and does not create the folder.
    EXPECT_THROW(SqliteStore(folder / "missing" / "prefs.db"), StoreError);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

namespace {

// Runs `body` in a child process as an ordinary user, so that file permissions hold even when
// the tests run as root; the folder is handed to that user first.
template <typename Body>
int AsOrdinaryUser(const fs::path& folder, Body body) {
    constexpr uid_t kNobody = 65534;
    // Only needed as root. Without it the ordinary user might not be able to create SQLite's
    // companion files in the folder.
    if (geteuid() == 0 && chown(folder.c_str(), kNobody, kNobody) != 0) return -1;
    return InChild([&] {
        // The group has to change first, because once the user has been given up the process may
        // no longer change its group. 90 lies outside the codes the bodies return, so a failed
        // switch is not taken for a test result.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 90;
        return body();
    });
}

// Goes by the marker in the name and not by one exact name, so a numbered or companion copy is
// found too.
bool NothingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
}

}  // namespace

// A file the player cannot open is theirs, not damage: the store stops with the file and the
// cause, and leaves it exactly as it was.
TEST_F(SqliteStoreTest, AFileThatCannotBeOpenedIsAnErrorAndStaysUntouched) {
    {
        SqliteStore store(file);
        store.SetInt("pelko.quellbrookCURRENT_COIN", 990);
    }
    // Taken before the permissions are removed, to compare byte for byte at the end.
    const std::string before = ReadFile(file);
    fs::permissions(file, fs::perms::none);
    const int status = AsOrdinaryUser(folder.Path(), [&] {
        // Made inside the child, because what is logged there does not reach a recorder in the
        // parent.
        LogRecorder log;
        try {
            SqliteStore store(file);
            return 2;  // opened anyway
        } catch (const StoreError& e) {
            const std::string message = e.what();
            if (message.find(file.string()) == std::string::npos) return 3;
            // The system's own reason has to be in the message, so the player can see it is a
            // matter of permissions.
            if (message.find("Permission denied") == std::string::npos) return 4;
        }
        return log.Count(LogLevel::Error) == 0 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: opened, 3: file not named, 4: cause not named, 5: logged as damage";
    EXPECT_TRUE(NothingMovedAside(folder.Path()));
    // Access is given back before the parent reads the file, since it may not be running as root.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(file), before);
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("pelko.quellbrookCURRENT_COIN"), 990);
}

TEST_F(SqliteStoreTest, AFolderInTheStoresPlaceIsAnErrorAndStaysUntouched) {
    // A folder with something in it, so that moving, replacing or emptying it would show.
    fs::create_directory(file);
    WriteFile(file / "note.txt", "mine");
    LogRecorder log;
    try {
        SqliteStore store(file);
        ADD_FAILURE() << "a folder opened as a store";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(NothingMovedAside(folder.Path()));
    EXPECT_EQ(ReadFile(file / "note.txt"), "mine");
}

// A read-only store still gives the player what it holds, and says at once that saves fail.
TEST_F(SqliteStoreTest, AReadOnlyFileOpensWithAWarningAndItsSavesRaise) {
    {
        SqliteStore store(file);
        store.SetInt("pelko.quellbrookCURRENT_LEVEL", 12);
    }
    // Readable by everyone, because when the tests run as root the child is a different user from
    // the file's owner.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int status = AsOrdinaryUser(folder.Path(), [&] {
        LogRecorder log;
        SqliteStore store(file);
        // Checked before any save is tried: the warning has to come from opening the store.
        if (!log.Contains(LogLevel::Warning, "read-only") || !log.Contains(LogLevel::Warning, file.string())) return 2;
        if (store.GetInt("pelko.quellbrookCURRENT_LEVEL") != 12) return 3;
        try {
            store.SetInt("pelko.quellbrookCURRENT_LEVEL", 13);
            // Reached only if the save returned normally, which would leave the player believing
            // that level 13 was kept.
            return 4;
        } catch (const StoreError&) {
        }
        return log.Count(LogLevel::Error) == 0 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no warning at open, 3: value not read, 4: a save pretended to work, "
                                         "5: logged as damage";
    EXPECT_TRUE(NothingMovedAside(folder.Path()));
}

TEST_F(SqliteStoreTest, ZeroBytesAreAnEmptyStoreAndATruncatedFileIsDamage) {
    // A file of no bytes counts as a new database. It takes values at once, with no error and no
    // copy set aside.
    WriteFile(file, "");
    {
        LogRecorder log;
        SqliteStore store(file);
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("kept", 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(NothingMovedAside(folder.Path()));
    }
    {
        SqliteStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Folding the log in first makes the file itself hold every page.
    {
        // Opening and closing is all that is needed here; closing the last connection folds the
        // log into the file.
        SqliteStore store(file);
    }
    const std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Half the file plus 100 bytes does not end on a page boundary. With seven 4096-byte pages,
    // 28,672 bytes become 14,436: three whole pages and 2,148 bytes of a fourth.
    const std::string truncated = bytes.substr(0, bytes.size() / 2 + 100);
    // Any leftover log could supply the pages that were cut off and hide the damage. Removing a
    // file that is not there is no error.
    fs::remove(folder / "prefs.db-wal");
    fs::remove(folder / "prefs.db-shm");
    WriteFile(file, truncated);
    LogRecorder log;
    SqliteStore store(file);
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The shortened file is kept exactly as it was found, with nothing padded or repaired.
    EXPECT_EQ(ReadFile(aside), truncated);
}
