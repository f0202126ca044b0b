/*
 * Builds each result by viewing the arguments as string pieces, appending them in order to the
 * calling thread's builder and copying the text out. Every overload goes through Join, which
 * clears the builder first, so the previous text stays there until the next call.
 */
#include "kits/common/StringConcatEx.h"

#include <initializer_list>

#include "platform/core/CompositeFormat.h"

namespace Velmo::Common {
namespace {
// No part may view the builder itself, because it is cleared before the parts are read.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string& b = StringConcatEx::Builder();
    b.clear();
    for (std::string_view p : parts) b.append(p);
    // Copies rather than moves, so the builder keeps its storage for the next call.
    return std::string(b);
}
// A string_view must not be built from a null pointer, so null becomes an empty view here.
std::string_view Opt(const char* s) { return s == nullptr ? std::string_view() : std::string_view(s); }
}  // namespace

std::string& StringConcatEx::Builder() {
    // The lambda runs once per thread, on that thread's first use.
    thread_local std::string builder = [] {
        std::string s;
        s.reserve(256);
        return s;
    }();
    return builder;
}

std::string StringConcatEx::ConcatEx(const char* str1, const char* value) { return Join({Opt(str1), Opt(value)}); }
std::string StringConcatEx::ConcatEx(const char* str1, std::string_view value) { return Join({Opt(str1), value}); }
std::string StringConcatEx::ConcatEx(const char* str1, std::int32_t value) {
    // The number's text lives until the full expression ends, so its view outlasts Join: "hp" and
    // 25 give "hp25".
    return Join({Opt(str1), Platform::TextOf::Text(value)});
}
std::string StringConcatEx::ConcatEx(const char* str1, std::uint32_t value) {
    return Join({Opt(str1), Platform::TextOf::Text(value)});
}
std::string StringConcatEx::ConcatEx(const char* str1, std::int64_t value) {
    return Join({Opt(str1), Platform::TextOf::Text(value)});
}
std::string StringConcatEx::ConcatEx(const char* str1, float value) {
    return Join({Opt(str1), Platform::TextOf::Text(value)});
}
std::string StringConcatEx::ConcatEx(const char* str1, double value) {
    return Join({Opt(str1), Platform::TextOf::Text(value)});
}
std::string StringConcatEx::ConcatEx(const char* a, const char* b, const char* c) { return Join({Opt(a), Opt(b), Opt(c)}); }
std::string StringConcatEx::ConcatEx(const char* a, const char* b, const char* c, const char* d) {
    return Join({Opt(a), Opt(b), Opt(c), Opt(d)});
}
std::string StringConcatEx::ConcatEx(const char* a, const char* b, const char* c, const char* d, const char* e) {
    return Join({Opt(a), Opt(b), Opt(c), Opt(d), Opt(e)});
}

}  // namespace Velmo::Common
