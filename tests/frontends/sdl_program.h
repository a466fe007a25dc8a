// ZEP itself in the window front end (SDL's dummy video driver), fed real SDL events: each step
// runs when the program waits for a key, as a person answers what the screen shows; a step may
// also look at the screen or change the window. When the steps are used up and the program
// waits again, the run ends with STILL_WAITING.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/headless/session.h"
#include "frontends/sdl2/placement.h"
#include "frontends/sdl2/sdl_host.h"
#include "platform/bios/keyboard.h"
#include "platform/graphics/screen.h"
#include "platform/host.h"
#include "platform/mouse/mouse.h"
#include "tests/frontends/sdl_events.h"

namespace sdl_test {

inline constexpr int STILL_WAITING = 77;
inline constexpr int TIMED_OUT = 78;  // the program never waited for the next step

class FedWindow final : public platform::Host {
public:
    using Step = std::function<void(FedWindow&)>;

    FedWindow(int scale, std::vector<Step> steps) : window_(scale, 50), steps_(std::move(steps)) {}

    // The program's exit status.
    int run(int (*program)()) {
        mouse::configure(true);
        bios::clear_keys();
        platform::set_host(this);
        const int status = platform::run_program(program);
        platform::set_host(nullptr);
        return status;
    }

    sdl_front::SdlHost& window() { return window_; }
    SDL_Window* sdl_window() { return window_.presenter().window(); }

    // The window pixel (in window coordinates) over the middle of frame pixel (x, y).
    void frame_point(int x, int y, int& wx, int& wy) {
        sdl_front::frame_to_window(window_.presenter().placement(), x, y, wx, wy);
    }

    bool enter_graphics() override { return window_.enter_graphics(); }
    void leave_graphics() override { window_.leave_graphics(); }
    void poll(bool idle) override {
        // A step when the program, waiting on the keyboard, has found nothing twice in a row with
        // nothing drawn between: it has finished what the previous step started.
        const std::uint32_t drawn = screen::get().generation;
        const bool queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        if (!idle || queued || drawn != drawn_) empty_polls_ = 0;
        else if (platform::current_poll_source() == platform::PollSource::Keyboard) ++empty_polls_;
        drawn_ = drawn;
        if (empty_polls_ >= 2) {
            empty_polls_ = 0;
            if (next_ >= steps_.size()) throw platform::ProgramExit{STILL_WAITING};
            steps_[next_++](*this);
        }
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60))
            throw platform::ProgramExit{TIMED_OUT};
        window_.poll(idle);
    }
    std::uint64_t now_us() override { return window_.now_us(); }
    void wait_us(std::uint32_t us) override { window_.wait_us(us); }
    platform::Date today() override { return window_.today(); }
    void text_out(std::string_view utf8) override { window_.text_out(utf8); }

private:
    sdl_front::SdlHost window_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int empty_polls_ = 0;
    std::uint32_t drawn_ = 0;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A key as a layout gives it: the key's position (scancode), what the layout puts on it
// (keycode), the modifiers; down and up.
inline FedWindow::Step key_as(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
    return [=](FedWindow&) {
        push_key_as(scancode, keycode, mod);
        push_key_as(scancode, keycode, mod, SDL_KEYUP);
    };
}
// A key of the US layout.
inline FedWindow::Step key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    return key_as(scancode, SDL_GetKeyFromScancode(scancode), mod);
}

// A left click on frame pixel (x, y), wherever the frame stands in the window.
inline FedWindow::Step click(int x, int y) {
    return [=](FedWindow& w) {
        int wx = 0, wy = 0;
        w.frame_point(x, y, wx, wy);
        push_motion(wx, wy);
        push_button(SDL_MOUSEBUTTONDOWN, wx, wy);
        push_button(SDL_MOUSEBUTTONUP, wx, wy);
    };
}

inline FedWindow::Step resize(int w, int h) {
    return [=](FedWindow& f) { SDL_SetWindowSize(f.sdl_window(), w, h); };
}

// The interface text on the screen now, 30 rows.
inline std::string screen_text() {
    std::string all;
    for (const std::string& row : headless::read_text_grid()) all += row + "\n";
    return all;
}

}  // namespace sdl_test
