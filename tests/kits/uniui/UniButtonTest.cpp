// The kit button driven through the pointer as a player would: which sound each press plays
// on the game's sound player, which press motions run and which clicks reach the listeners.
// The sound player here is a stand-in registered under the game's name, so the kit is tested
// on its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/uniui/TweenPressMotion.h"
#include "kits/uniui/UniButton.h"
#include "tests/kits/uniui/PointerFixture.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/TypeBuilder.h"

using namespace Kestrelvane::UniUI;
using Platform::Vector2;
using Platform::Vector3;

namespace {

using UniUiTest::RecordingMotion;
// Sounds, motions and clicks all go into this one list, which is what lets the tests compare their
// order as well as their presence.
std::vector<std::string>& Log() { return UniUiTest::EventLog(); }

// Answers to the sound player's name and records what it is asked to play.
class SoundPlayerStandIn : public Platform::Component {
public:
    // Publishes the three methods under the names by which a caller can find them without knowing
    // this class. The strings are the contract with the button: renaming the C++ functions is
    // harmless, renaming the strings is not.
    static void Describe(Platform::TypeBuilder<SoundPlayerStandIn>& t) {
        t.Method("PlayAudioClickButton", &SoundPlayerStandIn::Click)
            .Method("PlayAudioClickButtonFightBoss", &SoundPlayerStandIn::Boss)
            .Method("PlayAudioStartGame", &SoundPlayerStandIn::Start);
    }
    void Click() { Log().push_back("sound:click"); }
    void Boss() { Log().push_back("sound:boss"); }
    void Start() { Log().push_back("sound:start"); }
};

// With this motion type the button keeps the strategy it already holds, so the recorder put in by
// MakeButton survives the start.
constexpr auto kUnused = UniUiTest::kUnusedMotion;

class UniButtonTest : public UniUiTest::PointerFixture {
public:
    // Left to each test to call, because one of them needs a scene without a sound player.
    void AddSoundPlayer() { Platform::SceneObject::Create("Sound")->AddComponent<SoundPlayerStandIn>(); }

    // A 200x100 button in the middle of the screen, its strategy a recorder under type 2.
    UniButton* MakeButton(const std::function<void(UniButton&)>& author = {}) {
        auto* o = Platform::SceneObject::Create("Button", &canvas_->GetTransform());
        auto* r = o->AddComponent<Platform::RectTransform>();
        r->sizeDelta = {200, 100};
        o->AddComponent<Platform::Image>();
        auto* b = o->AddComponent<UniButton>();
        b->isMotion = true;
        b->motionType = kUnused;
        b->_motion = std::make_shared<RecordingMotion>();
        // Runs after the defaults, so a case can override any of them, and before the button's
        // first frame, when the strategy is prepared.
        if (author) author(*b);
        b->OnClick().Add([] { Log().push_back("click"); });
        return b;
    }
};

}  // namespace

// Stands outside the unnamed namespace, though the class is still visible from here. The string is
// the type name under which the player is looked up; if it did not match, presses would go the way
// of the test without a sound player.
PLATFORM_REGISTER_TYPE(SoundPlayerStandIn, "Quellbrook.Controller.AudioManager")

