#pragma once
// A 128-bit GUID in the fields of the standard structure. Text: 8-4-4-4-12 lower-case hex
// digits of Data1, Data2, Data3 and Data4 as numbers; the 16-byte form stores Data1, Data2
// and Data3 least significant byte first and Data4 as it stands.
#include <array>
#include <cstdint>
#include <string>

namespace Velmo::Common {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    std::string ToString() const;
    std::array<std::uint8_t, 16> ToByteArray() const;
    bool operator==(const Guid&) const = default;
};

}  // namespace Velmo::Common
