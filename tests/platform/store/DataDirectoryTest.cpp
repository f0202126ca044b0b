/*
 * Checks how the data folder is chosen and that asking for it creates it. An override set by the
 * program comes first, then an absolute XDG_DATA_HOME, then HOME, and with none of them the call
 * throws. Both the override and the environment belong to the whole process, so guards restore
 * them when a test ends.
 */
#include "platform/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/StoreError.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Sets or clears one environment variable for the life of the guard.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is removed again and not left empty, since the two can
    // mean different things.
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct OverrideGuard {
    ~OverrideGuard() { DataDirectory::Set({}); }
};

}  // namespace

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    TempFolder folder;
    OverrideGuard reset;
    DataDirectory::Set({});
    const std::string home = (folder / "home").string();
    const std::string xdg = (folder / "xdg").string();
    EnvGuard homeVar("HOME", home.c_str());
    {
        EnvGuard xdgVar("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(DataDirectory::Path(), folder / "xdg" / "quellbrook");
        EXPECT_TRUE(fs::is_directory(folder / "xdg" / "quellbrook"));
    }
    {
        // A relative path is passed over as if the variable were unset, and the HOME folder is
        // used.
        EnvGuard xdgVar("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(DataDirectory::Path(), folder / "home" / ".local" / "share" / "quellbrook");
    }
    EnvGuard xdgVar("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataDirectory::StoreFile(), folder / "home" / ".local" / "share" / "quellbrook" / "prefs.db");
    EXPECT_TRUE(fs::is_directory(folder / "home" / ".local" / "share" / "quellbrook"));
    // Guards unwind in reverse, so this one puts the test's HOME back before homeVar restores the
    // real one.
    EnvGuard noHome("HOME", nullptr);
    EXPECT_THROW(DataDirectory::Path(), StoreError);
}

TEST(DataDirectory, AnOverrideWinsUntilCleared) {
    TempFolder folder;
    OverrideGuard reset;
    EnvGuard xdgVar("XDG_DATA_HOME", (folder / "xdg").c_str());
    DataDirectory::Set(folder / "chosen" / "nested");
    EXPECT_EQ(DataDirectory::Path(), folder / "chosen" / "nested");
    EXPECT_TRUE(fs::is_directory(folder / "chosen" / "nested"));
    EXPECT_EQ(DataDirectory::StoreFile(), folder / "chosen" / "nested" / "prefs.db");
    DataDirectory::Set({});
    EXPECT_EQ(DataDirectory::Path(), folder / "xdg" / "quellbrook");

    // A plain file stands where the folder should be, so no folder can be made there and the call
    // throws.
    WriteFile(folder / "a file", "in the way");
    DataDirectory::Set(folder / "a file");
    EXPECT_THROW(DataDirectory::Path(), StoreError);
}
