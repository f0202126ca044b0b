// The toggle tab pressed through the scripted pointer: its look on and off, the press that
// slid off, the flexible size that a -1 keeps for good, the selected scale as the rest scale
// of later presses, and which motion a tab that is not interactable plays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kits/uniui/MotionImmediate.h"
#include "kits/uniui/UniTap.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/kits/uniui/PointerFixture.h"

using namespace Kestrelvane::UniUI;
using Platform::Vector2;
using Platform::Vector3;
using UniUiTest::EventLog;
using UniUiTest::RecordingMotion;

namespace {

// Each test runs on a fresh canvas and pointer script from the base fixture. MakeTab builds and
// starts one tab, Tap plays a whole click on it, and the tests then compare EventLog, which the
// motion recorder and the value listener both write to, so the order between motion and flip can
// be asserted.
class UniTapTest : public UniUiTest::PointerFixture {
public:
    // A 200x100 tab in the middle of the screen, on an image, its motion a recorder.
    UniTap* MakeTab(const std::function<void(UniTap&)>& author = {}) {
        // The defaults come first and author runs after them, so a test can override any field,
        // even _motion, before the tab sees its first frame. The step then runs the tab's start
        // with those final values; fields set on the returned tab come too late for what start
        // reads, such as the rest scale.
        auto* o = Platform::SceneObject::Create("Tab", &canvas_->GetTransform());
        o->AddComponent<Platform::RectTransform>()->sizeDelta = {200, 100};
        auto* image = o->AddComponent<Platform::Image>();
        auto* tab = o->AddComponent<UniTap>();
        tab->targetGraphic = image;
        tab->isMotion = true;
        tab->motionType = UniUiTest::kUnusedMotion;
        tab->_motion = motion_;
        if (author) author(*tab);
        tab->OnValueChanged().Add([](bool on) { EventLog().push_back(on ? "on" : "off"); });
        driver_->Step();
        // Whatever start-up wrote is dropped here, so a test's expected log begins with its own
        // first press.
        EventLog().clear();
        return tab;
    }
    Platform::RectTransform* Rect(const char* name) {
        return Platform::SceneObject::Create(name, &canvas_->GetTransform())->AddComponent<Platform::RectTransform>();
    }
    void Tap() {
        Script().MoveTo(kOn).Press(kOn).Idle().Release().Idle();
        Play();
    }

