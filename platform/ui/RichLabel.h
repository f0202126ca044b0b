#pragma once
// The rich-text package's label: a Label whose font size is a float (fractions allowed,
// drawn at the nearest whole size), with the rich input field and dropdown built on it.
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace Platform {

class RichLabel : public Label {
public:
    // Authored.
    /// Font size in canvas units; 36 by default. Drawn at the nearest whole size.
    float size = 36.0f;

    static void Describe(TypeBuilder<RichLabel>& t);

    float FontSize() const { return size; }
    void SetFontSize(float value) { size = value; }

    void DrawGraphic(DrawContext& context, float alpha) override;
};

// An input field whose text component is a RichLabel.
class RichInputField : public InputField {
public:
    static void Describe(TypeBuilder<RichInputField>& t);
    // The text component as a rich label; null when it is absent or a plain label.
    RichLabel* RichTextComponent() const { return dynamic_cast<RichLabel*>(textComponent.Get()); }
};

// A dropdown whose caption is a RichLabel.
class RichDropdown : public Dropdown {
public:
    static void Describe(TypeBuilder<RichDropdown>& t);
    RichLabel* RichCaptionText() const { return dynamic_cast<RichLabel*>(captionText.Get()); }
};

}  // namespace Platform
