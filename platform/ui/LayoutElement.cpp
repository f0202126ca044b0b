#include "platform/ui/LayoutElement.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(LayoutElement, "Platform.UI.LayoutElement")

}  // namespace Platform
