// The window and what it shows: the frame through the palette in a streaming texture, scaled by
// a whole number with nearest filtering, the mouse pointer drawn over it.
#pragma once

#include "platform/graphics/screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

    // A 640 x 480 window titled "ZEP" at a whole scale: the given one, or with 0 the largest
    // that fits the display.
    bool open(bool visible, int scale = 0);
    void close();
    bool is_open() const { return texture_ != nullptr; }

    // The frame (and the pointer with its tip at px, py when pointer is set) into the texture.
    bool upload(const screen::Screen& s, bool pointer, int px, int py);
    // The texture into the window, centred at a whole scale.
    void render();
    // A window position (mouse event) as a frame pixel, clamped to the frame.
    void window_to_frame(int wx, int wy, int& x, int& y) const;
    // Puts the system's mouse pointer over frame pixel (x, y) while it is inside the window.
    void warp_pointer(int x, int y);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace sdl_front
