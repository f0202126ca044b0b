#pragma once
// Draws the frame in the engine's render phase: the main camera's background, every live
// world renderer in sorting order, then the overlays (the UI canvases) on top. Without a
// window it keeps a null renderer of the same screen size, or an off-screen software target
// when pictures are wanted (screenshots, benchmarks).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkeletonRenderer.h"

namespace Platform {

class Bitmap;
class Window;

enum class RenderTarget { Null, OffScreen, Window };

struct RenderOptions {
    RenderTarget target = RenderTarget::Null;
    int width = 540;
    int height = 960;
    std::string title = "Quellbrook";
    // Window only: SDL's software renderer, the same pixels on every machine.
    bool software = false;
};

// Something drawn after the world (the UI).
class IOverlayDrawer {
public:
    virtual ~IOverlayDrawer() = default;
    virtual void DrawOverlay(Renderer& renderer) = 0;
};

class RenderModule final : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::Render; }
    explicit RenderModule(RenderOptions options = {});
    ~RenderModule() override;

    // The running engine's render module, or null.
    static RenderModule* Current();
    // The running engine's, added with a null renderer when missing.
    static RenderModule& Require();

    Renderer& GetRenderer() { return *renderer_; }
    Window* GetWindow() { return window_.get(); }
    Vector2 ScreenSize() const;
    // Changes the size of a null or off-screen target (tests; a window resizes itself).
    void SetScreenSize(int width, int height);

    void AddOverlay(IOverlayDrawer* overlay);
    void RemoveOverlay(IOverlayDrawer* overlay);

    // The next rendered frame is kept as a picture; with a file it is also written as PNG.
    void RequestCapture(std::optional<std::filesystem::path> file = std::nullopt);
    std::shared_ptr<Bitmap> LastCapture() const { return lastCapture_; }
    // Set when writing the requested PNG failed.
    const std::string& CaptureError() const { return captureError_; }

    void OnRender() override;

private:
    friend class RendererComponent;
    // A renderer joins the list when enabled on a live object and leaves when disabled.
    void Enlist(RendererComponent& c);
    void Delist(RendererComponent& c);
    // Renumbers renderers in hierarchy order and finds the skeletons without a renderer of
    // their own; only after the hierarchy changed.
    void Restamp();
    void SortListed();

    struct Item {
        RendererComponent* c;
        int layer, order;
        std::uint64_t stamp;
    };

    RenderOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<IOverlayDrawer*> overlays_;
    bool captureWanted_ = false;
    std::optional<std::filesystem::path> captureFile_;
    std::shared_ptr<Bitmap> lastCapture_;
    std::string captureError_;
    std::unordered_map<std::uint64_t, SkeletonRenderer::Cache> skeletonCaches_;
    std::vector<RendererComponent*> listed_;
    std::vector<Item> sorted_;   // listed_ by sorting layer, order and hierarchy order
    bool listChanged_ = true;
    std::uint64_t stampedVersion_ = 0;
    bool stamped_ = false;
    std::vector<Ref<SkeletonAnimation>> bare_;  // in hierarchy order
    // This frame's lists while it is drawn, kept for their room.
    std::vector<Item> drawn_;
    std::vector<SkeletonAnimation*> bareDrawn_;
};

}  // namespace Platform
