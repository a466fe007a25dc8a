// The window front end: the frame in a resizable window (whole scale, centred; F11 or Alt+Enter
// for full screen), keyboard and mouse into the stand-in layer, real time. A program waiting for
// input sleeps in SDL's event wait until an event comes or a deadline of the front end's own
// falls due; nothing ticks while nothing happens.
#pragma once

#include <optional>

#include <cstdint>
#include <string_view>

#include "frontends/sdl2/presenter.h"
#include "platform/host.h"

union SDL_Event;

namespace sdl_front {

class SdlHost final : public platform::Host {
public:
    static constexpr int UNTIL_EVENT = -1;
    // window_scale: the whole scale of the window, 0 for the largest that fits the display.
    // idle_wait_ms: the longest an idle poll waits for an event (tests that poll an empty queue
    // bound it; the program waits until an event comes).
    explicit SdlHost(int window_scale = 0, int idle_wait_ms = UNTIL_EVENT);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool enter_graphics() override;
    void leave_graphics() override;
    void poll(bool idle) override;
    std::uint64_t now_us() override;
    void wait_us(std::uint32_t us) override;
    platform::Date today() override;
    void text_out(std::string_view utf8) override;
    void set_title(std::string_view utf8) override;

    Presenter& presenter() { return window_; }

private:
    void read_terminal();
    void pump();
    bool press_seen_long_enough();
    void handle(const SDL_Event& e);
    void present_if_changed();
    void follow_program_pointer();
    int idle_wait_ms();
    bool full_screen_key(const SDL_Event& e) const;

    Presenter window_;
    int window_scale_;
    int idle_wait_ms_;
    // Empty polls in a row with nothing drawn: the second one sleeps (see idle_wait_ms).
    int idle_polls_ = 0;
    std::uint32_t idle_generation_ = 0;

    // What the window shows: redrawn when any of it changes.
    std::uint32_t shown_generation_ = 0;
    bool shown_pointer_ = false;
    int shown_x_ = -1, shown_y_ = -1;
    bool dirty_ = true;
    std::uint64_t last_present_us_ = 0;

    std::uint64_t last_pump_us_ = 0;

    int buttons_ = 0;           // bit 0 left, bit 1 right
    // A release that comes too soon after its press (a quick tap, both in one batch of events):
    // it waits, with every later event behind it, until the press has been seen long enough for
    // every handler of one loop turn to find the button down.
    struct HeldRelease {
        int bit, x, y;  // button bit, frame position
    };
    std::optional<HeldRelease> held_release_;
    std::uint64_t reads_at_press_ = 0;
    std::uint64_t press_at_us_ = 0;
    int mouse_x_ = -1, mouse_y_ = -1;  // where the system's pointer put the driver's last
    int last_scancode_ = -1;    // the key whose text input comes next
    bool swallow_text_ = false; // the last key press was a keystroke; its text (Alt+X) is not
    bool stdin_open_ = true;
};

// Runs program (zep_main, the installer's main) with the window front end; its exit status.
int run_window_main(int (*program)());

}  // namespace sdl_front
