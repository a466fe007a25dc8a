// CMOS memory through ports 0x70 (index) and 0x71 (data). Register 0x10 holds the diskette drive
// types (high nibble A:, low nibble B:), 4 = 3.5" 1.44 MB for every drive that is present.
#pragma once

#include <cstdint>

namespace cmos {
void out_port(std::uint16_t port, std::uint8_t value);
std::uint8_t in_port(std::uint16_t port);
}
