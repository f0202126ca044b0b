#pragma once
// Draws the skeletal-animation stand-in on its object: the current skin's sprite, moved,
// scaled, lit and faded by the pose the playing animation gives it, so a player can tell
// which animation plays. A skeleton without this component is drawn as if it had one with
// the default sorting.
#include <memory>
#include <string>

#include "platform/render/RendererComponent.h"
#include "platform/render/Sprite.h"

namespace Platform {

class SkeletonAnimation;

// A component that draws its object's skeleton itself (the canvas skeleton graphic): the
// world pass then leaves that skeleton alone.
class ISkeletonDrawer {
public:
    virtual ~ISkeletonDrawer() = default;
};

class SkeletonRenderer : public RendererComponent {
public:
    static void Describe(TypeBuilder<SkeletonRenderer>& t);

    // The skin's sprite and its white silhouette (for flashes), remade when the skin changes.
    struct Cache {
        Ref<Sprite> sprite;
        std::string path;
        std::shared_ptr<Bitmap> silhouette;
    };

    void Draw(DrawContext& context) override;
    static void DrawSkeleton(DrawContext& context, SkeletonAnimation& skeleton, Cache& cache, Color materialColor);
    // The sprite of the skin at `path`, loaded into `cache` when the path changes (a sprite
    // that cannot load is reported once and drawn as the placeholder); null for no path.
    static const Sprite* SkinSprite(Cache& cache, const std::string& path);
    // Draws the cached skin's white silhouette over `corners`, `alpha` strong.
    static void DrawFlash(DrawContext& context, Cache& cache, const Vector3 corners[4], float alpha);

private:
    Cache cache_;
};

}  // namespace Platform
