// The chest room, the skin gift and the new-skin popup on their authored templates: chests
// opened by taps through the real input path, the extra keys by stand-in videos, the prize
// draw, and a room with too few amounts or key icons.
#include <set>
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/ChestItem.h"
#include "game/meta/PopupChess.h"
#include "game/meta/PopupGift.h"
#include "game/meta/PopupNewSkin.h"
#include "game/meta/SkinGift.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

// Only the first eight amounts are ever paid. A chest credits twice its amount, so 50 gives 100
// coins, and the ninth opening grants the skin in place of the 500.
const std::vector<int> kAuthored = {50, 100, 20, 300, 40, 80, 60, 200, 500};

// Tests reach the chests by their path in the popup's tree and check coins, key icons and button
// visibility. Key icons follow the state one frame late, so a check made right after a key is
// spent needs one more step first.
class ChestRoom : public MetaFixture {
public:
    // The amounts are replaced once the room has settled and before a chest is touched, so a test
    // must not open one earlier. The cast result is used without a check: the factory's handler
    // has to be a PopupChess.
    PopupChess& OpenRoom() {
        Factory().ShowPopupChess();
        Settle();
        auto* room = dynamic_cast<PopupChess*>(Factory().popupChessHandler.Get());
        // The authored order, so the i-th opening shows the i-th amount of the list.
        room->listGiftCoin = kAuthored;
        return *room;
    }
    // The index is the chest's place in the scene, while amounts go by order of opening. The two
    // agree only because the tests that check amounts open the chests from 0 upwards.
    ChestItem& Chest(PopupChess& room, int i) {
        return *Child(room.GetSceneObject(), "Panel/Chests/Chest" + std::to_string(i))->GetComponent<ChestItem>();
    }
    void TapChest(PopupChess& room, int i) { Tap(room.GetSceneObject(), "Panel/Chests/Chest" + std::to_string(i)); }
    // Counts what is on screen by comparing each icon's sprite with the active one, adding 1 for a
    // match. It does not read the room's own key counter, which can be a frame ahead.
    int KeysLit(PopupChess& room) {
        int n = 0;
        for (auto& k : room.listKey) n += k->GetSprite() == room.keyActive.Get();
        return n;
    }
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    // A handler that is not set counts as closed, so this can be asked before the popup has been
    // shown.
    bool Open(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) {
        return h.Get() != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    // Matches by substring over everything recorded so far, so a short name such as "Gift" also
    // counts any longer clip name containing it.
    int Played(const std::string& clip) {
        int n = 0;
        for (const std::string& c : Recorder().Played()) n += c.find(clip) != std::string::npos;
        return n;
    }
};

TEST_F(ChestRoom, NineChestsTakeTheFreeSetAndTwoVideosAndTheNinthGrantsThePrize) {
    StartScene();
    VideosReady();
    SkinResources::Instance()->ResetID();
    // A full set is stored first so that the zero read after opening proves the room spent it.
    DataHander::SaveKeyChessValue(3);
    Data::currentCoin = 0;
    PopupChess& room = OpenRoom();
    EXPECT_EQ(Played("ShowChestRoom"), 1);
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 0) << "the room's opening spends the stored set";
    EXPECT_EQ(KeysLit(room), 3);
    EXPECT_FALSE(Shown(room.btnGet));
    // Copied before any chest is opened, because the later checks compare the popup, the ownership
    // flag and the stored selection with the prize drawn at opening.
    const std::string prize = room.skinGift.id;
    ASSERT_FALSE(prize.empty());
    EXPECT_NE(prize, "stripe_fish") << "the last candidate is never drawn";

