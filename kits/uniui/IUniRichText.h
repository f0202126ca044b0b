#pragma once
// A control that carries a rich-text label.
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Label.h"

namespace Kestrelvane::UniUI {

class IUniRichText {
public:
    virtual ~IUniRichText() = default;
    virtual Platform::Ref<Platform::Label> Text() const = 0;
};

// A kit control with a rich-text label; nothing in the kit reads it, a scene shows in it
// what it likes. Each variant derives from it and describes itself by including it.
template <class Control>
class WithRichText : public Control, public IUniRichText {
public:
    // Authored.
    /// The control's label.
    Platform::Ref<Platform::Label> text;

    static void Describe(Platform::TypeBuilder<WithRichText>& t) {
        t.template Include<Control>().Field("text", &WithRichText::text);
    }
    Platform::Ref<Platform::Label> Text() const override { return text; }
    void SetText(Platform::Ref<Platform::Label> value) { text = std::move(value); }
};

}  // namespace Kestrelvane::UniUI
