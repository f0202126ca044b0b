#pragma once
// An engine that draws off-screen, with one top-level canvas of one unit a pixel (its centre
// is the screen's (270, 480)), for tests that check what a canvas draws.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Testing {

class OffScreenCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::OffScreen;
        render_ = &engine_->AddModule<RenderModule>(o);
        engine_->AddModule<EventSystem>();
        driver_.emplace(*engine_);
        SceneObject* c = SceneObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        canvas_ = c;
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
    }
    // The next frame's picture.
    std::shared_ptr<Bitmap> Frame() {
        render_->RequestCapture();
        driver_->Step();
        return render_->LastCapture();
    }

    std::unique_ptr<Engine> engine_;
    RenderModule* render_ = nullptr;
    std::optional<FixedStepDriver> driver_;
    SceneObject* canvas_ = nullptr;
};

}  // namespace Platform::Testing
