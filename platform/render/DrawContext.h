#pragma once
// What a component draws through: the backend, the world-to-screen mapping of the camera (or
// none for screen-space UI, whose world units are pixels) and an alpha applied on top.
#include <functional>
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/render/Renderer.h"

namespace Platform {

class Bitmap;
class Camera;

class DrawContext {
public:
    DrawContext(Renderer& renderer, const Camera* camera) : renderer_(renderer), camera_(camera) {}

    Renderer& GetRenderer() { return renderer_; }
    const Camera* GetCamera() const { return camera_; }
    Vector2 ToScreen(Vector3 world) const;
    // Pixels per world unit at the current mapping.
    float PixelsPerUnit() const;

    // A quad given by its four corners in world space (bottom left, bottom right, top right,
    // top left) with the texture's sub-rectangle uv0..uv1 (v down, as textures are stored).
    void Quad(const Bitmap* texture, const Vector3 corners[4], Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
    // A filled simple polygon (convex or not) in world space.
    void Polygon(const std::vector<Vector3>& points, Color color);
    // Many convex polygons (each listed either way round) of one colour at depth z, in one
    // batch: the pieces of a merged surface.
    void ConvexPolygons(const std::vector<std::vector<Vector2>>& pieces, float z, Color color);
    // A polyline of varying width and colour, in world space.
    void Strip(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color>& colors);

private:
    Renderer& renderer_;
    const Camera* camera_;
};

// Ear-clipping triangulation of a simple polygon; indices into `points`.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

}  // namespace Platform
