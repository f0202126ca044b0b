#pragma once
// A text in the layout rectangle, drawn with DejaVu Sans: font size in canvas units, colour,
// one of nine alignments, word wrap, and the rich-text subset of RichText. Localised terms
// and text bindings write it through ITextDisplay.
#include <memory>
#include <string>

#include "platform/core/TextDisplay.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Bitmap;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Label : public Graphic, public ITextDisplay {
public:
    // Authored.
    std::string text;
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;

    static void Describe(TypeBuilder<Label>& t);

    Label() { raycastTarget = false; }

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const std::string& DisplayedText() const override { return text; }
    void SetDisplayedText(const std::string& value) override { text = value; }

    void DrawGraphic(DrawContext& context, float alpha) override;

    // Lays out `text` at a pixel scale into a picture (empty when no font could be opened).
    // Silhouette: every pixel white, for outlines and shadows.
    static std::shared_ptr<Bitmap> Render(const std::string& text, Color color, int fontSize, bool bold, bool rich,
                                          float scale, int wrapWidth, TextAnchor alignment, bool silhouette);

private:
    std::string cacheKey_;
    std::shared_ptr<Bitmap> cached_, cachedOutline_;
};

// Draws its label's text again behind it, offset, in the effect colour.
class Outline : public Component {
public:
    // Authored.
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};

    static void Describe(TypeBuilder<Outline>& t);
};

}  // namespace Platform
