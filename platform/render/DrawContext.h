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
    // The camera's mapping is read here, once: drawing does not move the camera.
    DrawContext(Renderer& renderer, const Camera* camera);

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
    // The camera's position, world units per pixel and screen size in pixels.
    Vector3 eye_;
    float unitsPerPixel_ = 0.0f;
    Vector2 pixels_;
};

// Ear-clipping triangulation of a simple polygon; indices into `points`.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

}  // namespace Platform
