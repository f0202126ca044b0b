/*
 * Stands in for a real renderer by keeping a size and counting draw calls while discarding what it
 * is given.
 */
#pragma once
// Draws nothing: runs without a window (--headless) and tests of logic keep their screen size.
#include "platform/render/Renderer.h"

namespace Platform {

// BeginFrame restarts the count, so DrawCalls covers the current frame. ReadPixels returns null,
// which callers must expect, and IsNull lets them skip work whose result would not be seen.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}
    bool IsNull() const override { return true; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void BeginFrame(Color) override { drawCalls_ = 0; }
    void DrawTriangles(const Bitmap*, const std::vector<Vertex>&, const std::vector<int>&) override { ++drawCalls_; }
    void SetClip(std::optional<ScreenRect>) override {}
    std::shared_ptr<Bitmap> ReadPixels() override { return nullptr; }
    void Present() override {}
    int DrawCalls() const override { return drawCalls_; }

private:
    int width_, height_;
    int drawCalls_ = 0;
};

}  // namespace Platform
