#pragma once
// The constants of Tweener, apart so the shapes can use them without the stream machinery.
namespace Kestrelvane::UniTween {

struct TweenerConstants {
    // Time step of the start and finish speed estimates.
    static constexpr double TIME_DELTA = 1e-5;
    // Joining speeds closer than this count as equal.
    static constexpr double EQUAL_DELTA = 0.02;
};

}  // namespace Kestrelvane::UniTween
