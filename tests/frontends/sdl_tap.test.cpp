// A quick tap in the window (press and release in one batch of events) still shows the program
// the button down, long enough for every handler of one loop turn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontends/sdl2/sdl_host.h"
#include "platform/mouse/mouse.h"
#include "tests/frontends/sdl_events.h"

namespace {

using sdl_test::push_button;

int buttons_now() {
    std::int16_t b, x, y;
    mouse::get_state(b, x, y);
    return b;
}

TEST(WindowTap, TheProgramSeesAQuickTapDown) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    mouse::configure(true);
    sdl_front::SdlHost host(0, 5);
    platform::set_host(&host);
    if (!host.enter_graphics()) GTEST_SKIP() << "no SDL video driver";
    push_button(SDL_MOUSEBUTTONDOWN, 10, 10);
    push_button(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_EQ(buttons_now(), 1) << "the press is seen";
    EXPECT_EQ(buttons_now(), 1) << "and still held for the next handler";
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    buttons_now();
    EXPECT_EQ(buttons_now(), 0) << "then released";
    host.leave_graphics();
    platform::set_host(nullptr);
}

}  // namespace
