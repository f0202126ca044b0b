#pragma once
// One row of the skins popup: the skin on its own fish, its price, and the controls to get it
// (buy, video, daily) while it is not owned; the lock covers the buy control while the coins
// are fewer than the price. The row shows coins, ownership and selection every frame.
#include <string>

#include "kits/uniui/UniButton.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

struct SkinData;
class SkinResources;

namespace Platform {
class SceneObject;
class SkeletonAnimation;
class Sprite;
}  // namespace Platform

namespace Quellbrook::Controller {

class SkinItem : public Platform::Component {
public:
    // Authored.
    /// The row's background; its image shows the selection.
    Platform::Ref<Platform::SceneObject> bg;
    Platform::Ref<Platform::SkeletonAnimation> skeFish;
    /// Holds the acquisition controls; shown while the skin is not owned.
    Platform::Ref<Platform::SceneObject> groupButton;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBuyScore;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnDaily;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWathVideo;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnLock;
    Platform::Ref<Platform::Sprite> imgSelect;
    Platform::Ref<Platform::Sprite> imgNotSelect;

    // Run-time: the price, copied from the entry every frame.
    int coin = 0;

    // The row's catalogue entry; null before Initialize or once the catalogue is gone.
    SkinData* ThisSkin() const;

    void Initialize(SkinData& skin);
    void SetSkin(const std::string& skin);
    void BuyScoreFish();
    void SaveData();
    void BuyDaily();
    void BuyWatchVideo();
    void Click();

    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<SkinItem>& t);

private:
    Platform::Ref<SkinResources> catalogue_;
    std::string id_;
};

}  // namespace Quellbrook::Controller
