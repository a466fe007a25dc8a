// The window and what it shows: the frame through the palette, the mouse pointer drawn over it,
// placed by place_frame (whole scale, centred on black; smaller windows scaled down smoothly)
// on the window's own software surface. No renderer: a window surface needs neither OpenGL nor
// threads, holds a fraction of the memory and shows its first frame sooner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/sdl2/frame_scaler.h"
#include "frontends/sdl2/placement.h"
#include "platform/graphics/screen.h"

struct SDL_Window;

namespace sdl_front {

// The video subsystem. False (with the reason on stderr) when there is no display; drivers that
// show nothing (offscreen, dummy) count as none unless SDL_VIDEODRIVER asks for them.
bool start_video();
void stop_video();

class Presenter {
public:
    Presenter() = default;
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // A resizable window titled "ZEP" (or what set_title gave), at first 640 x 480 at a whole scale: the given one, or
    // with 0 the largest that fits the display.
    bool open(bool visible, int scale = 0);
    void close();
    bool is_open() const { return window_ != nullptr; }

    // The frame (and the pointer with its tip at px, py when pointer is set) into the window.
    bool show(const screen::Screen& s, bool pointer, int px, int py);
    // A window position (mouse event) as a frame pixel, clamped to the frame.
    void window_to_frame(int wx, int wy, int& x, int& y) const;
    // Puts the system's mouse pointer over frame pixel (x, y) while it is inside the window.
    void warp_pointer(int x, int y);
    // Full screen (on the desktop's resolution) on or off.
    void toggle_full_screen();
    // The window's title (UTF-8), now or when it opens.
    void set_title(std::string_view utf8);

    // Where the frame stands, in the window's pixels (the surface's, which may be finer than the
    // window's coordinates on a high-resolution display).
    Placement placement() const;
    SDL_Window* window() const { return window_; }

private:
    // The frame (with the pointer) as 640 x 480 words, for a surface it is scaled or converted into.
    const std::uint32_t* frame_words(const screen::Screen& s, bool pointer, int px, int py);

    SDL_Window* window_ = nullptr;
    std::string title_ = "ZEP";
    std::vector<std::uint32_t> frame_;  // 640 x 480 words, the picture before scaling
    std::vector<std::uint32_t> scaled_; // for a surface whose pixels are not 0x00RRGGBB words
    FrameScaler scaler_;
};

}  // namespace sdl_front