TEST_F(UniButtonTest, EventSequencesGiveSoundsMotionsAndClicks) {
    using Author = std::function<void(UniButton&)>;
    using Input = std::function<void(Platform::ScriptedInput&)>;
    // `author` changes the button before its first frame, `input` writes the pointer script, and
    // `expected` is the entire log in exact order, so an extra entry fails a case just as a
    // missing one does.
    struct Case {
        const char* name;
        Author author;
        Input input;
        std::vector<std::string> expected;
    };
    // The plain press shared by the cases that differ in how the button is set up and not in what
    // the pointer does.
    const Input downUp = [](Platform::ScriptedInput& s) { s.MoveTo(kOn).Press(kOn).Idle().Release().Idle(); };
    const std::vector<Case> cases = {
        {"down and up over the button", {}, downUp, {"sound:click", "motion:down", "motion:up", "click"}},
        {"slide off, back on and lift: the release motion runs on leaving and the click is dropped", {},
         [](Platform::ScriptedInput& s) { s.MoveTo(kOn).Press(kOn).Idle().MoveTo(kOff).Idle().MoveTo(kOn).Idle().Release().Idle(); },
         {"sound:click", "motion:down", "motion:up"}},
        {"a hovering pointer that leaves: one release motion, a second exit nothing", {},
         [](Platform::ScriptedInput& s) { s.MoveTo(kOn).Idle().MoveTo(kOff).Idle().MoveTo(kOn).Idle().MoveTo(kOff).Idle(); },
         {"motion:up"}},
        {"not interactable: the sound and the motion, no click", [](UniButton& b) { b.SetInteractable(false); }, downUp,
         {"sound:click", "motion:down", "motion:up"}},
        {"not interactable with its own motion",
         [](UniButton& b) {
             // The separate motion needs both conditions, a button that is not interactable and
             // the allowMotionDisable flag. The next case sets the flag alone and gets the normal
             // motion.
             b.SetInteractable(false);
             b.allowMotionDisable = true;
             b.motionTypeDisable = kUnused;
             b._motionDisable = std::make_shared<RecordingMotion>("disabled");
         },
         downUp, {"sound:click", "disabled:down", "disabled:up"}},
        {"allowMotionDisable while interactable keeps the normal motion",
         [](UniButton& b) {
             b.allowMotionDisable = true;
             b.motionTypeDisable = kUnused;
             b._motionDisable = std::make_shared<RecordingMotion>("disabled");
         },
         downUp, {"sound:click", "motion:down", "motion:up", "click"}},
        {"the alternative click", [](UniButton& b) { b.isCustomAudioClick = true; }, downUp,
         {"sound:boss", "motion:down", "motion:up", "click"}},
        {"start-game wins over the alternative click",
         [](UniButton& b) {
             // With both flags set a single sound is expected, so the start-game choice has to
             // exclude the other and not merely come before it.
             b.isCustomAudioClick = true;
             b.isStartGame = true;
         },
         downUp, {"sound:start", "motion:down", "motion:up", "click"}},
        {"motions off: sound and click only", [](UniButton& b) { b.isMotion = false; }, downUp, {"sound:click", "click"}},
        {"a disabled component takes no press", [](UniButton& b) { b.SetEnabled(false); }, downUp, {}},
    };
    AddSoundPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniButton* b = MakeButton(c.author);
        // The first frame lets the button start and prepare its motion before any input arrives.
        // The log is cleared after that, so that it holds what the script causes and nothing from
        // set-up.
        driver_->Step();
        Log().clear();
        // The script is filled first and then run by Play; until Play is called no pointer event
        // has happened.
        c.input(Script());
        Play();
        EXPECT_EQ(Log(), c.expected);
        // All the buttons sit in the same place, so the old one must be gone before the next case.
        // The extra frame lets the destruction take effect.
        Platform::Destroy(&b->GetSceneObject());
        driver_->Step();
    }
}

TEST_F(UniButtonTest, StartPreparesTheStrategyForTheChosenKind) {
    AddSoundPlayer();
    // Holds an ease strategy while the type asks for a curve, so starting has to replace it with a
    // MotionCurve.
    UniButton* curve = MakeButton([](UniButton& b) {
        b.motionType = EUIMotionType::NormalCurve;
        b._motion = std::make_shared<MotionEase>();
    });
    // Set before the first frame, because the default scale is read when the button starts. A
    // value other than 1 shows that it is read and not assumed.
    curve->GetTransform().SetLocalScale({2, 2, 1});
    UniButton* kept = MakeButton();  // type 2: the held strategy stays and is used
    // The type asks for a curve here too, but with motions off the recorder stays and the default
    // scale remains at zero, since the preparation is skipped as a whole.
    UniButton* off = MakeButton([](UniButton& b) {
        b.isMotion = false;
        b.motionType = EUIMotionType::NormalCurve;
    });
    driver_->Step();

    // An ASSERT, since the code below dereferences this motion.
    ASSERT_NE(dynamic_cast<MotionCurve*>(curve->Motion().get()), nullptr);
    EXPECT_EQ(curve->DefaultScale(), (Vector3{2, 2, 1}));
    EXPECT_NE(dynamic_cast<RecordingMotion*>(kept->Motion().get()), nullptr);
    EXPECT_NE(dynamic_cast<RecordingMotion*>(off->Motion().get()), nullptr) << "motions off: the strategy is not touched";
    EXPECT_EQ(off->DefaultScale(), (Vector3{0, 0, 0}));

    // The fresh curve strategy has flat curves: a press jumps to the pressed scale at once.
    Platform::PointerEventData e;
    // Calls the handler directly, without the pointer script, and reads the scale before another
    // frame runs. The expected value is the default scale of 2 times the motion's pressed factor.
    curve->OnPointerDown(e);
    const Vector3 pressed = curve->GetTransform().LocalScale();
    const Vector3 p = curve->Motion()->PercentScaleDown();
    EXPECT_FLOAT_EQ(pressed.x, 2 * p.x);
    EXPECT_FLOAT_EQ(pressed.y, 2 * p.y);
}

TEST_F(UniButtonTest, WithoutASoundPlayerAPressWarnsOnceAndGoesOn) {
    MakeButton();
    driver_->Step();
    // Created after the first frame, so it covers the presses and not the start.
    Platform::LogRecorder log;
    // Two presses, because a warning repeated on each press would not show up with one. Both must
    // still run their motions and click in full. The log is not cleared here, so it has to be
    // empty when the first press comes.
    for (int i = 0; i < 2; ++i) {
        Script().MoveTo(kOn).Press(kOn).Idle().Release().Idle();
        Play();
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"motion:down", "motion:up", "click", "motion:down", "motion:up", "click"}));
    // One warning per process: another test may have had it already.
    EXPECT_LE(log.Count(Platform::LogLevel::Warning), 1u);
}
