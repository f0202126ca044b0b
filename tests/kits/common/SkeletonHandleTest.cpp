/*
 * Drives a SkeletonHandle on a real engine with a small skeleton file written to a temporary
 * folder. The fixture loads the file, hands the data to the handle and steps time by 0.25 s; the
 * tests then read the results from the SkeletonAnimation underneath, through its history, current
 * track and time scale. A derived handle opens the protected hooks and notes the events it hears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kits/common/SkeletonHandle.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
using Kestrelvane::Common::SkeletonHandle;
using Kind = PlayRecord::Kind;

namespace {

const char* kFish = R"({"type": "Platform.SkeletonData", "fields": {
  "skins": [{"name": "blue", "sprite": "Sprites/Fish/Blue.svg"}],
  "animations": [
    {"name": "idle", "duration": 1.0},
    {"name": "attack", "duration": 0.75, "events": [{"name": "OnBullet", "time": 0.5}]}
  ]}})";

// A derived handle, as the protected hooks are meant for.
class ListeningHandle : public SkeletonHandle {
public:
    // One "animation/event" text per event, in order of arrival.
    std::vector<std::string> heard;
    using SkeletonHandle::DurationAnimation;
    using SkeletonHandle::RegisterEvent;
    using SkeletonHandle::UnRegisterEvent;

protected:
    void HandleEvent(TrackEntry& entry, const SkeletonEvent& e) override { heard.push_back(entry.AnimationName() + "/" + e.name); }
};

class SkeletonHandleTest : public ::testing::Test {
protected:
    // The order matters: the file must be on disk before it is loaded, and the engine must exist
    // before scene objects are made. The load key leaves out the resources folder and the
    // extension.
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "resources/Skeletons");
        WriteFile(dir_ / "resources/Skeletons/Fish.json", kFish);
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
        driver_ = std::make_unique<FixedStepDriver>(*engine_, 0.25);
        auto* fish = SceneObject::Create("Fish");
        anim_ = fish->AddComponent<SkeletonAnimation>();
        handle_ = fish->AddComponent<ListeningHandle>();
        // Without this the playing calls throw NullReferenceError, as the last test shows.
        handle_->skeleton = anim_;
        handle_->Initialized(engine_->GetAssets().Load<SkeletonData>("Skeletons/Fish"));
    }
    void TearDown() override {
        // The driver was built on the engine, so it goes first.
        driver_.reset();
        engine_.reset();
    }
    // Counts how often an animation was really started, which tells a restart from a call that
    // left the running one alone.
    size_t Starts() const { return anim_->History().Of(Kind::Start).size(); }

    // Declared first and so destroyed last, after the engine that reads from it.
    TempFolder dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FixedStepDriver> driver_;
    SkeletonAnimation* anim_ = nullptr;
    ListeningHandle* handle_ = nullptr;
};

}  // namespace

TEST_F(SkeletonHandleTest, TheSameNameAndLoopFlagKeepsTheAnimationRunning) {
    handle_->PlayAnimationWithName("idle", true);
    // Two steps bring the track to 0.5 s, a position that a restart would reset to 0.
    driver_->Step(2);
    handle_->PlayAnimationWithName("idle", true);
    EXPECT_EQ(Starts(), 1u);
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.5) << "not restarted";
    EXPECT_TRUE(handle_->IsPlaying("idle"));
    EXPECT_FALSE(handle_->IsPlaying("attack"));

    // The other loop flag restarts it with that flag.
    handle_->PlayAnimationWithName("idle", false);
    EXPECT_EQ(Starts(), 2u);
    EXPECT_FALSE(anim_->State().GetCurrent(0)->Loop());
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.0);

    // A new name starts with the flag of this call.
    handle_->PlayAnimationWithName("attack", true, 2.0f);
    EXPECT_EQ(Starts(), 3u);
    EXPECT_TRUE(anim_->State().GetCurrent(0)->Loop());
    EXPECT_EQ(anim_->TimeScale(), 2.0f);
}

TEST_F(SkeletonHandleTest, ForceInitRebuildsTheSkeleton) {
    handle_->PlayAnimationWithName("idle", true);
    driver_->Step();
    // Name and flag match the running animation, so without the fourth argument this call would
    // change nothing.
    handle_->PlayAnimationWithName("idle", true, 1.0f, true);
    EXPECT_EQ(anim_->State().GetCurrent(0), nullptr) << "rebuilt from the authored (empty) start animation";
    // With no current track, the empty name counts as the one playing.
    EXPECT_TRUE(handle_->IsPlaying(""));
}

TEST_F(SkeletonHandleTest, PauseAndResumeRememberTheScale) {
    handle_->PlayAnimationWithName("idle", true, 1.5f);
    // Pause stores the current scale, 1.5, and then sets it to 0.
    handle_->Pause();
    EXPECT_EQ(anim_->TimeScale(), 0.0f);
    // Played while paused with scale 1, which Resume then overwrites with the stored 1.5.
    handle_->PlayAnimationWithName("idle", true, 1.0f);
    handle_->Resume();
    EXPECT_EQ(anim_->TimeScale(), 1.5f) << "the scale remembered by Pause, not the one played with";

    handle_->Pause();
    handle_->Pause();  // remembers 0 the second time
    handle_->Resume();
    EXPECT_EQ(anim_->TimeScale(), 0.0f);
}

TEST_F(SkeletonHandleTest, DurationsAndEvents) {
    EXPECT_FLOAT_EQ(handle_->DurationAnimation("attack"), 0.75f);
    // An unknown animation name has a duration of 0 and raises no error.
    EXPECT_EQ(handle_->DurationAnimation("swim"), 0.0f);

    handle_->RegisterEvent();
    handle_->PlayAnimationWithName("attack");
    // Three steps cover 0.75 s and pass the event at 0.5 s once.
    driver_->Step(3);
    EXPECT_EQ(handle_->heard, std::vector<std::string>{"attack/OnBullet"});
    handle_->UnRegisterEvent();
    handle_->PlayAnimationWithName("attack", true);
    // The same stretch passes the event again, but after UnRegisterEvent the count stays at 1.
    driver_->Step(3);
    EXPECT_EQ(handle_->heard.size(), 1u);
}

TEST_F(SkeletonHandleTest, AnUnsetSkeletonIsAReferenceError) {
    // Skeleton() may be asked for while unset and returns null; the calls that need one throw.
    auto* bare = SceneObject::Create("Bare")->AddComponent<SkeletonHandle>();
    EXPECT_EQ(bare->Skeleton(), nullptr);
    EXPECT_THROW(bare->PlayAnimationWithName("idle"), NullReferenceError);
    EXPECT_THROW(bare->IsPlaying("idle"), NullReferenceError);
    EXPECT_THROW(bare->Pause(), NullReferenceError);
}
