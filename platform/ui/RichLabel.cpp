#include "platform/ui/RichLabel.h"

#include "platform/core/TypeBuilder.h"

#include <climits>
#include <cmath>

namespace Platform {

PLATFORM_REGISTER_TYPE(RichLabel, "Platform.UI.RichLabel")
PLATFORM_REGISTER_TYPE(RichInputField, "Platform.UI.RichInputField")
PLATFORM_REGISTER_TYPE(RichDropdown, "Platform.UI.RichDropdown")

void RichLabel::DrawGraphic(DrawContext& context, float alpha) {
    // The plain label draws whole sizes; a size that is no number or too large draws nothing.
    if (!(size > 0.0f) || size > 4096.0f) return;
    fontSize = static_cast<int>(std::lround(size));
    Label::DrawGraphic(context, alpha);
}

void RichLabel::Describe(TypeBuilder<RichLabel>& t) { t.Include<Label>().Field("size", &RichLabel::size); }
void RichInputField::Describe(TypeBuilder<RichInputField>& t) { t.Include<InputField>(); }
void RichDropdown::Describe(TypeBuilder<RichDropdown>& t) { t.Include<Dropdown>(); }

}  // namespace Platform
