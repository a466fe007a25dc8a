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

// The frame's place in an area of w x h pixels: whole scale, centred.
SDL_Rect frame_rect(int w, int h) {
    int scale = std::max(1, std::min(w / W, h / H));
    return SDL_Rect{(w - W * scale) / 2, (h - H * scale) / 2, W * scale, H * scale};
}

}  // namespace

bool start_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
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
    if (texture_) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: crisp pixels
    const int scale = wanted_scale > 0 ? wanted_scale : window_scale(0, 0);
    window_ = SDL_CreateWindow("ZEP", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * scale,
                               H * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        // With its title bar the window may not fit at that scale after all.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (wanted_scale <= 0 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            int fitting = window_scale(left + right, top + bottom);
            if (fitting < scale) {
                SDL_SetWindowSize(window_, W * fitting, H * fitting);
                SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
        // No vsync: presenting must not hold the program up; frames come only on change anyway.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!texture_) {
        std::fprintf(stderr, "zep: no window: %s\n", SDL_GetError());
        close();
        return false;
    }
    if (visible) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
    return true;
}

void Presenter::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

bool Presenter::upload(const screen::Screen& s, bool pointer, int px, int py) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    auto* words = static_cast<std::uint32_t*>(pixels);
    frontend::frame_to_xrgb(s, words, std::size_t(pitch) / 4);
    if (pointer) draw_pointer(words, pitch / 4, px, py);
    SDL_UnlockTexture(texture_);
    return true;
}

void Presenter::render() {
    int w = W, h = H;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect dst = frame_rect(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void Presenter::window_to_frame(int wx, int wy, int& x, int& y) const {
    int w = W, h = H;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    SDL_Rect r = frame_rect(w, h);
    int scale = r.w / W;
    x = std::clamp((wx - r.x) / scale, 0, W - 1);
    y = std::clamp((wy - r.y) / scale, 0, H - 1);
}

void Presenter::warp_pointer(int x, int y) {
    if (!window_ || SDL_GetMouseFocus() != window_) return;
    int w = W, h = H;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Rect r = frame_rect(w, h);
    int scale = r.w / W;
    SDL_WarpMouseInWindow(window_, r.x + x * scale + scale / 2, r.y + y * scale + scale / 2);
}

}  // namespace sdl_front
