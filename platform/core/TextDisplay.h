#pragma once
// Something that shows a text (a label). Localised terms and text bindings write through it,
// so they need not know which label type they drive.
#include <string>

namespace Platform {

class ITextDisplay {
public:
    virtual ~ITextDisplay() = default;
    virtual const std::string& DisplayedText() const = 0;
    virtual void SetDisplayedText(const std::string& text) = 0;
};

}  // namespace Platform
