#include "platform/graphics/screen.h"

namespace screen {
namespace {
// A plain global rather than a function-local static: at() runs per pixel in the hot paths.
constinit Screen instance{};
}  // namespace

const std::array<Rgb6, 16> STANDARD_PALETTE = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

Screen& get() { return instance; }

void reset() {
    instance.pixels.fill(0);
    instance.palette = STANDARD_PALETTE;
    touch();
}

}  // namespace screen
