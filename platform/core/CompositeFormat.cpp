/*
 * Turns arguments into text and substitutes them into a format in a single left-to-right pass. The
 * Format template converts every argument first, so FormatComposite only handles strings and
 * throws FormatError at the first bad brace or index.
 */
#include "platform/core/CompositeFormat.h"

#include <charconv>
#include <cmath>

#include "platform/core/TextForms.h"

namespace Platform {

namespace TextOf {
std::string Text(std::string_view v) { return std::string(v); }
std::string Text(bool v) { return TextForms::FormatBool(v); }
std::string Text(std::int64_t v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room. No terminator is written, hence the end pointer.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string Text(std::uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string Text(float v) { return TextForms::FormatFloat(v); }
std::string Text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back as the same double.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace TextOf

namespace {
// The class library's message, then the format that failed, so a log says which text to mend.
[[noreturn]] void Fail(const char* message, std::string_view format) {
    throw FormatError(std::string(message) + " Format: \"" + std::string(format) + "\"");
}
constexpr const char* kMalformed = "Input string was not in a correct format.";
}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Placeholders are skipped whole below, so a closing brace seen here is either half of a
        // doubled pair or an error.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Fail(kMalformed, format);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Doubled braces are consumed before any placeholder is looked for, so "{{0}}" yields the
        // literal text "{0}".
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) Fail(kMalformed, format);
        std::string_view inner = format.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        auto r = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        // The number must fill the braces completely: "{}", "{ 0}", "{-1}" and "{0:N2}" all fail,
        // as does an index too large for size_t.
        if (inner.empty() || r.ec != std::errc() || r.ptr != inner.data() + inner.size()) {
            Fail(kMalformed, format);
        }
        if (index >= args.size()) {
            Fail("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.", format);
        }
        // Argument text is appended without being scanned, so braces inside it stay as they are.
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace Platform
