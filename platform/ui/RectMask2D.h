#pragma once
// Clips what is drawn below it, and what the pointer can hit there, to its layout rectangle
// (a scroll view's viewport).
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class RectMask2D : public Component {
public:
    static void Describe(TypeBuilder<RectMask2D>&) {}
};

}  // namespace Platform
