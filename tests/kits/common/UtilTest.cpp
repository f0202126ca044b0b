/*
 * Checks the collection helpers: shuffling, random picks and pops, dictionary building, ranges and
 * extremes. The random helpers draw from one shared generator, Rand::ThreadSafe(), so a test that
 * depends on its state reseeds it first. Many then run a separate Random with the same seed
 * alongside and compare the next value, which reveals how many draws a helper used. Null, empty
 * and mismatched input is checked by error type and often by parameter name or message too.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "kits/common/Util.h"
#include "kits/common/utility/Util.h"

using Velmo::Common::Rand;
using Velmo::Common::Random;
using Velmo::Common::Util;

namespace {
// Gives 0 to n-1 in order. n must not be negative, since it is cast to an unsigned size.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Passes only if the call throws the argument-null error with this name and message. The message
// is a parameter because the two utility classes word it differently.
template <class F>
void ExpectArgumentNull(F&& f, const std::string& name, const std::string& message = "Value cannot be null.") {
    try {
        f();
        ADD_FAILURE() << "expected an argument-null error naming " << name;
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), name);
        EXPECT_EQ(e.BareMessage(), message);
    }
}
}  // namespace

// Orders from a separate script that follows the generator's and the shuffle's definitions.
TEST(Shuffle, ASeededShuffleGivesOneExactOrder) {
    auto list = Iota(10);
    // Reseeding has to come directly before the shuffle; a draw in between would shift the whole
    // order.
    Rand::ThreadSafe().Reinitialise(123456789);
    Util::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{0, 7, 3, 8, 1, 4, 2, 6, 9, 5}));

    auto array = Iota(10);
    Rand::ThreadSafe().Reinitialise(42);
    // The span covers the vector's own elements, so the shuffle shows up in the vector itself.
    Util::Shuffle(std::span<int>(array));
    EXPECT_EQ(array, (std::vector<int>{9, 4, 0, 7, 5, 8, 6, 3, 2, 1}));
}

TEST(Shuffle, DrawsOncePerElementBeyondTheFirst) {
    // Ten elements: nine draws with bounds 10 down to 2.
    Rand::ThreadSafe().Reinitialise(5);
    auto list = Iota(10);
    Util::Shuffle(list);
    // The twin skips nine values. If the shared generator then yields the same next value, the
    // shuffle used nine, no more and no fewer.
    Random twin(5);
    for (int i = 0; i < 9; ++i) twin.NextUInt();
    EXPECT_EQ(Rand::ThreadSafe().NextUInt(), twin.NextUInt());

    for (int n : {0, 1}) {
        Rand::ThreadSafe().Reinitialise(5);
        auto small = Iota(n);
        Util::Shuffle(small);
        EXPECT_EQ(small, Iota(n));
        // A fresh generator's first value must still be the next one, which proves the seed state
        // was untouched.
        EXPECT_EQ(Rand::ThreadSafe().NextUInt(), Random(5).NextUInt()) << "no draw for " << n << " elements";
    }
}

TEST(Shuffle, ADictionaryComesBackAsANewOneWithTheSamePairs) {
    const std::map<std::string, int> source{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    Rand::ThreadSafe().Reinitialise(3);
    auto shuffled = Util::Shuffle(source);
    // std::map keeps its keys sorted, so only the pairs can be compared here, not an order.
    EXPECT_EQ(shuffled, source);
    EXPECT_EQ(source.size(), 4u);
}

TEST(PickAndPop, EmptyCollectionsGiveDefaults) {
    std::vector<int> empty;
    Rand::ThreadSafe().Reinitialise(8);
    EXPECT_EQ(Util::PickRandom(empty), 0);
    // For an empty collection pop reports index 0, whereas the indexed pick below reports -1.
    // Callers cannot test both for emptiness in the same way.
    EXPECT_EQ(Util::PopRandomWithIndex(empty), std::make_pair(0, 0));
    EXPECT_EQ(Util::PopRandom(empty), 0);
    EXPECT_EQ(Rand::ThreadSafe().NextUInt(), Random(8).NextUInt()) << "pick and pop of nothing draw nothing";

    Rand::ThreadSafe().Reinitialise(8);
    EXPECT_EQ(Util::PickRandomWithIndex(empty), std::make_pair(0, -1));
    Random twin(8);
    // One skipped value stands for the draw made even though there was nothing to pick.
    twin.NextUInt();
    EXPECT_EQ(Rand::ThreadSafe().NextUInt(), twin.NextUInt()) << "pick with index draws even when empty";
}

TEST(PickAndPop, DrawFromTheWholeCollection) {
    std::vector<int> one{42};
    EXPECT_EQ(Util::PickRandom(one), 42);
    EXPECT_EQ(Util::PickRandomWithIndex(one), std::make_pair(42, 0));

    std::vector<std::string> items{"a", "b", "c", "d"};
    Rand::ThreadSafe().Reinitialise(1234);
    Random twin(1234);
    auto [item, index] = Util::PopRandomWithIndex(items);
    // The bound is 4, the size before removal, so the twin must be asked with the old size.
    EXPECT_EQ(index, twin.Next(0, 4));
    EXPECT_EQ(items.size(), 3u);
    // Index 1 must belong to "b": the index refers to the collection before the item was taken
    // out.
    EXPECT_EQ(std::string(1, static_cast<char>('a' + index)), item);

    std::set<int> seen;
    std::vector<int> four{0, 1, 2, 3};
    // Missing one of four values in 200 even draws has a chance of about 1 in 10^24, and the seed
    // set above keeps the run repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(Util::PickRandom(four));
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Arguments, AbsentCollectionsAreNamed) {
    // Typed null pointers are needed so that the templates can deduce the collection type; a bare
    // nullptr has none.
    std::vector<int>* none = nullptr;
    std::unordered_map<int, int>* noDictionary = nullptr;
    ExpectArgumentNull([&] { Util::PickRandom(none); }, "collection");
    ExpectArgumentNull([&] { Util::PickRandomWithIndex(none); }, "collection");
    ExpectArgumentNull([&] { Util::PopRandom(none); }, "collection");
    ExpectArgumentNull([&] { Util::PopRandomWithIndex(none); }, "collection");
    ExpectArgumentNull([&] { Util::Add(noDictionary, 1, 2); }, "dictionary");
    std::vector<int> values{1};
    // With both missing, the keys are reported, so they are checked first.
    ExpectArgumentNull([&] { Util::MakeDictionary(none, none); }, "keys");
    ExpectArgumentNull([&] { Util::MakeDictionary(&values, none); }, "values");

    // The game's twin builds the same errors with an empty message.
    using Twin = Kestrelvane::Utility::Util;
    ExpectArgumentNull([&] { Twin::PickRandom(none); }, "collection", "");
    ExpectArgumentNull([&] { Twin::MakeDictionary(none, none); }, "keys", "");
    ExpectArgumentNull([&] { Twin::MaxIndex(none); }, "collection", "");
}

TEST(Dictionaries, MakeAddAndLookUp) {
    std::vector<std::string> keys{"x", "y"};
    std::vector<int> values{1, 2};
    auto d = Util::MakeDictionary(keys, values);
    EXPECT_EQ(d, (std::unordered_map<std::string, int>{{"x", 1}, {"y", 2}}));

    std::vector<int> short_{1};
    try {
        Util::MakeDictionary(keys, short_);
        FAIL();
    } catch (const Platform::ArgumentError& e) {
        // The message is matched letter for letter, spelling included, so editing the text breaks
        // this test.
        EXPECT_STREQ(e.what(), "Size keys and size values diffirent!");
    }
    std::vector<std::string> repeated{"x", "x"};
    // A repeated key is an error; it does not overwrite the earlier value.
    EXPECT_THROW(Util::MakeDictionary(repeated, values), Platform::ArgumentError);

    // Adding an existing key returns false and keeps the old value 1.
    EXPECT_FALSE(Util::Add(d, std::string("x"), 9));
    EXPECT_EQ(d["x"], 1);
    EXPECT_TRUE(Util::Add(d, std::string("z"), 3));
    EXPECT_EQ(Util::GetOrDefault(d, "z", -1), 3);
    EXPECT_EQ(Util::GetOrDefault(d, "w", -1), -1);
}

TEST(Sub, CopiesARangeAndRejectsOneOutside) {
    std::vector<int> v{1, 2, 3, 4, 5};
    EXPECT_EQ(Util::Sub(v, 1, 3), (std::vector<int>{2, 3, 4}));
    // A start equal to the size is allowed when the count is 0. Just below, 3 + 3 = 6 passes the
    // end of five elements and throws.
    EXPECT_EQ(Util::Sub(v, 5, 0), std::vector<int>{});
    EXPECT_THROW(Util::Sub(v, 3, 3), std::out_of_range);
    EXPECT_THROW(Util::Sub(v, -1, 1), std::out_of_range);
    EXPECT_THROW(Util::Sub(v, 0, -1), Platform::ArgumentOutOfRangeError);
}

TEST(RangeHelpers, ScaleOneDrawIntoTheBounds) {
    Random r(0), twin(0);
    double d = twin.NextDouble();
    // The twin recomputes the formula: lower bound plus the width times one draw from 0 to 1.
    EXPECT_EQ(Util::Next(r, 10.0, 20.0), 10.0 + 10.0 * d);
    double d2 = twin.NextDouble();
    // The sum is done in double and narrowed once at the end; doing it in float could differ in
    // the last bit.
    EXPECT_EQ(Util::Next(r, 1.0f, 3.0f), static_cast<float>(1.0 + d2 * 2.0));
    // Reversed bounds are not checked: the result lies above the upper one.
    float reversed = Util::Next(r, 5.0f, 1.0f);
    EXPECT_GT(reversed, 1.0f);
    EXPECT_LE(reversed, 5.0f);
}

TEST(TwinUtil, LargestAndSmallest) {
    using Twin = Kestrelvane::Utility::Util;
    // The pair is index first, then value, the reverse of PickRandomWithIndex. On ties the
    // earliest index wins.
    EXPECT_EQ(Twin::MaxIndex(std::vector<int>{3, 7, 7, 1}), std::make_pair(1, 7));
    EXPECT_EQ(Twin::MinIndex(std::vector<int>{2, 1, 1}), std::make_pair(1, 1));
    EXPECT_THROW(Twin::MaxIndex(std::vector<int>{}), std::out_of_range);
    std::vector<std::string> words{"bb", "a", "cc", "ddd"};
    auto length = [](const std::string& s) { return s.size(); };
    // The selector only ranks the items; the item itself is returned, not its length.
    EXPECT_EQ(Twin::MaxItem(words, length), "ddd");
    EXPECT_EQ(Twin::MinItem(words, length), "a");
    EXPECT_EQ(Twin::MaxItem(std::vector<std::string>{"bb", "cc"}, length), "bb") << "ties keep the earliest";
    try {
        // Empty input raises a different error here than in MaxIndex, so a caller handling both
        // needs both types.
        Twin::MaxItem(std::vector<std::string>{}, length);
        FAIL();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Sequence is empty.");
    }
    std::vector<int> list{1, 2};
    // On a list, Add works like insertion into a set: a value already present is refused and the
    // list stays as it was.
    EXPECT_FALSE(Twin::Add(list, 2));
    EXPECT_TRUE(Twin::Add(list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Twin::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Twin::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(Twin::IsNullOrEmpty(list));
}
