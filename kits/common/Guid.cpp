/*
 * Writes a GUID as text and as 16 bytes. The two forms order the first three fields differently,
 * so the bytes can't simply be printed in sequence to get the text.
 */
#include "kits/common/Guid.h"

namespace Velmo::Common {
namespace {
// Goes from the highest digit down and keeps leading zeros: 0x1a with 4 digits appends "001a".
void Hex(std::string& out, std::uint64_t v, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) out += kDigits[(v >> (4 * i)) & 0xF];
}
}  // namespace

std::string Guid::ToString() const {
    std::string s;
    s.reserve(36);
    Hex(s, data1, 8);
    s += '-';
    Hex(s, data2, 4);
    s += '-';
    Hex(s, data3, 4);
    s += '-';
    Hex(s, data4[0], 2);
    Hex(s, data4[1], 2);
    s += '-';
    for (int i = 2; i < 8; ++i) Hex(s, data4[static_cast<std::size_t>(i)], 2);
    return s;
}

std::array<std::uint8_t, 16> Guid::ToByteArray() const {
    std::array<std::uint8_t, 16> b{};
    // A data1 of 0x00112233 is stored as 33 22 11 00.
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) b[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(data2 >> (8 * i));
    for (int i = 0; i < 2; ++i) b[static_cast<std::size_t>(6 + i)] = static_cast<std::uint8_t>(data3 >> (8 * i));
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(8 + i)] = data4[static_cast<std::size_t>(i)];
    return b;
}

}  // namespace Velmo::Common
