#define SDL_MAIN_HANDLED
#include "frontends/sdl2/sdl_host.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "frontends/sdl2/sdl_keys.h"
#include "frontends/system_date.h"
#include "platform/bios/keyboard.h"
#include "platform/cp437.h"
#include "platform/graphics/screen.h"
#include "platform/mouse/mouse.h"

namespace sdl_front {
namespace {

// The first poll that finds nothing may be the program checking a state (is the button still
// down?) and going on: it waits this long at most. A second one in a row, with nothing drawn in
// between, is the program waiting for input, and sleeps until an event or a deadline.
constexpr int CHECK_WAIT_MS = 5;
// While a mouse button is held the program may be repeating something on its own (the list's
// scroll arrows): its idle polls wait this long at most.
constexpr int HELD_WAIT_MS = 5;
// Without a terminal to read, text mode checks again this often.
constexpr int CLOSED_TERMINAL_WAIT_MS = 5;

// The shorter of two waits in milliseconds, SdlHost::UNTIL_EVENT being the longest.
int shorter(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}
// A busy program's frame is shown at most this often; an idle one's at once.
constexpr std::uint64_t PRESENT_INTERVAL_US = 16'667;
// A busy program's polls look at the window's events at most this often.
constexpr std::uint64_t PUMP_INTERVAL_US = 1'000;
// The shortest press the program is shown, however quickly the button went up again.
constexpr std::uint64_t MIN_PRESS_US = 50'000;


const auto START = std::chrono::steady_clock::now();

}  // namespace

SdlHost::SdlHost(int window_scale, int idle_wait_ms) : window_scale_(window_scale), idle_wait_ms_(idle_wait_ms) {
    SDL_SetMainReady();
    // Ctrl+C in the terminal ends the process as for any program; only the close button asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlHost::~SdlHost() {
    window_.close();
    stop_video();
    SDL_Quit();
}

bool SdlHost::enter_graphics() {
    if (window_.is_open()) return true;
    if (!start_video() || !window_.open(true, window_scale_)) return false;
    // The frame carries its own pointer while a driver is present.
    SDL_ShowCursor(mouse::driver_present() ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    dirty_ = true;
    buttons_ = 0;
    return true;
}

void SdlHost::leave_graphics() {
    if (!window_.is_open()) return;
    SDL_StopTextInput();
    window_.close();
}

void SdlHost::poll(bool idle) {
    if (!idle) {
        idle_polls_ = 0;
    } else if (const std::uint32_t drawn = screen::get().generation; drawn != idle_generation_) {
        idle_generation_ = drawn;
        idle_polls_ = 0;
    }
    if (!window_.is_open()) {
        if (idle) read_terminal();
        return;
    }
    std::uint64_t now = now_us();
    if (idle) {
        present_if_changed();
        SDL_WaitEventTimeout(nullptr, idle_wait_ms());
        pump();
        return;
    }
    if (now - last_pump_us_ >= PUMP_INTERVAL_US) pump();
    if (now - last_present_us_ >= PRESENT_INTERVAL_US) present_if_changed();
}

// Text mode (the window is gone, as after the installer's instructions): keys come from the
// terminal, a line at a time; its line end is Enter. Without a terminal to answer (stdin at its
// end) the program is given Enter, instead of waiting for ever for a key nobody can press.
void SdlHost::read_terminal() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (!stdin_open_ || ::poll(&in, 1, idle_wait_ms()) <= 0) {
        if (!stdin_open_) std::this_thread::sleep_for(std::chrono::milliseconds(CLOSED_TERMINAL_WAIT_MS));
        return;
    }
    char bytes[256];
    ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
        if (stdin_open_) bios::push_key(bios::KeyStroke{13, 0x1C});
        stdin_open_ = false;
        return;
    }
    std::string_view text(bytes, std::size_t(n));
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = cp437::decode_utf8(text, i);
        if (c == U'\n') bios::push_key(bios::KeyStroke{13, 0x1C});
        else if (auto k = text_keystroke(c, -1)) bios::push_key(*k);
    }
}

// How long an idle poll may sleep: briefly for a first one; until the held-back release is due;
// briefly while a button is held; else until the next event.
int SdlHost::idle_wait_ms() {
    int wait = idle_wait_ms_;
    if (++idle_polls_ < 2) wait = shorter(wait, CHECK_WAIT_MS);
    if (held_release_) {
        const std::uint64_t due = press_at_us_ + MIN_PRESS_US, now = now_us();
        wait = shorter(wait, due > now ? int((due - now + 999) / 1000) : 1);
    }
    if (buttons_) wait = shorter(wait, HELD_WAIT_MS);
    return wait;
}

