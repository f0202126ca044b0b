// The behaviour every store shares, run against each of them.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {

struct MemoryMaker {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

// The maker owns the folder, so the database file has a place for as long as the maker lives.
struct SqliteMaker {
    TempFolder folder;
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(folder / "prefs.db"); }
};

template <typename Maker>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The order matters: the maker is built before the store it makes and destroyed after it, so
    // the SQLite file is closed before its folder goes.
    Maker maker;
    std::unique_ptr<KeyValueStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
// GoogleTest asks this for a readable suffix, so failures name Memory or Sqlite and not a bare
// index.
class StoreNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(KeyValueStoreTest, Stores, StoreNames);

}  // namespace

TYPED_TEST(KeyValueStoreTest, AbsentKeysReadAsTheirDefaults) {
    // The base class depends on the type parameter, so its member is found only through this->.
    KeyValueStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("pelko.quellbrookCURRENT_COIN"));
    EXPECT_EQ(s.GetInt("pelko.quellbrookCURRENT_COIN"), 0);
    EXPECT_EQ(s.GetInt("pelko.quellbrookCURRENT_COIN", 250), 250);
    EXPECT_EQ(s.GetString("pelko.quellbrookCURRENT_PLAYER_ID"), "");
    EXPECT_EQ(s.GetString("pelko.quellbrookCURRENT_PLAYER_ID", "default"), "default");
}

TYPED_TEST(KeyValueStoreTest, ValuesRoundTripExactly) {
    KeyValueStore& s = *this->store;
    const int ints[] = {0, 1, -1, 250, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : ints) {
        // Read back with a default of 7, which is not among the values, so a lost value cannot
        // pass for a stored one.
        s.SetInt("n", value);
        EXPECT_EQ(s.GetInt("n", 7), value);
    }
    // The string with a nul inside is given its length, 3 + 1 + 6 = 10, because a plain literal
    // would stop at the nul. The last text would do harm if values were pasted into SQL.
    const std::string texts[] = {
        "",
        "True",
        "{\"Items\":[5,2,9]}",
        "-120.5,300,0,0.35,0.35,1",
        "Ünïcødé ✓ 日本",
        std::string("nul\0inside", 10),
        std::string(100000, 'x'),
        "'); DROP TABLE entries; --",
    };
    for (const std::string& text : texts) {
        s.SetString("t", text);
        EXPECT_TRUE(s.HasKey("t"));
        EXPECT_EQ(s.GetString("t", "default"), text);
    }
    // Keys are compared byte for byte, and any text may be one.
    s.SetInt("a", 1);
    // These keys differ from "a" only in case or by a trailing space, and the empty key is valid
    // too. All five are set before any is read, so two keys folded into one would show.
    s.SetInt("A", 2);
    s.SetInt("a ", 3);
    s.SetInt("", 4);
    s.SetInt("x' OR '1'='1", 5);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("A"), 2);
    EXPECT_EQ(s.GetInt("a "), 3);
    EXPECT_EQ(s.GetInt(""), 4);
    EXPECT_EQ(s.GetInt("x' OR '1'='1"), 5);
    EXPECT_FALSE(s.HasKey("b"));
}

TYPED_TEST(KeyValueStoreTest, AKeyHoldsOneKind) {
    KeyValueStore& s = *this->store;
    s.SetInt("k", 42);
    // The key exists but holds an int, so a text read gives the fallback and does not convert.
    EXPECT_EQ(s.GetString("k", "fallback"), "fallback");
    s.SetString("k", "42");
    EXPECT_TRUE(s.HasKey("k"));
    EXPECT_EQ(s.GetInt("k", -1), -1) << "a text never reads as an int, even one of digits";
    EXPECT_EQ(s.GetString("k"), "42");
    // Setting replaces the kind together with the value; the earlier text does not stay beside the
    // int.
    s.SetInt("k", 3);
    EXPECT_EQ(s.GetInt("k"), 3);
    EXPECT_EQ(s.GetString("k", "fallback"), "fallback");
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.SetInt("c", 3);
    s.DeleteKey("a");
    // Deleting a key that is not there is not an error.
    s.DeleteKey("never set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_EQ(s.GetString("b"), "two");
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // The store stays usable after being emptied.
    s.SetInt("c", 4);
    EXPECT_EQ(s.GetInt("c"), 4);
}
