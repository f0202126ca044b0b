/*
 * Draws one PlayerInfo into a leaderboard row's labels and images. Init first puts the row into
 * its plain state, with the rank number shown and the medal off, and then overrides that for ranks
 * 1 to 3. PopupRank reuses its rows from page to page, so a draw has to undo whatever the row
 * showed before.
 */
#include "game/services/PlayerInfoItem.h"

#include <string>

#include "game/flow/DataHander.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PlayerInfoItem, "PlayerInfoItem")

void PlayerInfoItem::Describe(Platform::TypeBuilder<PlayerInfoItem>& t) {
    t.Field("bg", &PlayerInfoItem::bg)
        .Field("top", &PlayerInfoItem::top)
        .Field("txtPlayerRank", &PlayerInfoItem::txtPlayerRank)
        .Field("imgFlag", &PlayerInfoItem::imgFlag)
        .Field("txtPlayerName", &PlayerInfoItem::txtPlayerName)
        .Field("txtPlayerLevel", &PlayerInfoItem::txtPlayerLevel)
        .Field("imgRank1", &PlayerInfoItem::imgRank1)
        .Field("imgRank2", &PlayerInfoItem::imgRank2)
        .Field("imgRank3", &PlayerInfoItem::imgRank3)
        .Field("imgRankCurrent", &PlayerInfoItem::imgRankCurrent)
        .Field("imgRankNormal", &PlayerInfoItem::imgRankNormal)
        .Field("imgTop1", &PlayerInfoItem::imgTop1)
        .Field("imgTop2", &PlayerInfoItem::imgTop2)
        .Field("imgTop3", &PlayerInfoItem::imgTop3);
}

namespace {

void SetShown(Platform::Component* c, bool shown) {
    if (c != nullptr) c->GetSceneObject().SetActive(shown);
}

void SetLabel(Platform::Label* label, std::string text) {
    if (label == nullptr) return;
    label->richText = false;  // names are players' own text
    label->SetText(std::move(text));
}

}  // namespace

void PlayerInfoItem::Init(const PlayerInfo& playerInfo) {
    SetShown(top.Get(), false);
    SetShown(txtPlayerRank.Get(), true);
    SetLabel(txtPlayerRank.Get(), std::to_string(playerInfo.rank));
    if (Platform::Image* flag = imgFlag.Get()) {
        // An unknown country has no flag: the image is off rather than a blank box.
        flag->SetSprite(playerInfo.flag.Get());
        flag->SetEnabled(playerInfo.flag.Get() != nullptr);
        // Comes after SetSprite because the native size is taken from the sprite the image now
        // holds.
        flag->SetNativeSize();
    }
    SetLabel(txtPlayerName.Get(), playerInfo.name);
    SetLabel(txtPlayerLevel.Get(), std::to_string(playerInfo.level));
    // The player's own row is picked by comparing names. This choice is provisional: for ranks 1
    // to 3 the last line of Init replaces it, so an own row in the top three shows its rank
    // background, not imgRankCurrent.
    Platform::Image* back = bg.Get();
    if (back != nullptr)
        back->SetSprite(playerInfo.name == Quellbrook::Data::DataHander::userName ? imgRankCurrent.Get() : imgRankNormal.Get());

    const Platform::Ref<Platform::Sprite>* medals[] = {&imgTop1, &imgTop2, &imgTop3};
    const Platform::Ref<Platform::Sprite>* backs[] = {&imgRank1, &imgRank2, &imgRank3};
    // Also guards the array index: rank 3 gives i = 2, the last entry of both arrays, while rank 0
    // or 4 leaves the plain row as drawn above.
    if (playerInfo.rank < 1 || playerInfo.rank > 3) return;
    const int i = playerInfo.rank - 1;
    SetShown(top.Get(), true);
    SetShown(txtPlayerRank.Get(), false);
    if (Platform::Image* medal = top.Get()) medal->SetSprite(medals[i]->Get());
    if (back != nullptr) back->SetSprite(backs[i]->Get());
}
