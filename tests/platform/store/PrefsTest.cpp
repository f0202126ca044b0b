/*
 * Checks the static front through which the program reaches its store. Each call goes to the store
 * installed with Use; with none installed, the first call sets up one in memory and warns that
 * values will not last. The installed store is global, so a guard clears it before and after each
 * test.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {

// Clearing at the start as well keeps a test independent of whatever ran before it.
struct PrefsGuard {
    PrefsGuard() { Prefs::Use(nullptr); }
    ~PrefsGuard() {
        Prefs::Use(nullptr);
        DataDirectory::Set({});
    }
};

}  // namespace

TEST(Prefs, WithoutAStoreItKeepsValuesInMemoryAndWarnsOnce) {
    PrefsGuard guard;
    LogRecorder log;
    EXPECT_EQ(Prefs::GetInt("pelko.quellbrookCURRENT_COIN", 250), 250);
    Prefs::SetInt("pelko.quellbrookCURRENT_COIN", 300);
    EXPECT_EQ(Prefs::GetInt("pelko.quellbrookCURRENT_COIN", 250), 300);
    // The stand-by store is made once and kept; a new one per call would lose the 300 set above.
    EXPECT_EQ(Prefs::Store(), Prefs::Store());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "will not persist"));
}

TEST(Prefs, CallsGoToTheInstalledStore) {
    PrefsGuard guard;
    LogRecorder log;
    const auto store = std::make_shared<MemoryStore>();
    Prefs::Use(store);
    EXPECT_EQ(Prefs::Store(), store);
    Prefs::SetInt("i", 5);
    Prefs::SetString("s", "True");
    // Read from the store itself, which shows that the set was passed on and not held in between.
    EXPECT_EQ(store->GetInt("i"), 5);
    EXPECT_EQ(Prefs::GetString("s"), "True");
    EXPECT_EQ(Prefs::GetString("absent", "default"), "default");
    EXPECT_TRUE(Prefs::HasKey("i"));
    Prefs::DeleteKey("i");
    EXPECT_FALSE(store->HasKey("i"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("s"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The program's wiring: the file store in the data folder keeps values across runs.
TEST(Prefs, TheFileStoreInTheDataFolderKeepsValuesAcrossRuns) {
    PrefsGuard guard;
    TempFolder folder;
    DataDirectory::Set(folder / "data");
    Prefs::Use(std::make_shared<SqliteStore>(DataDirectory::StoreFile()));
    Prefs::SetString("pelko.quellbrookIS_NEW_GAME", "False");
    // Prefs held the only reference, so this closes the file, as the end of a run would.
    Prefs::Use(nullptr);

    Prefs::Use(std::make_shared<SqliteStore>(DataDirectory::StoreFile()));
    // The fallback differs from the saved text, so a lost value would show.
    EXPECT_EQ(Prefs::GetString("pelko.quellbrookIS_NEW_GAME", "true"), "False");
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.db"));
}
