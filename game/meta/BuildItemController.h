#pragma once
// The build list: one row per building of a world (price, stage bar, current and next
// pictures, a build or upgrade button enabled exactly when the coins cover the price), and
// the rows of one world together.
#include <vector>

#include "game/meta/BuildItem.h"
#include "game/meta/ProcessBar.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Quellbrook::Controller {

class BuildItemController : public Platform::Component {
public:
    // Authored.
    Platform::Ref<BuildItem> data;
    /// Build or upgrade; a label and a localised term sit in its children.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBuild;
    /// The price.
    Platform::Ref<Platform::Label> txtScore;
    Platform::Ref<ProcessBar> process;
    Platform::Ref<Platform::Image> imgCurrentItem;
    Platform::Ref<Platform::Image> imgNextItem;
    Platform::Ref<Platform::Image> imgMaxItem;
    Platform::Ref<Platform::Sprite> imgDisable;
    Platform::Ref<Platform::Sprite> imgEnable;
    /// Holds the current and next pictures.
    Platform::Ref<Platform::SceneObject> group;
    /// The completed mark.
    Platform::Ref<Platform::SceneObject> complete;

    // Run-time state: the stage count shown.
    int currentItem = 0;

    void Init();
    void UpdateDisplay();
    // Pays the next stage, stores it and hands the id to the kingdom screen. The button is
    // enabled only while the coins cover the price, so the coins are not compared here.
    void Build();

    static void Describe(Platform::TypeBuilder<BuildItemController>& t);
};

class BuildController : public Platform::Component {
public:
    // Authored: the rows of one world.
    std::vector<Platform::Ref<BuildItemController>> buildItemCtrl;

    void Init();
    void Hide();

    static void Describe(Platform::TypeBuilder<BuildController>& t);
};

}  // namespace Quellbrook::Controller