    // Shared by the tabs MakeTab builds and kept by the fixture, so a test can read lastRest from
    // the recorder after a press.
    std::shared_ptr<RecordingMotion> motion_ = std::make_shared<RecordingMotion>();
};

TEST_F(UniTapTest, OnAndOffShowTheirObjectsAndSprites) {
    // The tab is given raw pointers from get(), so these locals must stay alive for the whole
    // test.
    auto onSprite = Platform::Sprite::Create("on", Platform::Bitmap::Create(2, 2));
    auto offSprite = Platform::Sprite::Create("off", Platform::Bitmap::Create(2, 2));
    Platform::RectTransform* shownOn = Rect("ShownOn");
    Platform::RectTransform* shownOff = Rect("ShownOff");
    UniTap* tab = MakeTab([&](UniTap& t) {
        t.activeObjects = {shownOn};
        t.deactiveObjects = {shownOff};
        t.isSwitchSprite = true;
        t.activeSprite = onSprite.get();
        t.deactiveSprite = offSprite.get();
    });
    // Nothing refreshed at start: the scene's look stands.
    EXPECT_TRUE(shownOn->GetSceneObject().IsActiveInHierarchy());
    // Both objects are active although the tab is off; only a change of value sorts them, not the
    // start.
    EXPECT_TRUE(shownOff->GetSceneObject().IsActiveInHierarchy());
    auto* image = tab->GetComponent<Platform::Image>();
    EXPECT_EQ(image->GetSprite(), nullptr);

    Tap();
    EXPECT_TRUE(tab->IsOn());
    EXPECT_TRUE(shownOn->GetSceneObject().IsActiveInHierarchy());
    EXPECT_FALSE(shownOff->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(image->GetSprite(), onSprite.get());
    Tap();
    EXPECT_FALSE(tab->IsOn());
    EXPECT_FALSE(shownOn->GetSceneObject().IsActiveInHierarchy());
    EXPECT_TRUE(shownOff->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(image->GetSprite(), offSprite.get());
    // The release motion is logged before the value change in both taps: the tab springs back
    // first and flips after.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"motion:down", "motion:up", "on", "motion:down", "motion:up", "off"}));
}

TEST_F(UniTapTest, APressThatSlidOffDoesNotFlipAndReleasesOnce) {
    UniTap* tab = MakeTab();
    // The pointer leaves the tab while held, comes back and is released over it. Returning does
    // not revive the click, so the value stays off and no "on" reaches the log.
    Script().MoveTo(kOn).Press(kOn).Idle().MoveTo(kOff).Idle().MoveTo(kOn).Idle().Release().Idle();
    Play();
    EXPECT_FALSE(tab->IsOn());
    EXPECT_TRUE(tab->IsRelease());
    EXPECT_TRUE(tab->IsPrevent());
    // One "motion:up" for the whole gesture: leaving and releasing must not both play it.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"motion:down", "motion:up"}));
}

TEST_F(UniTapTest, AFlexibleSizeOfMinusOneStaysForGood) {
    auto* element = Rect("Cell")->GetSceneObject().AddComponent<Platform::LayoutElement>();
    element->flexibleWidth = 1;
    element->flexibleHeight = 0;
    UniTap* tab = MakeTab([&](UniTap& t) {
        t.isOn = true;
        t.isExpan = true;
        t.isExpanLayout = true;
        t.layoutElement = element;
    });
    tab->SetIsOn(false);
    // Turning off replaces the authored 1 and 0 with -1. Turning on again reads -1 rather than the
    // authored 1, so the old width does not come back.
    EXPECT_EQ(element->flexibleWidth, -1);
    EXPECT_EQ(element->flexibleHeight, -1);
    tab->SetIsOn(true);
    EXPECT_EQ(element->flexibleWidth, -1);
    EXPECT_EQ(element->flexibleHeight, -1);

    // Without isExpan the element is left alone.
    element->flexibleWidth = 0;
    tab->isExpan = false;
    tab->SetIsOn(false);
    EXPECT_EQ(element->flexibleWidth, 0);
}

TEST_F(UniTapTest, TheSelectedTabOfARowTakesTheSpareWidth) {
    auto* row = Rect("Row");
    row->sizeDelta = {600, 100};
    auto* group = row->GetSceneObject().AddComponent<Platform::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto* toggles = row->GetSceneObject().AddComponent<Platform::ToggleGroup>();
    UniTap* tabs[2];
    for (int i = 0; i < 2; ++i) {
        // The author callback moves the tab from the canvas into the row. It runs inside MakeTab,
        // so capturing i by reference still sees the value of this turn of the loop.
        tabs[i] = MakeTab([&](UniTap& t) {
            t.GetTransform().SetParent(&row->GetTransform(), false);
            auto* e = t.GetSceneObject().AddComponent<Platform::LayoutElement>();
            e->preferredWidth = 100;
            e->flexibleWidth = i == 0 ? 1.0f : 0.0f;
            t.isOn = i == 0;
            t.SetGroup(toggles);
            t.isExpan = t.isExpanLayout = true;
            t.layoutElement = e;
            t.valueFlexible = {0, 0};
        });
    }
    auto width = [](UniTap* t) { return t->GetComponent<Platform::RectTransform>()->Size().x; };
    driver_->Step();
    // The row is 600 wide and the two preferred widths take 200, leaving 400 spare. The selected
    // tab is the one with a flexible width, so it gets 100 + 400 = 500 and the other keeps 100.
    EXPECT_FLOAT_EQ(width(tabs[0]), 500);
    EXPECT_FLOAT_EQ(width(tabs[1]), 100);
    // The second tab was authored with a flexible width of 0, yet must grow to 500 once selected,
    // so its width follows the selection and not its authored value.
    tabs[1]->SetIsOn(true);  // the group turns the first off
    driver_->Step();
    EXPECT_FLOAT_EQ(width(tabs[0]), 100);
    EXPECT_FLOAT_EQ(width(tabs[1]), 500);
}

TEST_F(UniTapTest, TheSelectedScaleIsSetAtOnceAndIsTheRestOfTheNextPress) {
    Platform::RectTransform* badge = Rect("Badge");
    auto* badgeImage = badge->GetSceneObject().AddComponent<Platform::Image>();
    // The scale is set before MakeTab because the tab takes its rest scale during the step in
    // there. With isAffectToSelf off it is read from the badge, not from the tab.
    badge->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    UniTap* tab = MakeTab([&](UniTap& t) {
        t.isAffectToSelf = false;
        t.affectObject = badgeImage;
        t.isExpan = true;
        t.selectedScale = {1.2f, 1.2f, 1};
    });
    EXPECT_EQ(tab->DefaultScale(), (Vector3{0.8f, 0.8f, 1}));
    EXPECT_EQ(tab->UnSelectedScale(), (Vector3{0.8f, 0.8f, 1}));
    Tap();
    EXPECT_EQ(badge->GetTransform().LocalScale(), (Vector3{1.2f, 1.2f, 1}));
    // The second tap presses while the badge is at 1.2, so the motion is handed 1.2 as its rest;
    // the flip to off then puts back the 0.8 taken at start.
    Tap();
    EXPECT_EQ(motion_->lastRest, (Vector3{1.2f, 1.2f, 1}));  // that press started from the selected scale
    EXPECT_EQ(badge->GetTransform().LocalScale(), (Vector3{0.8f, 0.8f, 1}));
}

TEST_F(UniTapTest, TheRestScaleIsTakenWithMotionsOffAndTheChosenStrategyWithThem) {
    UniTap* plain = MakeTab([](UniTap& t) {
        t.isMotion = false;
        t.GetTransform().SetLocalScale({2, 2, 1});
    });
    EXPECT_EQ(plain->DefaultScale(), (Vector3{2, 2, 1}));
    // MakeTab has put a recorder in _motion, but a chosen motionType wins: Motion() returns the
    // strategy for that type instead.
    UniTap* chosen = MakeTab([](UniTap& t) { t.motionType = EUIMotionType::Immediate; });
    EXPECT_NE(dynamic_cast<MotionImmediate*>(chosen->Motion().get()), nullptr);
}

TEST_F(UniTapTest, ANonInteractableTabPlaysItsDisabledMotionOnlyWhenAllowed) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        UniTap* tab = MakeTab([&](UniTap& t) {
            t.SetInteractable(false);
            t.allowMotionDisable = allow;
            t.motionTypeDisable = UniUiTest::kUnusedMotion;
            t._motionDisable = std::make_shared<RecordingMotion>("disabled");
        });
        // The tab takes no click but still answers the press with a motion. allowMotionDisable
        // picks which: the disabled one when true, the ordinary one when false.
        Tap();
        EXPECT_FALSE(tab->IsOn());
        EXPECT_EQ(EventLog(), allow ? (std::vector<std::string>{"disabled:down", "disabled:up"})
                                    : (std::vector<std::string>{"motion:down", "motion:up"}));
        // Both tabs would lie at the same spot under the pointer, so the first is removed and a
        // frame passes before the next is made.
        Platform::Destroy(&tab->GetSceneObject());
        driver_->Step();
    }
}

TEST_F(UniTapTest, MissingImagesAndAffectObjectsAreNamedAndSkipped) {
    // The recorder has to exist before MakeTab, since the first error is logged during the step in
    // there.
    Platform::LogRecorder log;
    UniTap* tab = MakeTab([](UniTap& t) {
        t.isAffectToSelf = false;
        t.isSwitchSprite = true;
        t.isExpan = true;
    });
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);  // at start: nothing to take a scale from
    tab->SetIsOn(true);
    // The count is cumulative: one error from start plus two from this change. Neither stops the
    // change, so the tab still ends up on.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 3u);  // the sprite swap and the scale
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Tab"));
    EXPECT_TRUE(tab->IsOn());
}

}  // namespace
