// The reward road in one go, headless, with recorded callbacks for the game manager: a win
// popup at flask 80 paying next, a key flying in to complete the set, a restart before the
// room opens, the next win popup opening the room, nine chests by taps with two stand-in
// videos, the prize on the new-skin popup, and a lose popup's replay and skip.
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/meta/KeyChess.h"
#include "game/meta/KeyCount.h"
#include "game/meta/PopupChess.h"
#include "game/screens/FlaskController.h"
#include "game/screens/PopupLose.h"
#include "game/screens/PopupWin.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

class KeysFlow : public MetaFixture {
public:
    bool Open(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) {
        return h.Get() != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    void ShowWin(int won) {
        Data::currentLevel = won + 1;
        Data::currentLevelIndex = won;
        Factory().ShowPopupWin([this] { Factory().Hide(); }, [this] { calls.push_back("next"); Factory().Hide(); },
                               {}, {}, {});
        Settle();
    }
    Platform::SceneObject& Win() { return Factory().popupWinHandler->ThisSceneObject(); }
    std::vector<std::string> calls;
};

TEST_F(KeysFlow, FromAWinToTheChestRoomAndItsPrize) {
    StartScene();
    VideosReady();
    SkinResources::Instance()->ResetID();
    Data::currentCoin = 0;
    DataHander::precentCurrent = 80;
    DataHander::SavePrecentCurrent();
    DataHander::SaveKeyChessValue(2);
    Quellbrook::Meta::KeyCount keys;
    keys.Start(3);

    // Level 5 won: its key flies in while the win popup is up and completes the set.
    auto* key = Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Popups/KeyChess"),
                                      &canvas->GetTransform())->GetComponent<KeyChess>();
    std::string label;
    key->GetKey(&counter->GetTransform(), [&] { label = keys.Add(); });
    ShowWin(5);
    EXPECT_FALSE(Open(Factory().popupChessHandler)) << "no room is due yet";
    Seconds(2.5);
    EXPECT_EQ(label, "3/3");
    EXPECT_TRUE(DataHander::isOpenChest);
    EXPECT_EQ(Win().GetComponent<Quellbrook::UI::PopupWin>()->flaskCtl->percent->Text(), "90%");
    Tap(Win(), "Panel/Next");
    Seconds(1.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    EXPECT_EQ(Data::currentCoin, 200) << "twice the boss level's 100";

    // The process ends before the room opened (what memory held is gone, the store stays):
    // the stored full set keeps it due.
    Factory().HideAll();
    Settle();
    const int coins = Data::currentCoin;
    NewProcess();
    Data::currentCoin = coins;
    Quellbrook::Meta::KeyCount restarted;
    restarted.Start(3);
    ASSERT_TRUE(DataHander::isOpenChest);

    // A flask short of full, so this win opens the room rather than offering a gift.
    DataHander::precentCurrent = 30;
    DataHander::SavePrecentCurrent();
    ShowWin(6);
    ASSERT_TRUE(Open(Factory().popupChessHandler));
    Settle();
    auto& room = dynamic_cast<PopupChess&>(*Factory().popupChessHandler.Get());
    Platform::SceneObject& r = room.GetSceneObject();
    for (int i = 0; i < 9; ++i) {
        if (i == 3 || i == 6) {
            ASSERT_TRUE(room.btnGet->GetSceneObject().IsActiveSelf()) << i << " opened " << room.clickValue;
            ASSERT_TRUE(driver_->StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 20));
            Tap(r, "Panel/Get");
            ASSERT_TRUE(driver_->StepUntil([&] { return room.currentKeyIndex == 3; }, 60 * 20));
        }
        Tap(r, "Panel/Chests/Chest" + std::to_string(i));
    }
    Seconds(3);
    EXPECT_EQ(room.clickValue, 9);
    ASSERT_TRUE(Open(Factory().popupNewSkinHandler));
    EXPECT_EQ(Data::currentPlayerID, room.skinGift.id);
    int paid = 0;
    for (size_t i = 0; i < 8; ++i) paid += 2 * room.listGiftCoin[i];
    EXPECT_EQ(Data::currentCoin, coins + paid);
    Tap(Factory().popupNewSkinHandler->ThisSceneObject(), "Panel/Close");
    EXPECT_FALSE(Open(Factory().popupNewSkinHandler));
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 0);

    // A loss on the next level: replay and skip hand back, nothing else moves.
    Factory().HideAll();
    Settle();
    const int level = Data::currentLevel;
    Factory().ShowPopupLose([this] { calls.push_back("replay"); }, [this] { calls.push_back("skip"); }, {}, {});
    Seconds(1.6);
    Platform::SceneObject& lose = Factory().popupLoseHandler->ThisSceneObject();
    Tap(lose, "Panel/Replay");
    Tap(lose, "Panel/Skip");
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "replay", "skip"}));
    EXPECT_EQ(Data::currentLevel, level);
}

}  // namespace
