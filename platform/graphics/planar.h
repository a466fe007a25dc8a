// Conversions between eight indexed pixels (one little-endian 64-bit word, leftmost pixel in the
// lowest byte) and the four plane bytes of a VGA video byte (most significant bit leftmost).
// Shared by the image copy, the VGA register stand-in and the BIOS glyph output.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace planar {

static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian memory");

inline constexpr std::uint64_t ONES = 0x0101010101010101ull;

// SPREAD[b]: byte k of the word is 1 where bit 7 - k of b is set.
inline constexpr std::array<std::uint64_t, 256> SPREAD = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 8; ++k)
            if (b & (0x80u >> k)) t[b] |= std::uint64_t{1} << (8 * k);
    return t;
}();

// Byte mask: 0xFF in every pixel byte whose bit is set in b.
constexpr std::uint64_t mask_of(std::uint8_t b) { return SPREAD[b] * 0xFF; }

// Bit 0 of every byte of w packed into one byte, byte 0 into bit 7.
constexpr std::uint8_t pack_bits(std::uint64_t w) {
    return static_cast<std::uint8_t>(((w & ONES) * 0x8040201008040201ull) >> 56);
}

constexpr std::uint8_t plane_byte(std::uint64_t pixels, int plane) { return pack_bits(pixels >> plane); }

constexpr std::uint64_t pixels_of(std::uint8_t p0, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3) {
    return SPREAD[p0] | SPREAD[p1] << 1 | SPREAD[p2] << 2 | SPREAD[p3] << 3;
}

inline std::uint64_t load8(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
inline void store8(std::uint8_t* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

}  // namespace planar
