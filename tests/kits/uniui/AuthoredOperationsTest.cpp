// The progress bar and the counting text driven as a scene drives them: by calls authored on
// a button's click, with no argument or one float or int.
#include <gtest/gtest.h>

#include <memory>

#include "kits/uniui/TextCounter.h"
#include "kits/uniui/UniProgressBar.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace Kestrelvane::UniUI;

namespace {

TEST(AuthoredOperationsTest, AClickResetsAndFillsTheBarAndCountsTheText) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.05};
    // References may point forward: the bar names the label and the fill by id before either is
    // declared, and the fill sits on a child object. The bar and the counter share one label. The
    // bar's calls carry floats and the counter's carry ints.
    const char* text = R"({"root": {"name": "Panel", "components": [
        {"type": "Platform.UI.RectTransform"},
        {"type": "Kestrelvane.UniUI.UniProgressBarRichText", "id": "bar", "fields": {"max": 100, "foregroundBar": {"ref": "fill"},
         "text": {"ref": "label"},
         "_foregroundMotion": {"type": "Kestrelvane.UniUI.ProgressEase", "fields": {"duration": 0.1}}}},
        {"type": "Platform.UI.Label", "id": "label"},
        {"type": "Kestrelvane.UniUI.TextCounter", "id": "counter", "fields": {"text": {"ref": "label"}, "format": "{0} coins"}},
        {"type": "Platform.UI.Button", "id": "button", "fields": {"onClick": [
            {"target": {"ref": "bar"}, "method": "ResetProgress"},
            {"target": {"ref": "bar"}, "method": "Increase", "argument": 30.0},
            {"target": {"ref": "bar"}, "method": "DecreaseGuard", "argument": 50.0},
            {"target": {"ref": "bar"}, "method": "IncreaseGuard", "argument": 20.0},
            {"target": {"ref": "counter"}, "method": "Initialize", "argument": 2},
            {"target": {"ref": "counter"}, "method": "Increase", "argument": 30},
            {"target": {"ref": "counter"}, "method": "Decrease", "argument": 8}]}}],
        "children": [{"name": "Fill", "components": [{"type": "Platform.UI.RectTransform", "id": "fill"}]}]}})";
    auto tmpl = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(text), "Panels/Bar", engine.GetAssets());
    Platform::SceneObject* panel = Platform::Instantiate(*tmpl);
    // The lookup is by base class and finds the derived rich text bar.
    auto* bar = panel->GetComponent<UniProgressBar>();
    EXPECT_NE(dynamic_cast<ProgressEase*>(bar->MotionForegroundBar().get()), nullptr);
    EXPECT_EQ(dynamic_cast<UniProgressBarRichText*>(bar)->Text().Get(), panel->GetComponent<Platform::Label>());
    // The authored calls run in list order within the press. The bar rises to 30, taking 50 stops
    // at 0 instead of -20, and adding 20 gives 20; without that stop it would end at 0. The
    // counter goes 2 + 30 - 8 = 24.
    panel->GetComponent<Platform::Button>()->Press();
    EXPECT_FLOAT_EQ(bar->Current(), 20);
    // The value is already final, but the fill follows over frames. Twenty steps of 0.05 make one
    // second, ten times the 0.1 second ease, and leave the fill's x scale at 20 / 100 = 0.2.
    driver.Step(20);
    EXPECT_NEAR(bar->foregroundBar->GetTransform().LocalScale().x, 0.2f, 1e-5f);
    EXPECT_EQ(panel->GetComponent<Platform::Label>()->Text(), "24 coins");
}

}  // namespace
