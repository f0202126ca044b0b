#pragma once
// Draws the active children of its object as one merged surface (a liquid's particles): see
// MergedSurface for the kernel and the threshold. The fill is one batch of convex pieces, the
// rim a strip along each outline. Children are read every drawn frame, so particles that move
// or are deactivated change the surface at once; without a picture to draw (the null renderer)
// nothing is computed.
#include "platform/core/Color.h"
#include "platform/render/MergedSurface.h"
#include "platform/render/RendererComponent.h"

namespace Platform {

class MergedSurfaceRenderer : public RendererComponent {
public:
    // Authored.
    /// Reach of each particle's kernel in world units, > 0 (default 0.25).
    float radius = 0.25f;
    /// Summed kernel at which the surface begins, > 0 (default 0.5: a lone particle is then a
    /// disc of 0.54 * radius, and neighbours up to 1.41 * radius apart join).
    float threshold = 0.5f;
    /// Side of a grid cell in world units, > 0 (default 0.04); smaller is smoother and dearer.
    float cellSize = 0.04f;
    /// Colour of the fill (default white).
    Color color = Color::White();
    /// Colour of the outline (default white).
    Color rimColor = Color::White();
    /// Width of the outline in world units, >= 0; 0 draws none (default 0.03).
    float rimWidth = 0.03f;

    static void Describe(TypeBuilder<MergedSurfaceRenderer>& t);
    void CheckAuthored() const override;

    void Draw(DrawContext& context) override;
    // The children's centres widened by the kernel's reach; its own position with none.
    Bounds GetBounds() const override;

    // The surface of the last drawn frame (tests, cost reports).
    const MergedSurface& Surface() const { return surface_; }
    // Rebuilds the surface from the children now, without drawing.
    const MergedSurface& Rebuild();

private:
    void Centres(std::vector<Vector2>& out) const;

    MergedSurface surface_;
    std::vector<Vector2> centres_;
};

}  // namespace Platform
