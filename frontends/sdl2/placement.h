// Where the 640 x 480 frame stands in a window of any size: scaled by the largest whole number
// that fits and centred, on black around it; in an area smaller than the frame, scaled down to
// fit, keeping its shape. Pointer positions map back through the same rectangle exactly.
// No SDL types: the arithmetic is tested on its own.
#pragma once

#include <algorithm>

#include "platform/graphics/screen.h"

namespace sdl_front {

struct Placement {
    int x, y, w, h;  // the frame's rectangle in window pixels
};

inline Placement place_frame(int area_w, int area_h) {
    constexpr int W = screen::WIDTH, H = screen::HEIGHT;
    area_w = std::max(area_w, 1);
    area_h = std::max(area_h, 1);
    const int scale = std::min(area_w / W, area_h / H);
    int w = W * scale, h = H * scale;
    if (scale == 0) {
        // Smaller than the frame: as large as fits with the frame's 4:3 shape.
        if (area_w * H <= area_h * W) {
            w = area_w;
            h = std::max(1, area_w * H / W);
        } else {
            h = area_h;
            w = std::max(1, area_h * W / H);
        }
    }
    return Placement{(area_w - w) / 2, (area_h - h) / 2, w, h};
}

// The frame pixel under the middle of window pixel (wx, wy); outside the frame, its nearest edge
// pixel. At a whole scale every window pixel of a frame pixel's square gives that frame pixel.
inline void window_to_frame(const Placement& p, int wx, int wy, int& x, int& y) {
    constexpr int W = screen::WIDTH, H = screen::HEIGHT;
    // floor((wx - p.x + 1/2) * W / p.w); left of the frame it is clamped anyway.
    const long fx = std::max(0L, long(wx - p.x) * 2 + 1) * W / (2L * p.w);
    const long fy = std::max(0L, long(wy - p.y) * 2 + 1) * H / (2L * p.h);
    x = int(std::min(fx, long(W - 1)));
    y = int(std::min(fy, long(H - 1)));
}

// The window pixel under the middle of frame pixel (x, y); window_to_frame takes it back to
// (x, y) at a whole scale, and to the frame pixel it shows when the frame is scaled down.
inline void frame_to_window(const Placement& p, int x, int y, int& wx, int& wy) {
    constexpr int W = screen::WIDTH, H = screen::HEIGHT;
    wx = p.x + int((long(x) * 2 + 1) * p.w / (2 * W));
    wy = p.y + int((long(y) * 2 + 1) * p.h / (2 * H));
}

}  // namespace sdl_front