    std::vector<int> credits;
    int getShown = 0;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // True at i = 3 and i = 6, when the three keys of a set are gone. That makes two videos
        // for nine chests.
        if (i > 0 && i % 3 == 0) {
            EXPECT_TRUE(Shown(room.btnGet));
            ++getShown;
            Tap(room.GetSceneObject(), "Panel/Get");
            // Waits at most 1200 frames, 20 s at 1/60 s. The button going away marks the refill,
            // and the extra step after it lets the icons catch up.
            ASSERT_TRUE(driver_->StepUntil([&] { return !Shown(room.btnGet); }, 60 * 20)) << "the video restores the keys";
            driver_->Step();
            EXPECT_EQ(KeysLit(room), 3);
        }
        const int before = Data::currentCoin;
        TapChest(room, i);
        // The ninth chest closes the room and pays no coins, so the key and credit checks below do
        // not apply to it.
        if (i == 8) break;
        // Counts down within each set: i = 3 leaves 2 lit, i = 4 leaves 1 and i = 5 leaves 0.
        EXPECT_EQ(KeysLit(room), 2 - i % 3);
        // Has to outlast both the opening and the delayed credit, or this chest's coins would be
        // counted with the next one's.
        Seconds(2.5);
        EXPECT_EQ(Chest(room, i).txtScore->Text(), "+ " + std::to_string(kAuthored[static_cast<size_t>(i)]));
        credits.push_back(Data::currentCoin - before);
    }
    EXPECT_EQ(getShown, 2);
    EXPECT_EQ(credits, (std::vector<int>{100, 200, 40, 600, 80, 160, 120, 400}));
    EXPECT_EQ(Played("OpenChest"), 9);
    EXPECT_FALSE(room.GetSceneObject().IsActiveSelf()) << "the ninth closes the room";
    EXPECT_TRUE(Open(Factory().popupNewSkinHandler));
    EXPECT_EQ(dynamic_cast<Quellbrook::UI::PopupNewSkin*>(Factory().popupNewSkinHandler.Get())->skin.id, prize);
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID(prize)->isHas);
    EXPECT_EQ(Data::currentPlayerID, prize);
    EXPECT_EQ(Platform::Prefs::GetString(Quellbrook::Data::DataKey::KEY_CURRENT_PLAYER_ID, ""), prize);
    // The eight credits add up to 1700. A paid ninth chest would add 1000 during the wait that
    // follows.
    const int coins = Data::currentCoin;
    Seconds(3);
    EXPECT_EQ(Data::currentCoin, coins) << "the ninth chest pays nothing";
}

TEST_F(ChestRoom, OverlappingOpeningsBothPayAndAChestWithoutAKeyStaysShut) {
    StartScene();
    Data::currentCoin = 0;
    PopupChess& room = OpenRoom();
    for (int i = 0; i < 3; ++i) {
        Platform::Vector2 at = ScreenOf(Chest(room, i).GetSceneObject());
        Script().TapAt(at);
        // Steps only until the scripted tap is delivered, not until the chest has finished
        // opening, so the next tap comes while earlier chests are still busy.
        driver_->StepUntil([&] { return Script().Done(); }, 100);
        driver_->Step();
    }
    EXPECT_TRUE(Chest(room, 0).IsOpen());
    EXPECT_TRUE(Chest(room, 2).IsOpen());
    driver_->Step();
    EXPECT_TRUE(Shown(room.btnGet)) << "out of keys: the video is offered";
    TapChest(room, 3);
    EXPECT_FALSE(Chest(room, 3).IsOpen());
    Seconds(3);
    EXPECT_EQ(Data::currentCoin, 2 * (50 + 100 + 20));
    // Offered once a set: hiding it by hand, it does not come back for this set.
    Quellbrook::Meta::Show(room.btnGet, false);
    // Another tap without a key is what could bring the offer back.
    TapChest(room, 4);
    EXPECT_FALSE(Shown(room.btnGet));
}

// Back forfeits what is not open yet: a chest still opening pays nothing, a credit already
// started lands.
TEST_F(ChestRoom, BackLetsStartedCreditsLandAndDropsAChestStillOpening) {
    StartScene();
    Data::currentCoin = 0;
    PopupChess& room = OpenRoom();
    // Selecting a chest opens it on the next step, which gives exact frame timing that a scripted
    // tap would blur.
    Platform::EventSystem::Current()->SetSelected(&Chest(room, 0).GetSceneObject());
    Seconds(0.7);  // its opening (0.6 s) has ended: the credit is on its way
    Platform::EventSystem::Current()->SetSelected(&Chest(room, 1).GetSceneObject());
    driver_->Step();
    // Makes sure the second chest had really begun to open; otherwise the missing payment would
    // prove nothing. Had it paid, the total would be 300 rather than 100.
    ASSERT_TRUE(Chest(room, 1).IsOpen());
    Tap(room.GetSceneObject(), "Panel/Close");
    EXPECT_FALSE(room.GetSceneObject().IsActiveSelf());
    Seconds(3);
    EXPECT_EQ(Data::currentCoin, 2 * kAuthored[0]);
}

