#pragma once
// The rich-text subset labels understand: <b>…</b>, <color=#RRGGBB(AA)> or <color=name>…
// </color> and <size=N>…</size>. Anything else, unclosed tags included, shows as written.
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int size = 0;
};

class RichText {
public:
    static std::vector<TextRun> Parse(const std::string& text, Color color, bool bold, int size, bool rich);
    // The text without its tags.
    static std::string Plain(const std::string& text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false for anything else.
    static bool ParseColor(const std::string& s, Color& out);
};

}  // namespace Platform
