/*
 * Tests the list and map helpers, chiefly Split, which cuts a list or span into chunks that are
 * produced only while being walked. Chunks and Iota build plain int vectors so that results can be
 * compared directly. Bad sizes are refused at the call itself, whereas the contents are read later
 * from the live list.
 */
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <vector>

#include "kits/common/ExtensionEx.h"
#include "kits/common/UtilEx.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"

namespace {
template <class Seq>
std::vector<std::vector<int>> Chunks(const Seq& seq) {
    std::vector<std::vector<int>> out;
    for (const auto& chunk : seq) {
        // Copies the chunk's items out, so the result no longer depends on the source.
        out.push_back(chunk.ToVector());
        if (out.size() > 100) break;  // a runaway split must not hang the test
    }
    return out;
}
// Gives 0 to n-1, so an item's value is also its index.
std::vector<int> Iota(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}
}  // namespace

TEST(Split, ChunkSizes) {
    struct Case {
        int length, size;
        std::vector<size_t> chunkLengths;
    };
    // The last chunk takes what is left: 10 by 3 ends with 1. A size above the length gives one
    // short chunk, and an empty list gives none.
    for (const auto& c : std::vector<Case>{{10, 3, {3, 3, 3, 1}}, {7, 7, {7}}, {7, 8, {7}}, {0, 3, {}}, {6, 2, {2, 2, 2}}}) {
        auto list = Iota(c.length);
        std::vector<size_t> lengths;
        for (const auto& chunk : Chunks(UtilEx::Split(list, c.size))) lengths.push_back(chunk.size());
        EXPECT_EQ(lengths, c.chunkLengths) << c.length << " by " << c.size;
        lengths.clear();
        // The span overload must cut exactly like the list one.
        for (const auto& chunk : Chunks(UtilEx::Split(std::span<const int>(list), c.size))) lengths.push_back(chunk.size());
        EXPECT_EQ(lengths, c.chunkLengths) << "array form, " << c.length << " by " << c.size;
    }
    auto list = Iota(5);
    EXPECT_EQ(Chunks(UtilEx::Split(list, 2)), (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4}}));
}

TEST(Split, AChunkSizeOfZeroOrLessIsRejectedNamingTheSize) {
    auto list = Iota(4);
    for (int size : {0, -1}) {
        try {
            // The result is never walked, so the error has to come from the call and not from the
            // first step of the enumeration.
            UtilEx::Split(list, size);
            FAIL() << "size " << size << " must be rejected";
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "size");
            EXPECT_EQ(e.ActualValue(), std::to_string(size));
        }
        EXPECT_THROW(UtilEx::Split(std::span<const int>(list), size), Platform::ArgumentOutOfRangeError);
    }
}

TEST(Split, IsLazyAndReadsTheLiveList) {
    std::vector<int> list{1, 2, 3};
    auto seq = UtilEx::Split(list, 2);
    // Growing may move the vector's storage, so the sequence has to go through the list itself; a
    // stored data pointer or length would miss 4 and 5.
    list.push_back(4);
    list.push_back(5);
    EXPECT_EQ(Chunks(seq), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
}

TEST(GetClamped, ClampsIntoTheList) {
    std::vector<int> v{10, 20, 30};
    // Index -5 is raised to 0, and 6 is lowered to the last index, 2.
    EXPECT_EQ(UtilEx::GetClamped(v, -5), 10);
    EXPECT_EQ(UtilEx::GetClamped(v, 1), 20);
    EXPECT_EQ(UtilEx::GetClamped(v, 6), 30);
    // An empty list has no nearest index, so clamping cannot help and the call throws.
    EXPECT_THROW(UtilEx::GetClamped(std::vector<int>{}, 0), std::out_of_range);
}

TEST(UtilEx, ClearDestroysEveryDirectChildAtOnce) {
    Platform::Engine engine;
    auto* root = Platform::SceneObject::Create("root");
    Platform::Ref<Platform::SceneObject> a(Platform::SceneObject::Create("a", &root->GetTransform()));
    Platform::Ref<Platform::SceneObject> b(Platform::SceneObject::Create("b", &root->GetTransform()));
    Platform::Ref<Platform::SceneObject> grandchild(Platform::SceneObject::Create("g", &a->GetTransform()));
    // No driver exists here to end a frame, so the checks below hold only if the children are
    // destroyed within the call. The grandchild goes with its parent a.
    UtilEx::Clear(root->GetTransform());
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_FALSE(grandchild.IsAlive());
    EXPECT_TRUE(root->Children().empty());
}

TEST(ExtensionEx, GetOrDefault) {
    std::unordered_map<std::string, int> d{{"a", 1}};
    EXPECT_EQ(ExtensionEx::GetOrDefault(d, "a", 5), 1);
    EXPECT_EQ(ExtensionEx::GetOrDefault(d, "b", 5), 5);
    // Without a fallback argument a missing key gives the value type's default, 0 for int.
    EXPECT_EQ(ExtensionEx::GetOrDefault(d, "b"), 0);
}
