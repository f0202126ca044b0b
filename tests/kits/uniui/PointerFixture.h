#pragma once
// A headless engine with input, the event system and a scaled canvas, for kit controls
// pressed through the scripted pointer; a recording press motion; and the shared event log.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/uniui/IMotion.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace UniUiTest {

inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// Records its moves and the rest scale it was given; held under a motion type that names no
// strategy, which a control leaves in place.
class RecordingMotion : public Kestrelvane::UniUI::IMotion {
public:
    explicit RecordingMotion(std::string label = "motion") : label_(std::move(label)) {}
    Platform::Vector3 PercentScaleDown() const override { return {1, 1, 1}; }
    void MotionUp(Platform::Vector3 rest, Platform::Ref<Platform::RectTransform>) override {
        EventLog().push_back(label_ + ":up");
        lastRest = rest;
    }
    void MotionDown(Platform::Vector3 rest, Platform::Ref<Platform::RectTransform>) override {
        EventLog().push_back(label_ + ":down");
        lastRest = rest;
    }
    Kestrelvane::UniTween::SchedulerPtr UnuseScaleScheduler() override { return nullptr; }
    Platform::Vector3 lastRest{0, 0, 0};

private:
    std::string label_;
};

constexpr auto kUnusedMotion = static_cast<Kestrelvane::UniUI::EUIMotionType>(2);

class PointerFixture : public ::testing::Test {
public:
    void SetUp() override {
        EventLog().clear();
        engine_ = std::make_unique<Platform::Engine>();
        engine_->AddModule<Platform::RenderModule>();
        input_ = &engine_->AddModule<Platform::InputModule>();
        engine_->AddModule<Platform::EventSystem>();
        driver_.emplace(*engine_);
        canvas_ = Platform::SceneObject::Create("Canvas");
        canvas_->AddComponent<Platform::RectTransform>();
        canvas_->AddComponent<Platform::Canvas>();
        canvas_->AddComponent<Platform::CanvasScaler>();
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
    }

    Platform::ScriptedInput& Script() { return input_->Script(); }
    // Runs the script to its end and one frame more.
    void Play() {
        driver_->StepUntil([&] { return Script().Done(); }, 1000);
        driver_->Step();
    }

    // The middle of the screen, where a centred control sits, and a point well off it.
    static constexpr Platform::Vector2 kOn{270, 480};
    static constexpr Platform::Vector2 kOff{270, 800};

    std::unique_ptr<Platform::Engine> engine_;
    Platform::InputModule* input_ = nullptr;
    std::optional<Platform::FixedStepDriver> driver_;
    Platform::SceneObject* canvas_ = nullptr;
};

}  // namespace UniUiTest
