/*
 * Emulates CMOS reads: a write to port 0x70 selects the register that later reads of 0x71 return.
 */
#include "platform/cmos/cmos.h"

#include "platform/dos/dos.h"
#include "platform/platform_state.h"

namespace cmos {
namespace {
std::uint8_t index = 0;
constexpr std::uint8_t DRIVE_TYPE_1440K = 4;
}

void reset_cmos_state() { index = 0; }

void out_port(std::uint16_t port, std::uint8_t value) {
    // Bit 7 is not part of the index, so 0x90 selects register 0x10 too.
    if (port == 0x70) index = value & 0x7F;
}

std::uint8_t in_port(std::uint16_t port) {
    if (port != 0x71) return 0xFF;
    if (index == 0x10) {
        std::uint8_t a = dos::drive_present(dos::Drive::A) ? DRIVE_TYPE_1440K : 0;
        std::uint8_t b = dos::drive_present(dos::Drive::B) ? DRIVE_TYPE_1440K : 0;
        // A: alone gives 0x40, both drives 0x44.
        return static_cast<std::uint8_t>(a << 4 | b);
    }
    return 0;
}

}  // namespace cmos
