// VGA hardware stand-in for the two places that write video memory directly (form picture,
// form font): the graphics controller (ports 0x3CE/0x3CF), the sequencer's map mask (0x3C4/0x3C5,
// index 2) and planar video memory at segment 0xA000 (80 bytes per row, 8 pixels per byte,
// most significant bit leftmost) over the indexed screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vga {

inline constexpr std::uint16_t GC_INDEX = 0x3CE;
inline constexpr std::uint16_t GC_DATA = 0x3CF;
inline constexpr std::uint16_t SEQ_INDEX = 0x3C4;
inline constexpr std::uint16_t SEQ_DATA = 0x3C5;

// Graphics controller registers (index): 0 set/reset, 1 enable set/reset, 3 data rotate /
// function select (bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR), 4 read map select, 5 mode, 8 bit mask.
void out_port(std::uint16_t port, std::uint8_t value);

// Read one video byte: loads the four latches; returns the plane chosen by read map select
// (read mode 0) or the colour-compare bits (read mode 1). Past the 480 rows it reads 0xFF.
std::uint8_t read_video(std::uint32_t offset);
// Write one video byte with set/reset, data rotate, function select, bit mask and map mask
// (write modes 0 to 3; offsets past the 480 rows are ignored).
void write_video(std::uint32_t offset, std::uint8_t value);
// write_video of count bytes to the offsets from offset on, as a string move to video memory.
void write_video_bytes(std::uint32_t offset, const std::uint8_t* bytes, std::size_t count);

// The registers as the graphics library leaves them (write mode 0, replace, no set/reset,
// bit mask 0xFF, all planes enabled). Any pixel read through the library restores them.
void restore_library_state();

}  // namespace vga
