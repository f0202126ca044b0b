#pragma once
// One surface over many round particles, the way a liquid should look: a smooth kernel around
// each centre, k(d) = (1 - (d / radius)^2)^2 inside `radius`, summed on a square grid; the
// surface is where the sum is at least `threshold`. Marching squares turn the grid into convex
// fill pieces (runs of full cells merged into one quad per row) and closed outlines (outer
// ones counter-clockwise, holes clockwise) for a rim.
//
// A lone particle is drawn with radius * sqrt(1 - sqrt(threshold)); two particles join where
// their kernels sum to the threshold between them, at most 2 * radius * sqrt(1 - sqrt(threshold / 2))
// apart (with the default threshold 0.5 about 1.31 times the lone diameter).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Vector.h"

namespace Platform {

class MergedSurface {
public:
    // Grids larger than this on either side are coarsened, so a stray particle far away
    // cannot make the grid (and the frame) huge.
    static constexpr int MaxCellsPerSide = 512;

    // Rebuilds from the centres (world units). `radius` > 0, `threshold` > 0, `cellSize` > 0;
    // a non-positive or non-finite setting leaves the surface empty. Buffers are kept between
    // builds.
    void Build(std::span<const Vector2> centres, float radius, float threshold, float cellSize);

    // Convex pieces that together cover the surface, each counter-clockwise.
    const std::vector<std::vector<Vector2>>& FillPieces() const { return pieces_; }
    // Closed outlines (the first point is not repeated at the end).
    const std::vector<std::vector<Vector2>>& Outlines() const { return outlines_; }
    // The summed kernels at a point, from the same centres and radius as the last build.
    float FieldAt(Vector2 p) const;
    // Grid cells of the last build (cost reports).
    int Cells() const { return nx_ * ny_; }

private:
    float Node(int i, int j) const { return field_[static_cast<size_t>(j) * static_cast<size_t>(nx_ + 1) + static_cast<size_t>(i)]; }
    Vector2 NodePos(int i, int j) const { return {x0_ + static_cast<float>(i) * h_, y0_ + static_cast<float>(j) * h_}; }
    void Trace();

    std::vector<Vector2> centres_;
    float radius_ = 0, threshold_ = 0, h_ = 0, x0_ = 0, y0_ = 0;
    int nx_ = 0, ny_ = 0;
    std::vector<float> field_;
    std::vector<std::vector<Vector2>> pieces_;
    std::vector<std::vector<Vector2>> outlines_;
    // Outline segments by the grid edge they start on.
    struct Segment {
        std::int64_t from, to;
        Vector2 a;
    };
    std::vector<Segment> segments_;
};

}  // namespace Platform
