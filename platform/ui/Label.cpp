/*
 * Turns text into a bitmap with SDL_ttf and draws it as a textured quad. Render splits the
 * rich-text runs into words, gathers them into lines and blits them. DrawGraphic works out the
 * pixel scale and wrap width and calls Render again only when a key built from its inputs changes.
 * Transparency and transition tint are applied through the vertex colours, so fading reuses the
 * cached picture.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Label, "Platform.UI.Label")
PLATFORM_REGISTER_TYPE(Outline, "Platform.UI.Outline")

namespace {

// A word with its leading spaces in one font and colour; the width, in pixels, is filled in when
// it is placed on a line.
struct Piece {
    std::string text;
    TTF_Font* font;
    Color color;
    int width = 0;
};

// Height and ascent are the largest among the fonts on the line, so mixed sizes can share a
// baseline.
struct Line {
    std::vector<Piece> pieces;
    int width = 0, height = 0, ascent = 0;
};

SDL_Color ToSdl(Color c) {
    // Rounds and then clamps, so 0.5 becomes 128 and values outside 0 to 1 cannot wrap round in
    // the byte.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

int Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

}  // namespace

std::shared_ptr<Bitmap> Label::Render(const std::string& text, Color color, int fontSize, bool bold, bool rich, float scale,
                                      int wrapWidth, TextAnchor alignment, bool silhouette) {
    std::vector<Line> lines(1);
    auto place = [&](Piece p) {
        p.width = Measure(p.font, p.text);
        Line& l = lines.back();
        l.width += p.width;
        l.height = std::max(l.height, TTF_FontLineSkip(p.font));
        l.ascent = std::max(l.ascent, TTF_FontAscent(p.font));
        l.pieces.push_back(std::move(p));
    };
    for (const TextRun& run : RichText::Parse(text, color, bold, fontSize, rich)) {
        // The font is opened at its final pixel size, so size 36 at scale 0.5 is rendered at 18
        // rather than shrunk afterwards.
        TTF_Font* font = Font::Get(run.bold, static_cast<int>(std::lround(run.size * scale)));
        if (font == nullptr) return nullptr;
        if (lines.back().height == 0) lines.back().height = TTF_FontLineSkip(font), lines.back().ascent = TTF_FontAscent(font);
        size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word with the spaces before it.
            size_t j = i;
            while (j < run.text.size() && run.text[j] == ' ') ++j;
            while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
            std::string word = run.text.substr(i, j - i);
            // A word moves down only if the line already holds something, so one wider than the
            // wrap width stands alone and sticks out. With a wrap width of 100, a line of 80 and a
            // word of 30, the word starts a new line.
            if (wrapWidth > 0 && !lines.back().pieces.empty() && lines.back().width + Measure(font, word) > wrapWidth) {
                lines.emplace_back();
                // The spaces that separated the word from the previous line would indent the new
                // one; a word of spaces alone vanishes.
                size_t k = word.find_first_not_of(' ');
                word = k == std::string::npos ? std::string() : word.substr(k);
            }
            if (!word.empty()) place({word, font, run.color});
            i = j;
        }
    }
    // With wrapping on, the picture is at least the full wrap width, so lines align against the
    // rectangle rather than the longest line.
    int width = wrapWidth > 0 ? wrapWidth : 0, height = 0;
    for (const Line& l : lines) {
        width = std::max(width, l.width);
        height += l.height;
    }
    if (width <= 0 || height <= 0) return nullptr;
    auto out = Bitmap::Create(width, height);
    int y = 0;
    // The alignments form a 3 by 3 grid: the remainder is the column and the quotient the row, so
    // MiddleRight, 5, gives column 2 and row 1.
    int h = static_cast<int>(alignment) % 3;
    for (const Line& l : lines) {
        int x = h == 0 ? 0 : (h == 1 ? (width - l.width) / 2 : width - l.width);
        for (const Piece& p : l.pieces) {
            // White keeps only the shape, which the vertex colour can then turn into the outline's
            // colour.
            Color c = silhouette ? Color(1, 1, 1, p.color.a) : p.color;
            SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), ToSdl(c));
            if (s) {
                // Copies the glyph pixels with their alpha instead of blending them into the
                // bitmap.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                // Lowers smaller fonts to the common baseline: ascent 20 on a line of ascent 30
                // starts 10 pixels down.
                SDL_Rect dst{x, y + l.ascent - TTF_FontAscent(p.font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, out->Surface(), &dst);
                SDL_FreeSurface(s);
            }
            x += p.width;
        }
        y += l.height;
    }
    out->Touch();
    return out;
}

void Label::DrawGraphic(DrawContext& ctx, float alpha) {
    if (text.empty()) return;
    RectTransform* rt = GetRectTransform();
    Vector3 wc[4];
    rt->GetWorldCorners(wc);
    Vector2 bl = ctx.ToScreen(wc[0]), tr = ctx.ToScreen(wc[2]);
    float scale = std::fabs(GetTransform().LossyScale().y) * ctx.PixelsPerUnit();
    // Written as a negation so that a NaN scale is turned away along with zero.
    if (!(scale > 0.0f)) return;
    int wrapWidth = wrap ? static_cast<int>(std::floor(tr.x - bl.x)) : 0;
    const Outline* outline = GetComponent<Outline>();
    if (outline && !outline->IsEnabled()) outline = nullptr;
    char num[64];
    // The separator keeps neighbouring numbers apart; otherwise 1 then 23 and 12 then 3 would give
    // the same key.
    auto put = [&](std::string& k, auto v) {
        auto r = std::to_chars(num, num + sizeof num, v);
        k.append(num, r.ptr);
        k += '|';
    };
    std::string key = text;
    key += '|';
    put(key, fontSize);
    put(key, scale);
    put(key, wrapWidth);
    put(key, static_cast<int>(alignment));
    // One bit for each switch, so bold with an outline but no rich text gives 5.
    put(key, (bold ? 1 : 0) + (richText ? 2 : 0) + (outline ? 4 : 0));
    // Alpha is left out of the key because it is applied when drawing. Anything new that changes
    // the rendered pixels must be added to the key, or a stale picture stays on screen.
    put(key, color.r);
    put(key, color.g);
    put(key, color.b);
    if (key != cacheKey_) {
        // Stored before rendering, so a render that returns null is not repeated each frame but
        // waits for the key to change.
        cacheKey_ = key;
        Color opaque{color.r, color.g, color.b, 1.0f};
        cached_ = Render(text, opaque, fontSize, bold, richText, scale, wrapWidth, alignment, false);
        cachedOutline_ = outline ? Render(text, opaque, fontSize, bold, richText, scale, wrapWidth, alignment, true) : nullptr;
    }
    if (!cached_) return;
    float w = static_cast<float>(cached_->Width()), hgt = static_cast<float>(cached_->Height());
    int va = static_cast<int>(alignment) / 3;
    // A wrapped picture already has its lines aligned inside the full width, so it starts at the
    // left edge. An unwrapped one is only as wide as its longest line and is placed here: 80
    // pixels centred in 200 start 60 in.
    float x0 = bl.x;
    if (!wrap) {
        int ha = static_cast<int>(alignment) % 3;
        x0 = ha == 0 ? bl.x : (ha == 1 ? (bl.x + tr.x - w) * 0.5f : tr.x - w);
    }
    // Screen y grows upwards here and y0 is the picture's bottom edge, so upper alignment
    // subtracts the height from the top.
    float y0 = va == 0 ? tr.y - hgt : (va == 1 ? (bl.y + tr.y - hgt) * 0.5f : bl.y);
    // Whole pixel positions keep the picture's pixels on the screen's pixels and the glyphs sharp.
    x0 = std::round(x0);
    y0 = std::round(y0);
    Color tint = TransitionTint();
    // The label's own red, green and blue are already in the picture; multiplying them in again
    // would darken it.
    Color c{tint.r, tint.g, tint.b, color.a * tint.a * alpha};
    auto quad = [&](const Bitmap* b, float dx, float dy, Color col) {
        std::vector<Vertex> v{{{x0 + dx, y0 + dy}, col, {0, 1}},
                              {{x0 + dx + w, y0 + dy}, col, {1, 1}},
                              {{x0 + dx + w, y0 + dy + hgt}, col, {1, 0}},
                              {{x0 + dx, y0 + dy + hgt}, col, {0, 0}}};
        static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
        ctx.GetRenderer().DrawTriangles(b, v, idx);
    };
    if (outline && cachedOutline_) {
        Color oc = outline->effectColor;
        oc.a *= c.a;
        float dx = outline->effectDistance.x, dy = outline->effectDistance.y;
        // Four copies at the diagonal offsets, drawn before the text so that it lies on top.
        for (auto [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) quad(cachedOutline_.get(), sx * dx, sy * dy, oc);
    }
    quad(cached_.get(), 0, 0, c);
}

void Label::Describe(TypeBuilder<Label>& t) {
    t.Include<Graphic>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("bold", &Label::bold)
        .Field("alignment", &Label::alignment)
        .Field("richText", &Label::richText)
        .Field("wrap", &Label::wrap);
}

void Outline::Describe(TypeBuilder<Outline>& t) {
    t.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
}

}  // namespace Platform
