/*
 * Plays animations from a small skeleton table in fixed quarter-second frames and checks what is
 * reported, when, and what pose results. The fixture writes the table to a temporary folder, loads
 * it through the engine's assets and hands it to one component. Tests then drive that component by
 * animation name, which acts on track 0, or through its state, which takes any track. Results are
 * read from handlers, from the recorded history or from the skeleton's pose. The expected numbers
 * rest on the 0.25 s frame and on the durations in the table, so changing either shifts them.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
using Kind = PlayRecord::Kind;

namespace {

// The events of "attack" are listed out of time order on purpose of the checks below: they must
// fire by time, OnStart at 0 before OnBullet at 0.5. "blink" has no length, so it completes on
// every frame it loops.
const char* kFish = R"({"type": "Platform.SkeletonData", "fields": {
  "defaultSkin": "blue",
  "skins": [{"name": "blue", "sprite": "Sprites/Fish/Blue.svg"}, {"name": "red", "sprite": "Sprites/Fish/Red.svg"}],
  "animations": [
    {"name": "idle", "duration": 1.0, "effect": "bob"},
    {"name": "attack", "duration": 1.0, "effect": "shake",
     "events": [{"name": "OnBullet", "time": 0.5}, {"name": "OnStart", "time": 0}, {"name": "OnEnd", "time": 1.0}]},
    {"name": "die", "duration": 0.5, "effect": "fade"},
    {"name": "show", "duration": 0.5, "effect": "appear"},
    {"name": "blink", "duration": 0}
  ]}})";

class SkeletonTest : public ::testing::Test {
protected:
    // The order matters: the table must be on disk before it is loaded, and the component needs
    // its data before Initialize builds the skeleton and state from it.
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "resources/Skeletons");
        WriteFile(dir_ / "resources/Skeletons/Fish.json", kFish);
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
        driver_ = std::make_unique<FixedStepDriver>(*engine_, 0.25);
        object_ = SceneObject::Create("Fish");
        anim_ = object_->AddComponent<SkeletonAnimation>();
        anim_->SetSkeletonData(engine_->GetAssets().Load<SkeletonData>("Skeletons/Fish"));
        anim_->Initialize(true);
    }
    void TearDown() override {
        // The driver was built on a reference to the engine, so it goes first. object_ and anim_
        // must not be used again until SetUp has assigned them anew.
        driver_.reset();
        engine_.reset();
    }

    // "<frame>:<kind> <animation>[/<event>]" for each record, in order.
    std::vector<std::string> Timeline() const {
        std::vector<std::string> out;
        for (const auto& r : anim_->History().Records()) {
            // Indexed by the numeric value of the record's kind, so this list must keep the order
            // of PlayRecord::Kind; reordering the enum would mislabel the records.
            static const char* names[] = {"start", "event", "complete", "clear", "skin"};
            std::string s = std::to_string(r.frame) + ":" + names[static_cast<int>(r.kind)] + " " + r.animation;
            if (r.kind == Kind::Event) s += "/" + r.event;
            out.push_back(s);
        }
        return out;
    }

    // Declared first and so destroyed last, which keeps the folder on disk as long as the engine
    // exists.
    TempFolder dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FixedStepDriver> driver_;
    SceneObject* object_ = nullptr;
    SkeletonAnimation* anim_ = nullptr;
};

}  // namespace

TEST_F(SkeletonTest, EventsAndCompletionsLandOnTheFramesTheirTimesFallIn) {
    // 0.25 s frames: the entry set before frame 1 reaches 0.25 s at frame 1 and 1 s at frame 4.
    struct Case {
        const char* name;
        bool loop;
        int frames;
        std::vector<std::string> expected;
    };
    // In the looped attack, frame 4 reaches 1.0 s: OnEnd fires, the loop completes, and OnStart at
    // time 0 of the next round fires in the same frame. Frame 6 is 1.5 s, which is 0.5 s into that
    // round, hence OnBullet. Played once, the same animation adds nothing after frame 4, although
    // six frames run.
    const std::vector<Case> cases = {
        {"attack", false, 6,
         {"0:start attack", "1:event attack/OnStart", "2:event attack/OnBullet", "4:event attack/OnEnd",
          "4:complete attack"}},
        {"attack", true, 8,
         {"0:start attack", "1:event attack/OnStart", "2:event attack/OnBullet", "4:event attack/OnEnd",
          "4:complete attack", "4:event attack/OnStart", "6:event attack/OnBullet", "8:event attack/OnEnd",
          "8:complete attack", "8:event attack/OnStart"}},
        {"die", false, 4, {"0:start die", "2:complete die"}},
        {"blink", true, 2, {"0:start blink", "1:complete blink", "2:complete blink"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.loop ? " looped" : " once"));
        // The framework has already called SetUp for this test, so that engine is taken down
        // before a new one is built for the case.
        TearDown();
        SetUp();  // a fresh engine: frames count from 0 again
        // Leaves out anything recorded while the component was being set up, so the timeline
        // starts with the case's own start record.
        anim_->History().Clear();
        anim_->SetLoop(c.loop);
        anim_->SetAnimationName(c.name);
        driver_->Step(c.frames);
        EXPECT_EQ(Timeline(), c.expected);
    }
}

TEST_F(SkeletonTest, TheStateAndTheEntryReportToHandlersThatCanBeRemoved) {
    std::vector<std::string> seen;
    // Both handlers are kept in named Action objects because Remove needs the same object that was
    // added.
    Action<TrackEntry&> onComplete = [&](TrackEntry& e) { seen.push_back("complete " + e.AnimationName()); };
    Action<TrackEntry&, const SkeletonEvent&> onEvent = [&](TrackEntry&, const SkeletonEvent& ev) { seen.push_back(ev.name); };
    anim_->State().Complete.Add(onComplete);
    anim_->State().EventFired.Add(onEvent);
    TrackEntry* entry = anim_->State().SetAnimation(1, "attack", false);
    ASSERT_NE(entry, nullptr);
    entry->Complete.Add([&](TrackEntry&) { seen.push_back("entry complete"); });
    driver_->Step(2);
    // Two frames have brought the entry to 0.5 s, so OnStart and OnBullet were seen. OnEnd at 1.0
    // s comes after the removal and must be missing from the list.
    anim_->State().EventFired.Remove(onEvent);
    driver_->Step(2);
    // On completion the state's handler runs before the entry's own.
    EXPECT_EQ(seen, (std::vector<std::string>{"OnStart", "OnBullet", "complete attack", "entry complete"}));
    EXPECT_TRUE(entry->IsComplete());
    // A finished entry that does not loop stays readable and holds its time at the animation's
    // end.
    EXPECT_DOUBLE_EQ(entry->AnimationTime(), 1.0);
}

TEST_F(SkeletonTest, AHandlerMayReplaceTheEntryThatIsReportingToIt) {
    // The wave plays "up" and, when it completes, the caller's action starts something else.
    TrackEntry* first = anim_->State().SetAnimation(1, "die", false);
    int replaced = 0;
    // The track changes hands three times inside the handler, and e is read again after its entry
    // has already been replaced. The state must therefore keep the reporting entry alive until its
    // handlers return.
    first->Complete.Add([&](TrackEntry& e) {
        ++replaced;
        anim_->State().SetAnimation(e.TrackIndex(), "attack", false);
        anim_->State().ClearTrack(e.TrackIndex());
        anim_->State().SetAnimation(e.TrackIndex(), "idle", true);
    });
    // "die" lasts 0.5 s and completes in frame 2, which leaves one frame for its successor to
    // move. The handler must have run once, not again for the entries it started.
    driver_->Step(3);
    EXPECT_EQ(replaced, 1);
    ASSERT_NE(anim_->State().GetCurrent(1), nullptr);
    EXPECT_EQ(anim_->State().GetCurrent(1)->AnimationName(), "idle");
    // Started in frame 2's tick, it first moves in frame 3.
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(1)->TrackTime(), 0.25);
}

TEST_F(SkeletonTest, TheAnimationNameSwitchesOnlyWhenTheNameOrTheLoopFlagDiffers) {
    anim_->SetLoop(true);
    anim_->SetAnimationName("idle");
    driver_->Step(2);
    TrackEntry* entry = anim_->State().GetCurrent(0);
    anim_->SetAnimationName("idle");  // the same call every frame keeps it running
    EXPECT_EQ(anim_->State().GetCurrent(0), entry);
    EXPECT_DOUBLE_EQ(entry->TrackTime(), 0.5);

    anim_->SetLoop(false);
    anim_->SetAnimationName("idle");  // same name, other loop flag: restarts once
    ASSERT_NE(anim_->State().GetCurrent(0), nullptr);
    // A new entry shows that it restarted; a changed loop flag on the old entry would keep both
    // the pointer and the time of 0.5.
    EXPECT_NE(anim_->State().GetCurrent(0), entry);
    EXPECT_FALSE(anim_->State().GetCurrent(0)->Loop());
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.0);

    {
        LogRecorder log;
        anim_->SetAnimationName("swim");
        anim_->SetAnimationName("swim");
        // The unknown name is asked for twice and warned about once, and the playing animation is
        // left as it was.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"swim\""));
    }
    EXPECT_EQ(anim_->AnimationName(), "idle");

    anim_->SetAnimationName("");
    EXPECT_EQ(anim_->State().GetCurrent(0), nullptr);
    EXPECT_EQ(anim_->AnimationName(), "");
}

TEST_F(SkeletonTest, ItAdvancesOnScaledTimeOnlyWhileItsObjectIsLive) {
    anim_->SetAnimationName("idle");
    anim_->SetTimeScale(2.0f);
    driver_->Step(1);
    // One 0.25 s frame at the component's scale of 2 gives 0.5 s.
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.5);

    object_->SetActive(false);
    // Time spent inactive is not made up later: the track is still at 0.5 when the object comes
    // back, and the same holds for the disabled component below.
    driver_->Step(3);
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.5);
    object_->SetActive(true);

    anim_->SetEnabled(false);
    driver_->Step(1);
    anim_->SetEnabled(true);
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.5);

    engine_->SetTimeScale(0.5f);
    driver_->Step(1);
    // The engine's scale and the component's multiply: 0.25 x 0.5 x 2 = 0.25, so 0.5 becomes 0.75.
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.75);

    anim_->SetTimeScale(0.0f);  // a paused handle
    driver_->Step(2);
    EXPECT_DOUBLE_EQ(anim_->State().GetCurrent(0)->TrackTime(), 0.75);
}

TEST_F(SkeletonTest, SkinsTintAndPoseAreWhatTheRendererDraws) {
    Skeleton& skeleton = anim_->Skeleton();
    EXPECT_EQ(skeleton.SkinName(), "blue");
    skeleton.SetSkin("red");
    EXPECT_EQ(skeleton.SkinSprite(), "Sprites/Fish/Red.svg");
    {
        LogRecorder log;
        // An unknown skin warns and leaves "red" on. It also adds no history record, which the
        // count of one at the end relies on.
        skeleton.SetSkin("gold");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"gold\""));
    }
    EXPECT_EQ(skeleton.SkinName(), "red");
    skeleton.SetColor({0.5f, 0, 0, 0.85f});
    EXPECT_EQ(skeleton.GetColor(), Color(0.5f, 0, 0, 0.85f));
    skeleton.SetAlpha(1.0f);
    EXPECT_EQ(skeleton.GetColor().a, 1.0f);

    anim_->SetAnimationName("die");
    driver_->Step(1);  // a quarter into a half-second fade
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 0.5f);
    // This resets only the pose. The track keeps its time, so Apply brings back the same
    // half-faded alpha without a step.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.Pose(), SkeletonPose{});
    anim_->State().Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 0.5f);

    auto skins = anim_->History().Of(Kind::Skin);
    // Only the successful change to "red" is recorded, not the default skin worn from the start. A
    // skin record carries the skin's name in its animation field.
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].animation, "red");
}

TEST_F(SkeletonTest, EveryPlayingTrackPosesTheSkeletonALaterOneOverAnEarlier) {
    Skeleton& skeleton = anim_->GetSkeleton();
    anim_->State().SetAnimation(0, "idle", true);
    anim_->State().SetAnimation(1, "show", false);
    driver_->Step(1);  // a quarter second: a quarter into the bob, half into the appear
    // The appear sets alpha and leaves the offset alone, so both tracks show in one pose.
    EXPECT_NEAR(skeleton.Pose().offset.y, 0.08f, 1e-5f) << "track 0's bob stays under track 1";
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 0.5f);
    driver_->Step(1);
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 1.0f) << "held at the end of the appear";
    anim_->State().SetAnimation(0, "die", false);  // a fade under the appear's held end
    driver_->Step(1);
    // The fade on track 0 is half done and would give 0.5 alone. The result stays 1.0 because the
    // later track replaces the value; multiplying the two would give 0.5.
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 1.0f);
    anim_->State().SetAnimation(1, "die", false);
    driver_->Step(1);
    anim_->State().SetAnimation(2, "show", false);
    // Multiplying would give 0 here, as track 1 is fully faded; 0.5 shows again that the highest
    // track's value stands.
    driver_->Step(1);  // track 1's fade ended at 0, track 2's appear half way
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 0.5f) << "track 2 over track 1";
    anim_->State().ClearTrack(2);
    anim_->State().ClearTrack(0);
    driver_->Step(1);
    // With tracks 0 and 2 cleared, their values must not linger: alpha falls back to track 1's 0,
    // and no offset remains from the earlier bob.
    EXPECT_FLOAT_EQ(skeleton.Pose().alpha, 0.0f) << "track 1's fade, alone, at its end";
    EXPECT_FLOAT_EQ(skeleton.Pose().offset.y, 0.0f);
}

TEST_F(SkeletonTest, ATemplateWearsItsInitialSkinAndPlaysItsInitialAnimation) {
    WriteFile(dir_ / "resources/Fish.json", R"({"root": {"name": "Fish", "components": [
      {"type": "Platform.SkeletonAnimation", "fields": {"skeletonData": "Skeletons/Fish",
       "initialSkinName": "red", "animationName": "idle", "loop": true, "timeScale": 0.5}}]}})");
    // The copy is never initialized by hand; its skin, animation and loop flag must come from the
    // template's fields alone.
    SceneObject* copy = Instantiate(*engine_->GetAssets().Load<SceneObject>("Fish"));
    auto* a = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Skeleton().SkinName(), "red");
    EXPECT_EQ(a->AnimationName(), "idle");
    EXPECT_TRUE(a->Loop());
    // Eight frames of 0.25 s at scale 0.5 give 1.0 s, exactly the length of "idle".
    driver_->Step(8);  // 2 s at half speed: one loop
    EXPECT_EQ(a->History().Of(Kind::Complete).size(), 1u);
}

// Does not use the fixture, since each case needs its own folder and engine around one bad table.
TEST(SkeletonData, AMalformedTableFailsAtLoadNamingTheFileAndTheEntry) {
    struct Case {
        const char* fields;
        std::vector<const char*> fragments;
    };
    // Each fragment is part of the path to the wrong value, with the index and, where there is
    // one, the entry's name, so an author can find it in a long table. The cases include an event
    // at 1.5 s in a 1 s animation and a misspelt key, which must be refused rather than ignored.
    const std::vector<Case> cases = {
        {R"({"animations": [{"name": "idle", "duration": -1}]})", {"animations[0] \"idle\".duration"}},
        {R"({"animations": [{"name": "idle", "duration": 1}, {"name": "idle", "duration": 2}]})",
         {"animations[1] \"idle\"", "earlier animation"}},
        {R"({"animations": [{"name": "attack", "duration": 1, "events": [{"name": "OnBullet", "time": 1.5}]}]})",
         {"animations[0] \"attack\".events[0] \"OnBullet\".time"}},
        {R"({"animations": [{"name": "", "duration": 1}]})", {"animations[0].name"}},
        {R"({"animations": [{"name": "idle", "duration": 1, "effect": "wobble"}]})", {"\"idle\".effect", "wobble"}},
        {R"({"animations": [{"name": "idle", "duration": "long"}]})", {"fields.animations[0].duration", "number"}},
        {R"({"skins": [{"name": "a"}], "defaultSkin": "b"})", {"defaultSkin", "\"b\""}},
        {R"({"animations": [{"name": "idle", "length": 1}]})", {"animations[0].length"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TempFolder dir;
        std::filesystem::create_directories(dir / "resources");
        WriteFile(dir / "resources/Bad.json", std::string(R"({"type": "Platform.SkeletonData", "fields": )") + c.fields + "}");
        Engine engine({.assetsRoot = dir.Path()});
        try {
            engine.GetAssets().Load<SkeletonData>("Bad");
            // Reached only when the load did not throw, which is itself the failure.
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("Bad"), std::string::npos) << m;
            for (const char* f : c.fragments) EXPECT_NE(m.find(f), std::string::npos) << m;
        }
    }
}

TEST_F(SkeletonTest, TheNameIsComparedWithWhatTrackZeroReallyPlays) {
    anim_->SetAnimationName("idle");
    anim_->State().SetAnimation(0, "attack", false);
    // The last name set here was also "idle", but track 0 now plays "attack". Comparing with the
    // remembered name would skip the call; comparing with the track starts "idle" again.
    anim_->SetAnimationName("idle");
    EXPECT_EQ(anim_->AnimationName(), "idle");
    anim_->State().ClearTrack(0);
    // The same rule with an empty track: nothing is playing, so the repeated name must start a new
    // entry.
    anim_->SetAnimationName("idle");
    ASSERT_NE(anim_->State().GetCurrent(0), nullptr);
    EXPECT_EQ(anim_->State().GetCurrent(0)->AnimationName(), "idle");
}
