#define SDL_MAIN_HANDLED
#include "frontends/sdl2/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "frontends/frame_rgb.h"
#include "frontends/sdl2/pointer_shape.h"
#include "frontends/sdl2/sdl_keys.h"
#include "frontends/system_date.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/graphics/screen.h"
#include "platform/mouse/mouse.h"

namespace sdl_front {
namespace {

constexpr int W = screen::WIDTH;
constexpr int H = screen::HEIGHT;
// An idle program waits this long for the next event instead of polling on.
constexpr int IDLE_WAIT_MS = 5;
// A busy program's frame is shown at most this often; an idle one's at once.
constexpr std::uint64_t PRESENT_INTERVAL_US = 16'667;
// A busy program's polls look at the window's events at most this often.
constexpr std::uint64_t PUMP_INTERVAL_US = 1'000;

// What the window's close button does: Alt+E, the "Ende" menu, which asks its quit question
// (nothing ends the program silently).
constexpr bios::KeyStroke CLOSE_KEY{0, 0x12};

const auto START = std::chrono::steady_clock::now();

// The largest whole scale at which the window (with its frame) fits the usable display area.
int window_scale(int border_w, int border_h) {
    SDL_Rect usable{0, 0, W, H};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = std::min((usable.w - border_w) / W, (usable.h - border_h) / H);
    return std::max(scale, 1);
}

// The frame's place in an area of w x h pixels: integer scale, centred.
SDL_Rect frame_rect(int w, int h) {
    int scale = std::max(1, std::min(w / W, h / H));
    return SDL_Rect{(w - W * scale) / 2, (h - H * scale) / 2, W * scale, H * scale};
}

}  // namespace

SdlHost::SdlHost() {
    SDL_SetMainReady();
    // Ctrl+C in the terminal ends the process as for any program; only the close button asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlHost::~SdlHost() {
    close_window();
    if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool SdlHost::enter_graphics() {
    if (window_) return true;
    if (!video_ready_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "zep: no display: %s\n", SDL_GetError());
            return false;
        }
        video_ready_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: crisp pixels
    int scale = window_scale(0, 0);
    window_ = SDL_CreateWindow("ZEP", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * scale,
                               H * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        // With its title bar the window may not fit at that scale after all.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            int fitting = window_scale(left + right, top + bottom);
            if (fitting < scale) {
                SDL_SetWindowSize(window_, W * fitting, H * fitting);
                SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!texture_) {
        std::fprintf(stderr, "zep: no window: %s\n", SDL_GetError());
        close_window();
        return false;
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    // The frame carries its own pointer while a driver is present.
    SDL_ShowCursor(mouse::driver_present() ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    dirty_ = true;
    buttons_ = 0;
    return true;
}

void SdlHost::close_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlHost::leave_graphics() {
    if (window_) SDL_StopTextInput();
    close_window();
}

void SdlHost::poll(bool idle) {
    if (!window_) {
        // Text mode: nothing to show and no input to take.
        if (idle) std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_WAIT_MS));
        return;
    }
    std::uint64_t now = now_us();
    if (idle) {
        present_if_changed();
        SDL_WaitEventTimeout(nullptr, IDLE_WAIT_MS);
        pump();
        return;
    }
    if (now - last_pump_us_ >= PUMP_INTERVAL_US) pump();
    if (now - last_present_us_ >= PRESENT_INTERVAL_US) present_if_changed();
}

void SdlHost::pump() {
    last_pump_us_ = now_us();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            bios::push_key(CLOSE_KEY);
            break;
        case SDL_KEYDOWN: {
            SDL_Keymod m = SDL_GetModState();
            KeyModifiers mods;
            mods.shift = (m & KMOD_SHIFT) != 0;
            mods.ctrl = (m & KMOD_CTRL) != 0;
            mods.alt = (m & KMOD_LALT) != 0;  // right Alt is AltGr: its characters come as text
            mods.num_lock = (m & KMOD_NUM) != 0;
            last_scancode_ = e.key.keysym.scancode;
            swallow_text_ = false;
            if (auto k = keystroke_for_key(e.key.keysym.scancode, mods)) {
                bios::push_key(*k);
                swallow_text_ = true;  // some systems also send Alt+X's letter as text
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (swallow_text_) {
                swallow_text_ = false;
                break;
            }
            std::string_view text = e.text.text;
            std::size_t i = 0;
            std::vector<char32_t> characters;
            while (i < text.size()) characters.push_back(cp437::decode_utf8(text, i));
            // One character comes from the key just pressed; an input method's several do not.
            int position = characters.size() == 1 ? last_scancode_ : -1;
            for (char32_t c : characters)
                if (auto k = text_keystroke(c, position)) bios::push_key(*k);
            last_scancode_ = -1;
            break;
        }
        case SDL_MOUSEMOTION: {
            int x, y;
            to_frame(e.motion.x, e.motion.y, x, y);
            mouse::host_move(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            if (!bit) break;
            int x, y;
            to_frame(e.button.x, e.button.y, x, y);
            mouse::host_move(x, y);
            buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
            mouse::host_buttons(buttons_);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && buttons_) {
                buttons_ = 0;  // a release outside the window never arrives
                mouse::host_buttons(0);
            }
            dirty_ = true;
            break;
        default:
            break;
    }
}

void SdlHost::to_frame(int wx, int wy, int& x, int& y) const {
    int w = W, h = H;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Rect r = frame_rect(w, h);
    int scale = r.w / W;
    x = std::clamp((wx - r.x) / scale, 0, W - 1);
    y = std::clamp((wy - r.y) / scale, 0, H - 1);
}

void SdlHost::present_if_changed() {
    const screen::Screen& s = screen::get();
    bool pointer = mouse::pointer_visible();
    int px = 0, py = 0;
    mouse::pointer_position(px, py);
    bool changed = dirty_ || s.generation != shown_generation_ || pointer != shown_pointer_ ||
                   (pointer && (px != shown_x_ || py != shown_y_));
    if (!changed) return;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    auto* words = static_cast<std::uint32_t*>(pixels);
    frontend::frame_to_xrgb(s, words, std::size_t(pitch) / 4);
    if (pointer) draw_pointer(words, pitch / 4, px, py);
    SDL_UnlockTexture(texture_);

    int w = W, h = H;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect dst = frame_rect(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);

    shown_generation_ = s.generation;
    shown_pointer_ = pointer;
    shown_x_ = px;
    shown_y_ = py;
    dirty_ = false;
    last_present_us_ = now_us();
}

std::uint64_t SdlHost::now_us() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - START).count());
}

void SdlHost::wait_us(std::uint32_t us) {
    // A real wait, during which the window stays alive (keys typed meanwhile are buffered).
    std::uint64_t end = now_us() + us;
    for (std::uint64_t now = now_us(); now < end; now = now_us()) {
        std::uint64_t left = end - now;
        if (window_ && left >= 1000) {
            present_if_changed();
            SDL_WaitEventTimeout(nullptr, int(std::min<std::uint64_t>(left / 1000, IDLE_WAIT_MS)));
            pump();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::uint64_t>(left, 5000)));
        }
    }
}

platform::Date SdlHost::today() { return frontend::system_date(); }

void SdlHost::text_out(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

int run_window_main(int (*program)()) {
    SdlHost host;
    platform::set_host(&host);
    int status = 0;
    try {
        status = program();
    } catch (const platform::ProgramExit& e) {
        status = e.status;
    }
    bios::printer_flush();
    platform::set_host(nullptr);
    return status & 0xFF;
}

}  // namespace sdl_front
