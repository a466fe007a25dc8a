#include "frontends/sdl2/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "frontends/frame_rgb.h"
#include "frontends/sdl2/pointer_shape.h"

namespace sdl_front {
namespace {

constexpr int W = screen::WIDTH;
constexpr int H = screen::HEIGHT;

// The largest whole scale at which a window with this frame fits the usable display area.
int window_scale(int border_w, int border_h) {
    SDL_Rect usable{0, 0, W, H};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min((usable.w - border_w) / W, (usable.h - border_h) / H));
}

// Black around the frame: the four bands outside r.
void clear_around(SDL_Surface* s, const SDL_Rect& r) {
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    const SDL_Rect bands[] = {
        {0, 0, s->w, r.y},
        {0, r.y + r.h, s->w, s->h - r.y - r.h},
        {0, r.y, r.x, r.h},
        {r.x + r.w, r.y, s->w - r.x - r.w, r.h},
    };
    for (const SDL_Rect& b : bands)
        if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
}

}  // namespace

bool start_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The window's surface stays in memory the program writes; SDL would otherwise put an
    // OpenGL texture behind it on some systems.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A program that waits for a key must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zep: no display: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back on drivers that show nothing: the program would run
    // unseen instead of saying that it needs a screen.
    const char* current = SDL_GetCurrentVideoDriver();
    std::string_view driver = current ? current : "";
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        std::fprintf(stderr, "zep: no display (neither DISPLAY nor WAYLAND_DISPLAY is usable)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void stop_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Presenter::~Presenter() { close(); }

bool Presenter::open(bool visible, int wanted_scale) {
    if (window_) return true;
    const int scale = wanted_scale > 0 ? wanted_scale : window_scale(0, 0);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * scale, H * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "zep: no window: %s\n", SDL_GetError());
        return false;
    }
    // With its title bar the window may not fit at that scale after all.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (wanted_scale <= 0 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        int fitting = window_scale(left + right, top + bottom);
        if (fitting < scale) {
            SDL_SetWindowSize(window_, W * fitting, H * fitting);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (visible) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
    return true;
}

void Presenter::set_title(std::string_view utf8) {
    title_ = std::string(utf8);
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void Presenter::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    frame_ = {};
    scaled_ = {};
}

Placement Presenter::placement() const {
    int w = W, h = H;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    return place_frame(w, h);
}

bool Presenter::show(const screen::Screen& s, bool pointer, int px, int py) {
    if (!window_) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const Placement p = place_frame(surface->w, surface->h);
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    clear_around(surface, r);
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        const std::size_t pitch = std::size_t(surface->pitch) / 4;
        std::uint32_t* at = pixels + std::size_t(p.y) * pitch + p.x;
        if (p.w == W && p.h == H) {
            // At scale 1 the frame goes straight into the surface.
            frontend::frame_to_xrgb(s, at, pitch);
            if (pointer) draw_pointer(at, int(pitch), px, py);
        } else {
            scaler_.scale(frame_words(s, pointer, px, py), at, pitch, p.w, p.h);
        }
        if (format == SDL_PIXELFORMAT_ARGB8888)
            for (int y = p.y; y < p.y + p.h; ++y)
                for (int x = p.x; x < p.x + p.w; ++x) pixels[std::size_t(y) * pitch + x] |= 0xFF000000u;
    } else {
        // Another pixel format: scaled into words first, then converted by SDL.
        scaled_.resize(std::size_t(p.w) * p.h);
        scaler_.scale(frame_words(s, pointer, px, py), scaled_.data(), std::size_t(p.w), p.w, p.h);
        auto* target = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(p.y) * surface->pitch +
                       std::size_t(p.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(p.w, p.h, SDL_PIXELFORMAT_RGB888, scaled_.data(), p.w * 4, format, target,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window_) == 0;
}

const std::uint32_t* Presenter::frame_words(const screen::Screen& s, bool pointer, int px, int py) {
    frame_.resize(std::size_t(W) * H);
    frontend::frame_to_xrgb(s, frame_.data(), W);
    if (pointer) draw_pointer(frame_.data(), W, px, py);
    return frame_.data();
}

// Mouse events come in the window's coordinates, the surface in pixels: on a high-resolution
// display they differ by the display's scale.
void Presenter::window_to_frame(int wx, int wy, int& x, int& y) const {
    int ww = W, wh = H, pw = W, ph = H;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    }
    const long sx = ww > 0 ? long(wx) * pw / ww : wx, sy = wh > 0 ? long(wy) * ph / wh : wy;
    sdl_front::window_to_frame(place_frame(pw, ph), int(sx), int(sy), x, y);
}

void Presenter::warp_pointer(int x, int y) {
    if (!window_ || SDL_GetMouseFocus() != window_) return;
    int ww = W, wh = H, pw = W, ph = H;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    int sx = 0, sy = 0;
    frame_to_window(place_frame(pw, ph), x, y, sx, sy);
    SDL_WarpMouseInWindow(window_, pw > 0 ? int(long(sx) * ww / pw) : sx, ph > 0 ? int(long(sy) * wh / ph) : sy);
}

void Presenter::toggle_full_screen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace sdl_front
