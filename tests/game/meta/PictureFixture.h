#pragma once
// The meta fixture drawing to pixels: the screen opened on a target (software, so the same
// pixels on every machine) after the start-up load, a picture of the next frame, and where an
// object's centre lands in that picture.
#include <SDL.h>

#include <memory>
#include <string>

#include "game/flow/StartupLoad.h"
#include "game/meta/SkinResources.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Window.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/SdlMouse.h"

namespace MetaTest {

class PictureFixture : public MetaFixture {
public:
    void Open(Platform::RenderTarget target) {
        Platform::RenderOptions render;
        render.target = target;
        render.software = true;
        StartScene({}, render);
        Quellbrook::Data::StartupLoad::Reset();
        Quellbrook::Data::StartupLoad::Run(SkinResources::StartupHooks());
    }
    // The next frame's picture, also written to `file` when one is given.
    std::shared_ptr<Platform::Bitmap> Capture(const char* file = nullptr) {
        render_->RequestCapture();
        driver_->Step();
        EXPECT_EQ(render_->CaptureError(), "");
        auto shot = render_->LastCapture();
        if (shot && file) {
            std::string error;
            shot->SavePng(file, error);
        }
        return shot;
    }
    // The screen point (top-left origin) of an object's centre.
    Platform::Vector2 Pixel(Platform::SceneObject& o) {
        Platform::Vector2 s = ScreenOf(o);
        return {s.x, render_->ScreenSize().y - s.y};
    }
    // A real left click in the window (opened on `RenderTarget::Window`): press and release
    // through SDL's own queue at a screen point, a frame after each.
    void ClickWindow(Platform::Vector2 pixel) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(PushLeftButton(render_->GetWindow()->Handle(), type, static_cast<int>(pixel.x), static_cast<int>(pixel.y)))
                << SDL_GetError();
            driver_->Step();
        }
    }
};

}  // namespace MetaTest
