// The 8 x 16 interface font of the VGA BIOS, one glyph per code page 437 code, 16 rows each,
// bit 7 leftmost. Generated at build time from a console font of the system.
#pragma once

#include <cstdint>

namespace font {
extern const std::uint8_t VGA_8X16[256][16];
}
