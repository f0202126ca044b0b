#pragma once
// Draws through SDL_Renderer, into a window or into an off-screen surface with SDL's software
// renderer (headless screenshots and benchmarks: no video device needed).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace Platform {

class SdlRenderer final : public Renderer {
public:
    // Raises InvalidOperationError with SDL's reason when no renderer can be made.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool software);
    static std::unique_ptr<SdlRenderer> OffScreen(int width, int height);
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Bitmap* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
    void SetClip(std::optional<ScreenRect> clip) override;
    std::shared_ptr<Bitmap> ReadPixels() override;
    void Present() override;
    int DrawCalls() const override { return drawCalls_; }

private:
    SdlRenderer() = default;
    SDL_Texture* TextureFor(const Bitmap& bitmap);
    bool DrawAxisAlignedQuad(const Bitmap* texture, const std::vector<Vertex>& vertices, int height);
    // Hands the triangles gathered so far to SDL in one call.
    void Flush();

    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // off-screen only
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
    // Consecutive triangles of one texture (or none) wait here and go to SDL as one batch;
    // SDL fills them one by one as it would have from separate calls. Kept across frames.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchTextured_ = false;
    std::uint64_t batchBitmap_ = 0;         // the texture's bitmap id, while textured
    std::uint64_t batchBitmapVersion_ = 0;  // and its version, which its SDL texture was made from
};

}  // namespace Platform
