#pragma once
// A polyline through authored points (local or world space), with a width that runs from
// start to end and a colour gradient along its length, optionally textured with the
// material's main texture.
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Gradient.h"
#include "platform/render/RendererComponent.h"

namespace Platform {

class LineRenderer : public RendererComponent {
public:
    // Authored.
    std::vector<Vector3> positions;
    bool useWorldSpace = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Scales both widths; default 1.
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    /// The material float that says how often the material's main texture repeats along
    /// the line (a rope's "_RopeLength": one twist per gap); empty: stretched once.
    std::string textureRepeatProperty;

    static void Describe(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    // Out of range raises ArgumentOutOfRangeError("index").
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    void Draw(DrawContext& context) override;
    // Its points widened by half the larger width across the line's plane; fewer than two
    // points draw nothing.
    Bounds GetBounds() const override;
};

}  // namespace Platform