// Keys spent in a frame are shown from the next one, and the extra-keys control with them.
TEST_F(ChestRoom, ASpentKeyAndTheVideoOfferShowFromTheNextFrame) {
    StartScene();
    PopupChess& room = OpenRoom();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Platform::EventSystem::Current()->SetSelected(&Chest(room, i).GetSceneObject());
        driver_->Step();
        EXPECT_TRUE(Chest(room, i).IsOpen());
        // For i = 0 the icons read 3 in the frame of the opening and 2 in the next. For i = 2 they
        // go from 1 to 0, and only then does the button appear.
        EXPECT_EQ(KeysLit(room), 3 - i) << "still shown in the frame it is spent";
        EXPECT_FALSE(Shown(room.btnGet));
        driver_->Step();
        EXPECT_EQ(KeysLit(room), 2 - i);
    }
    EXPECT_TRUE(Shown(room.btnGet));
}

TEST_F(ChestRoom, ARoomShortOfAmountsOrKeyIconsSaysSoAndStillOpens) {
    StartScene();
    Platform::LogRecorder log;
    // Built straight from the template, not through the factory, so the lists can be cut short
    // before Initialize checks them.
    Platform::SceneObject* o = Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Popups/Chess"),
                                                     &canvas->GetTransform());
    auto& room = *o->GetComponent<PopupChess>();
    room.listGiftCoin = {10, 20, 30};
    room.listKey.resize(2);
    o->SetActive(true);
    room.Initialize();
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "listGiftCoin"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "listKey"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "PopupChess"));
    for (int i = 0; i < 9; ++i) {
        // Refills the keys before every chest, so all nine can be opened without a video.
        room.updateKeyIndex = room.maxKeyIndex;
        driver_->Step();
        Platform::EventSystem::Current()->SetSelected(&Chest(room, i).GetSceneObject());
        driver_->Step();
    }
    Seconds(3);
    // Chests opened after the third have no amount in the list, yet each still counts towards the
    // nine that lead to the gift.
    EXPECT_EQ(room.clickValue, 9);
    EXPECT_TRUE(room.isGift);
}

TEST_F(ChestRoom, ThePrizeIsNeverTheLastCandidate) {
    StartScene();
    SkinResources& skins = *SkinResources::Instance();
    // Marks every skin as owned except the given ids, which leaves those as the only ones a gift
    // could offer.
    auto ownAllBut = [&](std::set<std::string> left) {
        skins.ResetID();
        for (SkinData& s : skins.skins) s.isHas = !left.count(s.id);
    };
    std::set<std::string> drawn;
    ownAllBut({"blue_fish", "green_fish", "pink_fish"});
    // A fresh seed for each draw keeps the run repeatable, and the set gathers every result that
    // the 200 seeds reach.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Platform::EngineRandom::InitState(seed);
        drawn.insert(Quellbrook::Meta::DrawGiftCandidate(skins)->id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"blue_fish", "green_fish"}));
    ownAllBut({"pink_fish", "clown_fish"});  // a daily-reward skin is no candidate
    // A lone candidate is drawn even though it is also the last; the last is passed over only when
    // there are others.
    EXPECT_EQ(Quellbrook::Meta::DrawGiftCandidate(skins)->id, "pink_fish");
    ownAllBut({"clown_fish"});
    // With no candidate left the draw returns null, so a caller has to check before using the
    // result.
    EXPECT_EQ(Quellbrook::Meta::DrawGiftCandidate(skins), nullptr);
    drawn.clear();
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Platform::EngineRandom::InitState(seed);
        drawn.insert(Quellbrook::Meta::DrawAnySkin(skins)->id);
    }
    EXPECT_FALSE(drawn.count(skins.skins.front().id));
    EXPECT_FALSE(drawn.count(skins.skins.back().id));
    // Nearly all skins are owned here, so this draw ignores ownership. With both ends of the list
    // excluded, a size of two less than the list means every skin between them came up.
    EXPECT_EQ(drawn.size(), skins.skins.size() - 2);
}

