#pragma once
// What draws a frame: coloured, optionally textured triangles in screen pixels (origin at the
// bottom left, y up), an optional clip rectangle, and a read-back of the finished frame.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace Platform {

class Bitmap;

struct Vertex {
    Vector2 position;  // screen pixels, y up
    Color color;
    Vector2 uv;
};

// Axis-aligned screen rectangle in pixels, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The null renderer draws nothing and lets callers skip building geometry.
    virtual bool IsNull() const { return false; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawTriangles(const Bitmap* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) = 0;
    virtual void SetClip(std::optional<ScreenRect> clip) = 0;
    // The frame drawn so far; null when the renderer keeps no pixels.
    virtual std::shared_ptr<Bitmap> ReadPixels() = 0;
    virtual void Present() = 0;
    // Number of triangle batches handed over since BeginFrame (benchmarks and tests).
    virtual int DrawCalls() const = 0;
};

}  // namespace Platform
