/*
 * Runs the kingdom's building rows: each row shows a building's current stage and the price of the
 * next, and builds that stage on request. The stored stage number is the source of truth: a
 * display update reads it into currentItem, and Build relies on that copy, so a row must be
 * initialised before it can build. Build takes the coins, saves the new stage and then updates the
 * display, which reads the stage back. The panel shows itself and initialises its rows, or hides.
 */
#include "game/meta/BuildItemController.h"

#include <string>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/services/MyAnalytic.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"

namespace Quellbrook::Controller {

using Common::Config;
using Data::DataController;
using Data::DataHander;
using Data::DataKey;
namespace TextForms = Platform::TextForms;

void BuildItemController::Describe(Platform::TypeBuilder<BuildItemController>& t) {
    t.Field("data", &BuildItemController::data)
        .Field("btnBuild", &BuildItemController::btnBuild)
        .Field("txtScore", &BuildItemController::txtScore)
        .Field("process", &BuildItemController::process)
        .Field("imgCurrentItem", &BuildItemController::imgCurrentItem)
        .Field("imgNextItem", &BuildItemController::imgNextItem)
        .Field("imgMaxItem", &BuildItemController::imgMaxItem)
        .Field("imgDisable", &BuildItemController::imgDisable)
        .Field("imgEnable", &BuildItemController::imgEnable)
        .Field("group", &BuildItemController::group)
        .Field("complete", &BuildItemController::complete)
        .Method("Build", &BuildItemController::Build);
}

PLATFORM_REGISTER_TYPE(BuildItemController, "Quellbrook.Controller.BuildItemController")

void BuildItemController::Init() {
    UpdateDisplay();
    // Must follow UpdateDisplay, which loads currentItem. The value passed is the index of the
    // stage that stands, so 2 built stages give 1 and an unbuilt spot gives -1.
    if (auto* p = process.Get()) p->Init(currentItem - 1);
}

namespace {
void Show(const Platform::Ref<Platform::SceneObject>& o, bool shown) {
    if (auto* p = o.Get()) p->SetActive(shown);
}
void ShowImage(const Platform::Ref<Platform::Image>& i, bool shown) {
    if (auto* p = i.Get()) p->GetSceneObject().SetActive(shown);
}
// Stages count from 1 here while the list counts from 0, so stage 1 takes entry 0. A stage outside
// the list leaves the image as it was.
void Picture(const Platform::Ref<Platform::Image>& i, const BuildItem& b, int stage) {
    if (auto* p = i.Get(); p && stage >= 1 && stage <= static_cast<int>(b.item.size()))
        p->SetSprite(b.item[static_cast<size_t>(stage - 1)].sprite.Get());
}
// An image without a sprite has no native size to take, so it is skipped.
void NativeSize(const Platform::Ref<Platform::Image>& i) {
    if (auto* p = i.Get(); p && p->GetSprite()) p->SetNativeSize();
}
}  // namespace

void BuildItemController::UpdateDisplay() {
    const BuildItem* b = data.Get();
    if (b == nullptr) return;
    const std::string key = DataKey::BUDILDING + TextForms::FormatInt(b->id);
    currentItem = DataHander::LoadValueIntByKey(key);
    // The number of stages already built, which makes it also the index of the next one to build.
    const int s = currentItem;
    const int n = static_cast<int>(b->item.size());
    if (s < 0) Platform::Log::Warning("\"" + key + "\" holds stage " + std::to_string(s) + "; the row shows no change");
    Kestrelvane::UniUI::UniButton* button = btnBuild.Get();
    // With three stages, 0 offers the first build, 1 and 2 offer upgrades, and 3 falls to the
    // completed branch below.
    if (s >= 0 && s < n) {
        const bool first = s == 0;
        if (button) {
            button->GetSceneObject().SetActive(true);
            if (auto* label = button->GetSceneObject().GetComponentInChildren<Platform::Label>(true))
                label->SetText(first ? "Build" : "Upgrade");
            if (auto* term = button->GetSceneObject().GetComponentInChildren<Platform::LocalizedTerm>(true))
                term->SetTerm(first ? "TextBuild" : "TextUpgrade");
        }
        Show(complete, false);
        // An unbuilt spot has no current picture to compare with, so the single large image
        // previews stage 1 and the current/next pair is hidden.
        if (first) {
            ShowImage(imgMaxItem, true);
            Picture(imgMaxItem, *b, 1);
            Show(group, false);
        } else {
            ShowImage(imgMaxItem, false);
            Show(group, true);
            Picture(imgCurrentItem, *b, s);
            Picture(imgNextItem, *b, s + 1);
        }
        // Entry s is the stage still to be built: after one stage the row shows the price of entry
        // 1.
        const int price = b->item[static_cast<size_t>(s)].price;
        if (auto* t = txtScore.Get()) t->SetText(TextForms::FormatInt(price));
        // Having exactly the price is enough.
        const bool affordable = Data::Data::currentCoin >= price;
        if (button) {
            if (auto* img = button->GetSceneObject().GetComponent<Platform::Image>())
                img->SetSprite(affordable ? imgEnable.Get() : imgDisable.Get());
            button->SetInteractable(affordable);
        }
    } else if (s == n) {
        // Nothing is left to buy, so the button goes and the large image shows the last stage.
        if (button) button->GetSceneObject().SetActive(false);
        Show(complete, true);
        Picture(imgMaxItem, *b, n);
        ShowImage(imgMaxItem, true);
        Show(group, false);
    } else if (s > n) {
        // More stages are stored than the asset lists. Row contents stay as they were, since no
        // entry matches that number.
        Platform::Log::Warning("\"" + key + "\" holds stage " + std::to_string(s) + " of " + std::to_string(n) +
                               "; the row shows no change");
    }
    // Done after every branch, because the sprites may have just changed and each has its own
    // dimensions.
    NativeSize(imgCurrentItem);
    NativeSize(imgNextItem);
    NativeSize(imgMaxItem);
}

void BuildItemController::Build() {
    BuildItem* b = data.Get();
    // Stops at a finished building or a negative stored stage, either of which would index outside
    // the list below.
    if (b == nullptr || currentItem < 0 || currentItem >= static_cast<int>(b->item.size())) return;
    // The flag is set and saved once, and only below the configured level: with a limit of 5,
    // currentLevel 5 passes (4 < 5) and 6 does not.
    if (!DataHander::isTutorialKingdom && Data::Data::currentLevel - 1 < Config::LevelTutorialKingdom()) {
        DataHander::isTutorialKingdom = true;
        DataHander::SaveTutorialKingdom();
    }
    // The price must be read before currentItem moves on, or the following stage would be charged.
    Data::Data::currentCoin -= b->item[static_cast<size_t>(currentItem)].price;
    DataController::SaveCurrentCoin();
    // Raised before the event is logged, so the logged index includes this build.
    DataHander::buildIndex += 1;
    DataHander::SaveBuildIndex();
    MyAnalytic::LogEvent("PLAYER_BUILD_KINGDOM", std::string(MyAnalytic::BUILD_INDEX), TextForms::FormatInt(DataHander::buildIndex));
    currentItem += 1;
    const std::string id = TextForms::FormatInt(b->id);
    // Saved before UpdateDisplay runs, which reloads the stage from the store and would otherwise
    // bring back the old one.
    DataHander::SaveValueIntByKey(DataKey::BUDILDING + id, currentItem);
    DataHander::currentIdBuild = b->id;
    // Only the first stage starts the harvest clock. Upgrades leave the stamp alone, so a cycle
    // already under way keeps its start time.
    if (currentItem == 1) {
        b->timeHasCoin = Platform::Clock::Now();
        DataHander::SaveValueStringByKey(DataKey::TIME_GET_COIN + id, TextForms::FormatDateTime(b->timeHasCoin));
    }
    UpdateDisplay();
}

void BuildController::Describe(Platform::TypeBuilder<BuildController>& t) {
    t.Field("buildItemCtrl", &BuildController::buildItemCtrl);
}

PLATFORM_REGISTER_TYPE(BuildController, "Quellbrook.Controller.BuildController")

void BuildController::Init() {
    // The panel is activated before its rows are initialised; empty entries in the list are passed
    // over.
    GetSceneObject().SetActive(true);
    for (const auto& r : buildItemCtrl)
        if (auto* row = r.Get()) row->Init();
}

void BuildController::Hide() { GetSceneObject().SetActive(false); }

}  // namespace Quellbrook::Controller
