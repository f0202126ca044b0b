#pragma once
// One row of the leaderboard: rank (or a medal for the top three), flag, name and level, over
// a background that marks the top three and the player's own row.
#include "game/services/PlayerInfo.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class PlayerInfoItem : public Platform::Component {
public:
    // Authored.
    /// The row's background image.
    Platform::Ref<Platform::Image> bg;
    /// The medal shown instead of the rank for ranks 1 to 3.
    Platform::Ref<Platform::Image> top;
    Platform::Ref<Platform::Label> txtPlayerRank;
    Platform::Ref<Platform::Image> imgFlag;
    Platform::Ref<Platform::Label> txtPlayerName;
    Platform::Ref<Platform::Label> txtPlayerLevel;
    /// Backgrounds of ranks 1 to 3, of the player's own row and of the other rows.
    Platform::Ref<Platform::Sprite> imgRank1;
    Platform::Ref<Platform::Sprite> imgRank2;
    Platform::Ref<Platform::Sprite> imgRank3;
    Platform::Ref<Platform::Sprite> imgRankCurrent;
    Platform::Ref<Platform::Sprite> imgRankNormal;
    /// Medals of ranks 1 to 3.
    Platform::Ref<Platform::Sprite> imgTop1;
    Platform::Ref<Platform::Sprite> imgTop2;
    Platform::Ref<Platform::Sprite> imgTop3;

    // Draws `playerInfo` into the row.
    void Init(const PlayerInfo& playerInfo);

    static void Describe(Platform::TypeBuilder<PlayerInfoItem>& t);
};
