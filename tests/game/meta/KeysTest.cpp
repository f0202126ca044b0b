// The key's flight to the counter on its authored template, and the key count the game
// manager keeps toward the chest room.
#include <string>

#include "game/flow/DataHander.h"
#include "game/meta/KeyChess.h"
#include "game/meta/KeyCount.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::DataHander;
using Quellbrook::Meta::KeyCount;

namespace {

// Fixture for the flight tests: it makes keys from the real template and counts their flight
// sound, so a test can follow a key by time and by what was played.
class Keys : public MetaFixture {
public:
    // A new key is made under the canvas for each flight, because a key destroys itself once it
    // has arrived.
    KeyChess& NewKey() {
        Platform::SceneObject* o =
            Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Popups/KeyChess"), &canvas->GetTransform());
        return *o->GetComponent<KeyChess>();
    }
    // Counts the recorded plays whose name contains "KeyMove"; each comparison adds 0 or 1.
    int KeyMoves() {
        int n = 0;
        for (const std::string& c : Recorder().Played()) n += c.find("KeyMove") != std::string::npos;
        return n;
    }
};

TEST_F(Keys, TheKeyPopsFliesIntoTheCounterAndCallsBackAsItGoes) {
    StartScene();
    Platform::SceneObject* button = Spot("Button", {-300, 800});
    Platform::SceneObject* icon = Spot("Icon", {40, -10});
    // Speed acts as a duration: a larger value makes a longer flight. The total is 1.8 s plus
    // speed, so 0.5 gives 2.3 s or 138 frames and 1.0 gives 2.8 s or 168 frames at 60 a second.
    struct Case { float speed; bool parent; int frames; };
    for (const Case& c : {Case{0.5f, true, 138}, Case{1.0f, false, 168}}) {
        SCOPED_TRACE(c.speed);
        // Without this the second case would also count the first key's sound.
        Recorder().Clear();
        KeyChess& key = NewKey();
        key.speed = c.speed;
        // Turns empty when the key is destroyed, which lets the last check ask about the key
        // without touching it.
        Platform::Ref<KeyChess> alive(&key);
        Platform::Transform& keyIcon = key.icon->GetTransform();
        const float s = keyIcon.LocalScale().x;
        EXPECT_FLOAT_EQ(s, 0.5f) << "halved when made";
        int calls = 0;
        Platform::Vector3 landed{};
        // The key is gone by the end of the frame it calls back in: where it landed is read then.
        key.GetKey(&icon->GetTransform(), [&] { ++calls; landed = keyIcon.LocalPosition(); },
                   c.parent ? &button->GetTransform() : nullptr);
        // The checks sit at 0.75, 1.15 and 1.3 s. The icon grows from 0.5 to 1.5, swells to 1.875,
        // then shrinks to 0.75 as the flight begins.
        Seconds(0.75);
        EXPECT_NEAR(keyIcon.LocalScale().x, 1.5f, 1e-4f);
        Seconds(0.4);
        EXPECT_NEAR(keyIcon.LocalScale().x, 1.875f, 1e-4f);
        EXPECT_EQ(KeyMoves(), 0);
        Seconds(0.15);
        EXPECT_NEAR(keyIcon.LocalScale().x, 0.75f, 1e-4f);
        EXPECT_FALSE(key.bg->IsActiveSelf()) << "the glow goes as the flight starts";
        EXPECT_EQ(KeyMoves(), 1);
        const int flown = FramesUntil([&] { return calls > 0; }, 400);
        // The 78 frames are the 1.3 s already stepped through above, leaving 60 frames of flight
        // in the first case and 90 in the second.
        EXPECT_EQ(flown + 78, c.frames);
        EXPECT_EQ(calls, 1);
        // With a parent its position is added to the icon's: (-300, 800) and (40, -10) give (-260,
        // 790). Without one the icon's own position is the target.
        const Platform::Vector3 to = icon->GetTransform().LocalPosition() +
                                     (c.parent ? button->GetTransform().LocalPosition() : Platform::Vector3{0, 0, 0});
        EXPECT_NEAR(landed.x, to.x, 1e-3f);
        EXPECT_NEAR(landed.y, to.y, 1e-3f);
        EXPECT_NEAR(icon->GetTransform().LocalScale().x, 1.0f, 1e-4f) << "the counter pulses back";
        EXPECT_FALSE(alive.Get()) << "the key is gone";
    }
}

TEST_F(Keys, AKeyDestroyedBeforeItArrivesNeverCallsBack) {
    StartScene();
    KeyChess& key = NewKey();
    int calls = 0;
    key.GetKey(&counter->GetTransform(), [&] { ++calls; });
    // Past the launch at about 1.3 s, so the key is destroyed while flying. The second wait gives
    // a leftover callback time to show itself.
    Seconds(2.0);
    Platform::Destroy(&key.GetSceneObject());
    Seconds(2.0);
    EXPECT_EQ(calls, 0);
}

// These tests start no scene: the count works on stored values alone.
class KeyCounts : public MetaFixture {};

TEST_F(KeyCounts, AFullSetMakesTheRoomDueAndKeepsItStoredUntilTheRoomOpens) {
    DataHander::SaveKeyChessValue(2);
    KeyCount keys;
    keys.Start(3);
    EXPECT_EQ(keys.Label(), "2/3");
    EXPECT_EQ(keys.Add(), "3/3") << "the label keeps the full count";
    EXPECT_TRUE(DataHander::isOpenChest);
    // The count in memory starts over at once while the store keeps 3. That stored 3 is what makes
    // the room due again after a restart.
    EXPECT_EQ(keys.currentKey, 0);
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 3);

    // The process ends before the room opened: the next scene start finds it due again.
    NewProcess();
    EXPECT_FALSE(DataHander::isOpenChest);
    KeyCount restarted;
    restarted.Start(3);
    EXPECT_TRUE(DataHander::isOpenChest);
    EXPECT_EQ(restarted.currentKey, 0);

    // Only the opening of the room empties the stored set, so after the next restart counting
    // begins at 1/3.
    KeyCount::RoomOpened();
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 0);
    NewProcess();
    KeyCount after;
    after.Start(3);
    EXPECT_FALSE(DataHander::isOpenChest);
    EXPECT_EQ(after.Add(), "1/3");
    EXPECT_EQ(after.Add(), "2/3");
    EXPECT_FALSE(DataHander::isOpenChest);
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 2);
}

TEST_F(KeyCounts, LoweringTheKeysPerChestStrandsNoCount) {
    struct Case { int stored, perChest; bool due; int current; };
    // A stored count at or above the set size makes the room due and leaves 0, so 3 keys with 2
    // per chest carry none over. One key of 2 stays 1, and a negative count is read as 0.
    for (const Case& c : {Case{2, 2, true, 0}, Case{3, 2, true, 0}, Case{1, 2, false, 1}, Case{-4, 3, false, 0}}) {
        SCOPED_TRACE(c.stored * 10 + c.perChest);
        // Drops the due flag left by the case before. The value is then saved ahead of Start,
        // which reads it.
        NewProcess();
        DataHander::SaveKeyChessValue(c.stored);
        KeyCount keys;
        keys.Start(c.perChest);
        EXPECT_EQ(DataHander::isOpenChest, c.due);
        EXPECT_EQ(keys.currentKey, c.current);
    }
}

}  // namespace
