#pragma once
// Composite formatting: "{0} of {1}" with indexed placeholders, "{{" and "}}" for braces.
// Arguments are written in their default, locale-free text (floats as TextForms writes them).
// A placeholder past the arguments, or an unclosed brace, is a format error naming the format.
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/CultureForms.h"  // FormatError

namespace Platform {

namespace TextOf {
std::string Text(std::string_view v);
inline std::string Text(const std::string& v) { return v; }
inline std::string Text(const char* v) { return v == nullptr ? std::string() : std::string(v); }
std::string Text(bool v);
std::string Text(std::int64_t v);
std::string Text(std::uint64_t v);
std::string Text(float v);
std::string Text(double v);
template <std::signed_integral T>
    requires(!std::same_as<T, bool>)
std::string Text(T v) {
    return Text(static_cast<std::int64_t>(v));
}
template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
std::string Text(T v) {
    return Text(static_cast<std::uint64_t>(v));
}
}  // namespace TextOf

std::string FormatComposite(std::string_view format, std::span<const std::string> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::string texts[] = {std::string(), TextOf::Text(args)...};
    return FormatComposite(format, std::span<const std::string>(texts + 1, sizeof...(Args)));
}

}  // namespace Platform
