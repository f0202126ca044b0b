#pragma once
// A control that carries a rich-text label.
#include "platform/core/Object.h"
#include "platform/ui/Label.h"

namespace Kestrelvane::UniUI {

class IUniRichText {
public:
    virtual ~IUniRichText() = default;
    virtual Platform::Ref<Platform::Label> Text() const = 0;
};

}  // namespace Kestrelvane::UniUI
