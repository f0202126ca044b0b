#pragma once
// Concatenation through one text builder per thread (256 characters to start), so a call
// allocates only its result. Numbers are written in their default, locale-free text; an
// absent text (a null pointer) appends nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace Velmo::Common {

class StringConcatEx {
public:
    static std::string ConcatEx(const char* str1, const char* value);
    static std::string ConcatEx(const char* str1, std::string_view value);
    static std::string ConcatEx(const char* str1, std::int32_t value);
    static std::string ConcatEx(const char* str1, std::uint32_t value);
    static std::string ConcatEx(const char* str1, std::int64_t value);
    static std::string ConcatEx(const char* str1, float value);
    static std::string ConcatEx(const char* str1, double value);
    static std::string ConcatEx(const char* str1, const char* str2, const char* str3);
    static std::string ConcatEx(const char* str1, const char* str2, const char* str3, const char* str4);
    static std::string ConcatEx(const char* str1, const char* str2, const char* str3, const char* str4,
                                const char* str5);

    // The calling thread's builder (tests look at its capacity).
    static std::string& Builder();
};

}  // namespace Velmo::Common
