#pragma once
// Which strategy class each motion kind requires, and how a control prepares the strategy
// its scene data holds when it starts: kept, with its authored values, only when its class
// is exactly the required one (a subclass or another class is replaced by a fresh strategy
// with the code defaults, as is an empty one); for a value that names no motion the held
// strategy, empty or not, is left as it is.
#include <memory>

#include "kits/uniui/EUIMotionType.h"
#include "kits/uniui/IMotion.h"

namespace Kestrelvane::UniUI {

class MotionFactory {
public:
    // A new strategy with the code defaults; null for a value that names no motion.
    static std::shared_ptr<IMotion> Create(EUIMotionType type);
    static bool IsRequiredClass(EUIMotionType type, const IMotion& motion);
    static void Prepare(EUIMotionType type, std::shared_ptr<IMotion>& held);
};

}  // namespace Kestrelvane::UniUI
