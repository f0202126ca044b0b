#include "game/meta/PopupNewSkin.h"

#include "game/meta/ButtonWiring.h"
#include "game/meta/PopupGift.h"
#include "game/screens/GamePopup.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupNewSkin, "Quellbrook.UI.PopupNewSkin")

namespace Quellbrook::UI {

void PopupNewSkin::Describe(Platform::TypeBuilder<PopupNewSkin>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("skePlayer", &PopupNewSkin::skePlayer)
        .Field("btnContinue", &PopupNewSkin::btnContinue);
}

void PopupNewSkin::Initialize(const SkinData& shown) {
    skin = shown;
    Meta::Wire(btnContinue, this, &PopupNewSkin::Back);
    PresentSkin(skePlayer, skin);
}

void PopupNewSkin::CloseNewSkin() { GamePopup::Instance().Hide(); }

void PopupNewSkin::UpdateDisplay(const SkinData& shown) {
    skin = shown;
    WearSkin(skePlayer.Get(), skin.skinName);
}

}  // namespace Quellbrook::UI
