#pragma once
// Stream writers into UI elements: a canvas group's alpha, an image's colour, the alpha of
// its colour alone, and its fill amount.
#include "kits/unitween/StreamWriter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Kestrelvane::UniTween {

namespace Detail {
inline void WriteGroupAlpha(Platform::CanvasGroup& g, const float& v) { g.SetAlpha(v); }
inline void WriteImageColor(Platform::Image& i, const Platform::Color& c) { i.SetColor(c); }
inline void WriteImageAlpha(Platform::Image& i, const float& v) {
    Platform::Color c = i.GetColor();
    c.a = v;
    i.SetColor(c);
}
inline void WriteImageFill(Platform::Image& i, const float& v) { i.SetFillAmount(v); }
}  // namespace Detail

class CanvasGroupFadeExtensions {
public:
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Fade, Platform::CanvasGroup, float, Detail::WriteGroupAlpha)
};

class ImageColorExtensions {
public:
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Color, Platform::Image, Platform::Color, Detail::WriteImageColor)
};

class ImageFadeExtensions {
public:
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Fade, Platform::Image, float, Detail::WriteImageAlpha)
};

class ImageFillAmountExtensions {
public:
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, FillAmount, Platform::Image, float, Detail::WriteImageFill)
};

}  // namespace Kestrelvane::UniTween