// F11, and Alt+Enter as DOS emulators have it, switch full screen; the program sees neither.
bool SdlHost::full_screen_key(const SDL_Event& e) const {
    const SDL_Scancode k = e.key.keysym.scancode;
    const Uint16 m = e.key.keysym.mod;
    if (k == SDL_SCANCODE_F11) return (m & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0;
    return (k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER) && (m & KMOD_LALT) != 0;
}

bool SdlHost::press_seen_long_enough() {
    return mouse::state_reads() > reads_at_press_ && now_us() - press_at_us_ >= MIN_PRESS_US;
}

void SdlHost::pump() {
    last_pump_us_ = now_us();
    follow_program_pointer();
    if (held_release_) {
        if (!press_seen_long_enough()) return;
        HeldRelease r = *held_release_;
        held_release_.reset();
        mouse::host_move(r.x, r.y);
        buttons_ &= ~r.bit;
        mouse::host_buttons(buttons_);
    }
    SDL_Event e;
    while (!held_release_ && SDL_PollEvent(&e)) handle(e);
}

// The program moves the pointer itself (menus and lists follow the cursor keys that way). A
// mouse on DOS then moves on from there; the system's pointer is put there too, so the next
// motion of the mouse does not throw the driver's pointer back to where the system's was.
void SdlHost::follow_program_pointer() {
    if (!mouse::driver_present() || mouse_x_ < 0) return;
    int x = 0, y = 0;
    mouse::pointer_position(x, y);
    if (x == mouse_x_ && y == mouse_y_) return;
    mouse_x_ = x;
    mouse_y_ = y;
    window_.warp_pointer(x, y);
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // The program asks its own quit question when it is back on its main screen;
            // nothing ends it silently.
            platform::request_close();
            break;
        case SDL_KEYDOWN: {
            if (full_screen_key(e)) {
                if (!e.key.repeat) window_.toggle_full_screen();
                break;
            }
            // The modifiers the key went down with, not those held when its event is handled.
            const Uint16 m = e.key.keysym.mod;
            KeyModifiers mods;
            mods.shift = (m & KMOD_SHIFT) != 0;
            mods.ctrl = (m & KMOD_CTRL) != 0;
            mods.alt = (m & KMOD_LALT) != 0;  // right Alt is AltGr: its characters come as text
            mods.num_lock = (m & KMOD_NUM) != 0;
            last_scancode_ = e.key.keysym.scancode;
            swallow_text_ = false;
            if (auto k = keystroke_for_key(e.key.keysym.scancode, e.key.keysym.sym, mods)) {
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
            window_.window_to_frame(e.motion.x, e.motion.y, x, y);
            mouse::host_move(x, y);
            mouse::pointer_position(mouse_x_, mouse_y_);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            if (!bit) break;
            int x, y;
            window_.window_to_frame(e.button.x, e.button.y, x, y);
            mouse::host_move(x, y);
            mouse::pointer_position(mouse_x_, mouse_y_);
            if (e.type == SDL_MOUSEBUTTONUP && (buttons_ & bit) && !press_seen_long_enough()) {
                held_release_ = HeldRelease{bit, x, y};
                break;
            }
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                reads_at_press_ = mouse::state_reads();
                press_at_us_ = now_us();
            }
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

void SdlHost::present_if_changed() {
    const screen::Screen& s = screen::get();
    bool pointer = mouse::pointer_visible();
    int px = 0, py = 0;
    mouse::pointer_position(px, py);
    bool changed = dirty_ || s.generation != shown_generation_ || pointer != shown_pointer_ ||
                   (pointer && (px != shown_x_ || py != shown_y_));
    if (!changed) return;

    if (!window_.show(s, pointer, px, py)) return;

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
        if (window_.is_open() && left >= 1000) {
            present_if_changed();
            SDL_WaitEventTimeout(nullptr, int(left / 1000));
            pump();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(left));
        }
    }
    idle_polls_ = 0;  // the program went on by the clock: its next empty poll may be a check
}

platform::Date SdlHost::today() { return frontend::system_date(); }

void SdlHost::text_out(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::set_title(std::string_view utf8) { window_.set_title(utf8); }

int run_window_main(int (*program)()) {
    SdlHost host;
    platform::set_host(&host);
    const int status = platform::run_program(program);
    platform::set_host(nullptr);
    return status;
}

}  // namespace sdl_front
