/*
 * Defines plain value types that double in size from one to the next, the larger ones stamped out
 * by a macro, and checks their sizes at compile time.
 */
#pragma once
// Fixed-size value blocks of 1 to 8192 bytes, for the library's own use: each larger block
// is two blocks of the next smaller size.
#include <cstdint>

namespace Velmo::Common::Internal {

// The constructor is explicit, so a bare integer does not silently turn into a block.
struct Byte1 {
    std::uint8_t _a;
    explicit Byte1(std::uint8_t a = 0) : _a(a) {}
};
struct Byte2 {
    std::int16_t _a;
    explicit Byte2(std::int16_t a = 0) : _a(a) {}
};
struct Byte4 {
    std::int32_t _a1;
    explicit Byte4(std::int32_t a1 = 0) : _a1(a1) {}
};
struct Byte8 {
    std::int64_t _a1;
    explicit Byte8(std::int64_t a1 = 0) : _a1(a1) {}
};

// A default-made block is all zero, because each half's own default constructor passes the zero
// down to the integers. The two-part constructor takes and copies both halves by value.
#define VELMO_BYTE_BLOCK(Name, Half)                              \
    struct Name {                                                 \
        Half _a1;                                                 \
        Half _a2;                                                 \
        Name() : _a1(), _a2() {}                                  \
        Name(Half a1, Half a2) : _a1(a1), _a2(a2) {}              \
    };
// Order matters: each line uses the block above it as its half. Byte64, for example, is two
// Byte32, four Byte16 or eight Byte8.
VELMO_BYTE_BLOCK(Byte16, Byte8)
VELMO_BYTE_BLOCK(Byte32, Byte16)
VELMO_BYTE_BLOCK(Byte64, Byte32)
VELMO_BYTE_BLOCK(Byte128, Byte64)
VELMO_BYTE_BLOCK(Byte256, Byte128)
VELMO_BYTE_BLOCK(Byte512, Byte256)
VELMO_BYTE_BLOCK(Byte1024, Byte512)
VELMO_BYTE_BLOCK(Byte2048, Byte1024)
VELMO_BYTE_BLOCK(Byte4096, Byte2048)
VELMO_BYTE_BLOCK(Byte8192, Byte4096)
#undef VELMO_BYTE_BLOCK

static_assert(sizeof(Byte1) == 1 && sizeof(Byte2) == 2 && sizeof(Byte4) == 4 && sizeof(Byte8) == 8);
static_assert(sizeof(Byte16) == 16 && sizeof(Byte32) == 32 && sizeof(Byte64) == 64 && sizeof(Byte128) == 128);
// An extra member or padding in a smaller block would carry into the larger ones and stop the
// build here.
static_assert(sizeof(Byte256) == 256 && sizeof(Byte512) == 512 && sizeof(Byte1024) == 1024);
static_assert(sizeof(Byte2048) == 2048 && sizeof(Byte4096) == 4096 && sizeof(Byte8192) == 8192);

}  // namespace Velmo::Common::Internal
