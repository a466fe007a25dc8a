#include "platform/graphics/screen.h"

#include "platform/platform_state.h"

namespace screen {
// A plain global, constant-initialised: no start-up order issue, no guard on every access.
constinit Screen detail::instance{};

const std::array<Rgb6, 16> STANDARD_PALETTE = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// As at power-on: black, the palette not yet loaded, no graphics mode. The change counter goes
// on counting, so a front end still sees the change.
void reset_screen_state() {
    detail::instance.pixels.fill(0);
    detail::instance.palette = {};
    detail::instance.graphics_mode = false;
    touch();
}

void reset() {
    detail::instance.pixels.fill(0);
    detail::instance.palette = STANDARD_PALETTE;
    touch();
}

}  // namespace screen
