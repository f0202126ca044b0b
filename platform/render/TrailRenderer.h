#pragma once
// A fading ribbon behind a moving object: each frame its position joins the trail when it
// moved at least minVertexDistance, and points older than `time` seconds drop off.
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Gradient.h"
#include "platform/render/RendererComponent.h"

namespace Platform {

class TrailRenderer : public RendererComponent {
public:
    // Authored.
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.05f;
    bool emitting = true;
    Gradient colorGradient;

    static void Describe(TypeBuilder<TrailRenderer>& t);

    // Drops every point (a new swipe starts a new trail).
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }

    void OnLateUpdate() override;
    void OnDisable() override { points_.clear(); }
    void Draw(DrawContext& context) override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace Platform
