#pragma once
// Base-32 text of 64-bit numbers with the digits "0123456789ABCDEFGHIJKLMNOPQRSTUV".
#include <cstdint>
#include <string>

namespace Velmo::Common {

class Encoder {
public:
    // 1 to 13 digits, most significant first (a negative number always gives 13, the sign
    // copied in from the left); padded with "0" to 13 when withLeadingZero, which makes
    // the texts of non-negative numbers sort like the numbers.
    static std::string Encode32(std::int64_t number, bool withLeadingZero = false);

private:
    static constexpr char EncodingChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
};

}  // namespace Velmo::Common
