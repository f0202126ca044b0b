/*
 * Covers small independent helpers: periodic yielding, a manual-reset event, callback raising,
 * string building per thread, type and weak-reference caches, byte blocks, bit arrays and file
 * helpers. Most tests stand alone and fix the edge cases, such as null callbacks, empty inputs and
 * timeouts. The file tests share a fixture that builds a temporary folder with one file inside the
 * working directory and one beside it, so that a delete reaching too far would be noticed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kits/common/ByteBlocks.h"
#include "kits/common/ManualResetEventEx.h"
#include "kits/common/SafeEvent.h"
#include "kits/common/StringConcatEx.h"
#include "kits/common/ThreadUtility.h"
#include "kits/common/TypeCache.h"
#include "kits/common/WeakReference.h"
#include "kits/common/utility/BitArrayExtensions.h"
#include "kits/common/utility/Util.h"

using namespace Velmo::Common;
namespace KU = Kestrelvane::Utility;
namespace fs = std::filesystem;

// The yield is decided on the counter before it is raised. It happens at 0, 256 and 512, which are
// calls 1, 257 and 513, and the caller's counter ends at 600.
TEST(ThreadUtility, WaitYieldsOnceEveryFrequencyCalls) {
    std::int32_t counter = 0;
    std::vector<int> yieldedOn;
    for (int call = 1; call <= 600; ++call)
        if (ThreadUtility::Wait(counter)) yieldedOn.push_back(call);
    EXPECT_EQ(yieldedOn, (std::vector<int>{1, 257, 513}));
    EXPECT_EQ(counter, 600);
    std::int64_t big = 0x1122334455667788LL;
    EXPECT_EQ(ThreadUtility::VolatileRead(big), 0x1122334455667788LL);
    ThreadUtility::VolatileWrite(big, std::int64_t{-1});
    EXPECT_EQ(big, -1);
    float f = 0;
    ThreadUtility::VolatileWrite(f, 2.5f);
    EXPECT_EQ(ThreadUtility::VolatileRead(f), 2.5f);
}

TEST(ManualResetEventEx, WaitTellsWhetherItWasSignalled) {
    ManualResetEventEx e;
    EXPECT_FALSE(e.Wait(1));
    std::thread setter([&] { e.Set(); });
    // The signal stays set until Reset, so it makes no difference whether the other thread calls
    // Set before or after this wait begins.
    e.Wait();
    setter.join();
    EXPECT_TRUE(e.Wait(0));  // stays signalled
    e.Reset();
    EXPECT_FALSE(e.Wait(0));
}

TEST(SafeEvent, AThrowingCallbackStopsTheRest) {
    // A null event is accepted and does nothing. The cast is needed to choose the overload.
    SafeEvent::SafeRaise(static_cast<const Platform::Event<>*>(nullptr));
    std::vector<int> calls;
    Platform::Event<> ev;
    ev += [&] { calls.push_back(1); };
    ev += [&] {
        calls.push_back(2);
        throw std::runtime_error("boom");
    };
    ev += [&] { calls.push_back(3); };
    // Callbacks run in the order they were added, and the exception from the second reaches the
    // caller before the third gets its turn.
    EXPECT_THROW(SafeEvent::SafeRaise(&ev), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    std::vector<std::function<void(int)>> list{[&](int v) { calls.push_back(v); }, nullptr,
                                               [&](int v) { calls.push_back(v * 10); }};
    calls.clear();
    // The null entry is skipped and the others receive the argument, giving 4 and 4 * 10.
    SafeEvent::SafeRaise(&list, 4);
    EXPECT_EQ(calls, (std::vector<int>{4, 40}));
}

TEST(StringConcatEx, OneBuilderPerThread) {
    EXPECT_EQ(StringConcatEx::ConcatEx("a", 5), "a5");
    // A null string adds nothing to the result, wherever it stands among the arguments.
    EXPECT_EQ(StringConcatEx::ConcatEx("a", static_cast<const char*>(nullptr)), "a");
    EXPECT_EQ(StringConcatEx::ConcatEx("x", 0.5f), "x0.5");
    EXPECT_EQ(StringConcatEx::ConcatEx("x", std::int64_t{-7}), "x-7");
    EXPECT_EQ(StringConcatEx::ConcatEx("a", "b", nullptr, "d", "e"), "abde");
    EXPECT_GE(StringConcatEx::Builder().capacity(), 256u);
    std::string* mine = &StringConcatEx::Builder();
    std::string* theirs = nullptr;
    std::thread([&] { theirs = &StringConcatEx::Builder(); }).join();
    // This thread's builder is still alive while the other thread looks up its own, so equal
    // addresses would mean that the two share one.
    EXPECT_NE(mine, theirs);
}

TEST(TypeCaches, OneValuePerType) {
    EXPECT_EQ(TypeCache<int>::Type, std::type_index(typeid(int)));
    EXPECT_NE(TypeCache<int>::Type, TypeCache<float>::Type);
    EXPECT_EQ(TypeHash<int>::Hash, TypeHash<int>::Hash);
}

TEST(WeakReference, InvalidOnceTheTargetIsGone) {
    auto target = std::make_shared<int>(3);
    WeakReference<int> w(target);
    EXPECT_TRUE(w.IsValid());
    EXPECT_EQ(*w.Target(), 3);
    // Drops the sole owner. The weak reference does not keep the target alive, so from here on
    // Target returns null.
    target.reset();
    EXPECT_FALSE(w.IsValid());
    EXPECT_EQ(w.Target(), nullptr);
}

TEST(ByteBlocks, HalvesInDeclaredOrder) {
    Internal::Byte16 b(Internal::Byte8(1), Internal::Byte8(2));
    // Byte16 is made of two Byte8 halves, and the first constructor argument goes into the first
    // half. The size check below rules out padding in the largest block.
    EXPECT_EQ(b._a1._a1, 1);
    EXPECT_EQ(b._a2._a1, 2);
    EXPECT_EQ(sizeof(Internal::Byte8192), 8192u);
}

TEST(BitArrayExtensions, AnyAllNoneAndFlip) {
    std::vector<bool> empty;
    // With no bits there is nothing to contradict All or None, so both hold, while Any needs at
    // least one set bit.
    EXPECT_FALSE(KU::BitArrayExtensions::Any(empty));
    EXPECT_TRUE(KU::BitArrayExtensions::All(empty));
    EXPECT_TRUE(KU::BitArrayExtensions::None(empty));
    std::vector<bool> bits{false, true, false};
    EXPECT_TRUE(KU::BitArrayExtensions::Any(bits));
    EXPECT_FALSE(KU::BitArrayExtensions::All(bits));
    // Flipping bits 0 and 2 turns 0,1,0 into 1,1,1. Index 3 equals the size and is refused.
    KU::BitArrayExtensions::Flip(bits, 0);
    KU::BitArrayExtensions::Flip(bits, 2);
    EXPECT_TRUE(KU::BitArrayExtensions::All(bits));
    EXPECT_THROW(KU::BitArrayExtensions::Flip(bits, 3), std::out_of_range);
}

class KzFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps the tests apart, and removing it first
        // clears what an aborted run may have left.
        root_ = fs::temp_directory_path() /
                ("qb-kz-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "data/save.kz") << "x";
        std::ofstream(root_ / "outside.kz") << "keep";
    }
    void TearDown() override {
        std::error_code ec;
        // AFailedDeleteRaises leaves the folder read-only, and its contents could not be removed
        // until write permission returns. The error code overload keeps a failure here from
        // throwing.
        fs::permissions(root_ / "data", fs::perms::owner_all, ec);
        fs::remove_all(root_);
    }
    std::string Dir() const { return (root_ / "data").string(); }
    fs::path root_;
};

TEST_F(KzFiles, ExistsAndRemoveInsideTheFolder) {
    // Names are given without the .kz extension, which the helper adds.
    EXPECT_TRUE(KU::Util::ExistsFile(Dir(), "save"));
    EXPECT_FALSE(KU::Util::ExistsFile(Dir(), "other"));
    KU::Util::RemoveFile(Dir(), "other");  // missing: nothing happens
    KU::Util::RemoveFile(Dir(), "save");
    EXPECT_FALSE(fs::exists(root_ / "data/save.kz"));
}

TEST_F(KzFiles, HostileNamesAreRefusedAndNothingOutsideGoes) {
    const std::string outside = (root_ / "outside").string();
    // Covers an empty name, parent and nested paths, a backslash and an absolute path. Joining an
    // absolute path onto a folder discards the folder, so that name would point straight at
    // outside.kz if it were let through.
    for (const std::string& bad : {std::string(), std::string("../outside"), std::string("sub/x"),
                                   std::string("..\\outside"), outside, std::string("..")}) {
        try {
            KU::Util::RemoveFile(Dir(), bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "name");
        }
        EXPECT_THROW(KU::Util::ExistsFile(Dir(), bad), Platform::ArgumentError);
    }
    EXPECT_TRUE(fs::exists(root_ / "outside.kz"));
}

TEST_F(KzFiles, AFailedDeleteRaises) {
    // Deleting a file needs write permission on its folder, and root bypasses that check, so the
    // failure could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root may delete in a read-only folder";
    fs::permissions(root_ / "data", fs::perms::owner_read | fs::perms::owner_exec);
    // A missing file is ignored, but one that exists and cannot be deleted must raise an error.
    EXPECT_THROW(KU::Util::RemoveFile(Dir(), "save"), fs::filesystem_error);
    EXPECT_TRUE(fs::exists(root_ / "data/save.kz"));
}
