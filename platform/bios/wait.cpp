/*
 * Hands the delay, in microseconds, unchanged to the host interface.
 */
#include "platform/bios/wait.h"

#include "platform/host.h"

namespace bios {
void wait_us(std::uint32_t microseconds) { platform::host().wait_us(microseconds); }
}