TEST_F(ChestRoom, NoThanksClosesTheGiftAndADueRoomFollows) {
    StartScene();
    SkinResources::Instance()->ResetID();
    DataHander::isOpenChest = true;
    Factory().ShowPopupGift(*SkinResources::Instance()->GetSkinByID("blue_fish"));
    Settle();
    EXPECT_EQ(Played("Gift"), 1);
    Seconds(1.0);
    EXPECT_EQ(Played("PlayerYahoo"), 1) << "the cheer comes 1.25 s after the sound";
    Platform::SceneObject* noThanks = Child(Factory().popupGiftHandler->ThisSceneObject(), "Panel/NoThanks");
    Script().TapAt(ScreenOf(*noThanks));
    // The flag drops when the gift closes, and that frame is the zero point for the 15 frames
    // counted next, 0.25 s at 1/60 s.
    ASSERT_GT(FramesUntil([&] { return !DataHander::isOpenChest; }), 0) << "no-thanks closes the gift";
    EXPECT_EQ(FramesUntil([&] { return Open(Factory().popupChessHandler); }), 15) << "0.25 s later";
    Settle();
    EXPECT_FALSE(Open(Factory().popupGiftHandler));
    EXPECT_FALSE(DataHander::isOpenChest);
    EXPECT_TRUE(Open(Factory().popupChessHandler));
    EXPECT_FALSE(SkinResources::Instance()->GetSkinByID("blue_fish")->isHas);
}

TEST_F(ChestRoom, AWatchedGiftVideoGrantsTheSkinAndShowsIt) {
    StartScene();
    VideosReady();
    SkinResources::Instance()->ResetID();
    Factory().ShowPopupGift(*SkinResources::Instance()->GetSkinByID("green_fish"));
    Settle();
    Tap(Factory().popupGiftHandler->ThisSceneObject(), "Panel/GetIt");
    ASSERT_TRUE(driver_->StepUntil([&] { return Open(Factory().popupNewSkinHandler); }, 60 * 20));
    Settle();
    EXPECT_FALSE(Open(Factory().popupGiftHandler));
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID("green_fish")->isHas);
    EXPECT_EQ(Data::currentPlayerID, "green_fish");
    EXPECT_EQ(Platform::Prefs::GetString(Quellbrook::Data::DataKey::KEY_CURRENT_PLAYER_ID, ""), "green_fish");
    Tap(Factory().popupNewSkinHandler->ThisSceneObject(), "Panel/Close");
    EXPECT_FALSE(Open(Factory().popupNewSkinHandler));
}

// A viewer who closes the video as soon as it has earned can still press no-thanks before the
// grant: the skin is given and shown, and the room that no-thanks opened stays open.
TEST_F(ChestRoom, NoThanksBeforeAWatchedGiftPaysStillGivesTheSkinAndLeavesTheRoom) {
    StartScene();
    VideosReady();
    Platform::VideoOverlay& video = Platform::VideoOverlay::Require();
    video.SetUnattended(Platform::UnattendedViewer::None);
    SkinResources::Instance()->ResetID();
    DataHander::isOpenChest = true;
    Factory().ShowPopupGift(*SkinResources::Instance()->GetSkinByID("green_fish"));
    Settle();
    Platform::SceneObject& gift = Factory().popupGiftHandler->ThisSceneObject();
    Script().TapAt(ScreenOf(*Child(gift, "Panel/GetIt")));
    ASSERT_GT(FramesUntil([&] { return video.IsShowing(); }), 0);
    Seconds(5.05);  // the stand-in's five seconds, earned
    video.Close();
    // Pressed straight after the close, with no settling in between, because the grant would
    // otherwise arrive first and the case would not be exercised.
    Tap(gift, "Panel/NoThanks");
    Settle();
    EXPECT_FALSE(Open(Factory().popupGiftHandler));
    EXPECT_TRUE(Open(Factory().popupChessHandler));
    EXPECT_TRUE(Open(Factory().popupNewSkinHandler));
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID("green_fish")->isHas);
    EXPECT_EQ(Data::currentPlayerID, "green_fish");
}

}  // namespace
