#pragma once
// Shows a skin the player was just given, with the gift sound and a cheer; continue closes.
#include "game/meta/SkinData.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SkeletonAnimation;
}

namespace Quellbrook::UI {

class PopupNewSkin : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Platform::SkeletonAnimation> skePlayer;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnContinue;

    // Run-time: the skin shown.
    SkinData skin;

    void Initialize(const SkinData& skin);
    void Back() { CloseNewSkin(); }
    void CloseNewSkin();
    void UpdateDisplay(const SkinData& skin);

    static void Describe(Platform::TypeBuilder<PopupNewSkin>& t);
};

}  // namespace Quellbrook::UI
