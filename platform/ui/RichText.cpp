/*
 * Splits marked-up text into runs of one style in a single pass from left to right. Opening and
 * closing tags change the current colour, size or bold depth, and the text gathered so far is
 * flushed before each change so that it keeps its old style. Stripping tags uses the same parser,
 * so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace Platform {

bool RichText::ParseColor(const std::string& s, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},   {"green", Color(0, 0.5f, 0, 1)},
        {"blue", Color::Blue()},   {"yellow", Color(1, 1, 0, 1)}, {"orange", Color(1, 0.647f, 0, 1)}, {"grey", Color(0.5f, 0.5f, 0.5f, 1)}};
    for (auto& [n, c] : names)
        if (s == n) {
            out = c;
            return true;
        }
    if (s.size() < 2 || s[0] != '#') return false;
    std::string hex = s.substr(1);
    // Each digit is doubled, so "f80" becomes "ff8800".
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 255 when only six digits are given.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v[i], 16);
        // The end check catches pairs such as "1g", where parsing succeeds but stops after one
        // digit.
        if (ec != std::errc() || p != hex.data() + 2 * i + 2) return false;
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                           static_cast<std::uint8_t>(v[3]));
    return true;
}

std::vector<TextRun> RichText::Parse(const std::string& text, Color color, bool bold, int size, bool rich) {
    std::vector<TextRun> runs;
    // The caller's style sits at the bottom and is never popped, so back() is always valid.
    // Colour, size and bold are tracked apart, so closing tags need not nest: in
    // "<b><color=red>x</b>y" the y is red but not bold.
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    int boldDepth = bold ? 1 : 0;
    std::string current;
    auto flush = [&] {
        // Adjacent tags therefore leave no empty runs.
        if (current.empty()) return;
        runs.push_back({current, colors.back(), boldDepth > 0, sizes.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                int n = 0;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) {
                    flush();
                    --boldDepth;
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 &&
                           std::from_chars(tag.data() + 5, tag.data() + tag.size(), n).ec == std::errc() && n > 0) {
                    flush();
                    sizes.push_back(n);
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else {
                    // Just the '<' is then copied and scanning resumes after it, so "<x<b>" shows
                    // "<x" and still turns bold on.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Plain(const std::string& text) {
    std::string out;
    // The style arguments do not matter here, as only each run's text is kept.
    for (const TextRun& r : Parse(text, Color::White(), false, 1, true)) out += r.text;
    return out;
}

}  // namespace Platform
