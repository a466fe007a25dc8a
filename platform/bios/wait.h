// BIOS wait service (interrupt 0x15, function 0x86).
#pragma once

#include <cstdint>

namespace bios {
void wait_us(std::uint32_t microseconds);
}
