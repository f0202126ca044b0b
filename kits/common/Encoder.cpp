/*
 * Turns an integer into base-32 text by filling a buffer from its end, five bits per digit.
 */
#include "kits/common/Encoder.h"

namespace Velmo::Common {

std::string Encoder::Encode32(std::int64_t number, bool withLeadingZero) {
    char buffer[13];
    int pos = 13;
    auto bits = static_cast<std::uint64_t>(number);
    // Refills the five bits each shift empties, so -1 gives thirteen "V" digits, while 33 runs out
    // after "11".
    const std::uint64_t sign = number < 0 ? ~std::uint64_t{0} << 59 : 0;
    while (true) {
        buffer[--pos] = EncodingChars[bits & 31u];
        if (pos == 0) break;
        bits = (bits >> 5) | sign;  // arithmetic shift done on unsigned bits
        if (bits == 0) break;
    }
    std::string out(buffer + pos, buffer + 13);
    if (withLeadingZero && out.size() < 13) out.insert(0, 13 - out.size(), '0');
    return out;
}

}  // namespace Velmo::Common
