#pragma once
// Sizes a layout group reads for its object: minimum, preferred and flexible width and height
// (-1: not set). Toggle tabs widen their tab by changing the flexible size.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class LayoutElement : public Component {
public:
    // Authored.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    static void Describe(TypeBuilder<LayoutElement>& t);
};

}  // namespace Platform
