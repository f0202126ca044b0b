#pragma once
// A headless engine with the render (null), input and UI modules, a 540x960 screen and
// helpers that build canvases and controls. The canvas scaler halves the 1080x1920 reference
// resolution, so a canvas point (x, y) from the centre lands on screen at (270 + x/2, 480 + y/2).
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Testing {

class UiFixture : public ::testing::Test {
public:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        engine_->AddModule<RenderModule>();
        input_ = &engine_->AddModule<InputModule>();
        events_ = &engine_->AddModule<EventSystem>();
        driver_.emplace(*engine_);
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
    }

    static Vector2 Screen(Vector2 canvasPoint) { return {270.0f + canvasPoint.x * 0.5f, 480.0f + canvasPoint.y * 0.5f}; }

    SceneObject* MakeCanvas(const std::string& name, int order = 0, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        if (parent == nullptr) {
            o->AddComponent<CanvasScaler>();
        } else {
            auto* r = o->GetComponent<RectTransform>();
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 1};
            r->sizeDelta = {0, 0};
        }
        return o;
    }

    RectTransform* MakeRect(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
        auto* r = o->AddComponent<RectTransform>();
        r->sizeDelta = size;
        r->anchoredPosition = position;
        r->Sync();
        return r;
    }

    // A button with an image, counting its clicks into `clicks`.
    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position, int* clicks,
                       Vector2 size = {200, 100}) {
        RectTransform* r = MakeRect(name, parent, position, size);
        r->GetSceneObject().AddComponent<Image>();
        auto* b = r->GetSceneObject().AddComponent<Button>();
        if (clicks) b->OnClick().Add([clicks] { ++*clicks; });
        return b;
    }

    ScriptedInput& Script() { return input_->Script(); }
    // Runs the script to its end and one frame more.
    void Play() {
        driver_->StepUntil([&] { return Script().Done(); }, 1000);
        driver_->Step();
    }
    void Tap(Vector2 screen) {
        Script().TapAt(screen);
        Play();
    }

    std::unique_ptr<Engine> engine_;
    InputModule* input_ = nullptr;
    EventSystem* events_ = nullptr;
    std::optional<FixedStepDriver> driver_;
};

}  // namespace Platform::Testing
