// The window front end with real SDL events through its host (SDL's dummy video driver, the
// window at scale 2): the close button, keys with and without their text input, Alt
// combinations, the mouse at scale 2, the loss of focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "frontends/sdl2/sdl_host.h"
#include "platform/bios/keyboard.h"
#include "platform/host.h"
#include "platform/mouse/mouse.h"
#include "tests/frontends/sdl_events.h"

namespace {

using namespace sdl_test;

constexpr int SCALE = 2;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        mouse::configure(true);
        bios::clear_keys();
        host_ = std::make_unique<sdl_front::SdlHost>(SCALE);
        platform::set_host(host_.get());
        if (!host_->enter_graphics()) GTEST_SKIP() << "no SDL video driver";
        platform::take_close_request();
    }
    void TearDown() override {
        host_->leave_graphics();
        platform::set_host(nullptr);
        host_.reset();
        bios::clear_keys();
    }

    // The keystrokes the program reads now, scan << 8 | character.
    static std::vector<std::uint16_t> keys() {
        std::vector<std::uint16_t> read;
        while (bios::key_ready()) read.push_back(bios::read_keystroke());
        return read;
    }
    struct Mouse {
        int buttons, x, y;
        bool operator==(const Mouse&) const = default;
    };
    // The mouse as the program's next read finds it; a busy program's reads take the window's
    // events at most once a millisecond.
    static Mouse mouse_now() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::int16_t b = 0, x = 0, y = 0;
        mouse::get_state(b, x, y);
        return {b, x, y};
    }

    std::unique_ptr<sdl_front::SdlHost> host_;
};


TEST_F(Window, TheCloseButtonIsAskedAboutNotObeyed) {
    push_quit();
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(platform::take_close_request()) << "the program asks its quit question";
    EXPECT_FALSE(platform::take_close_request());
}

TEST_F(Window, KeysWithAndWithoutTheirTextGiveTheBiosKeystrokes) {
    struct Case {
        const char* what;
        std::function<void()> events;
        std::vector<std::uint16_t> keystrokes;
    };
    const Case cases[] = {
        {"a letter: its key, then its text", [] { push_key(SDL_SCANCODE_A); push_text("a"); }, {0x1E61}},
        {"Shift and a letter", [] { push_key(SDL_SCANCODE_A, KMOD_LSHIFT); push_text("A"); }, {0x1E41}},
        {"an umlaut at its key's position", [] { push_key(SDL_SCANCODE_APOSTROPHE); push_text("ä"); }, {0x2884}},
        {"AltGr types text with the key's position", [] { push_key(SDL_SCANCODE_Q, KMOD_RALT); push_text("@"); },
         {0x1040}},
        {"an input method's text: the US positions", [] { push_text("ab"); }, {0x1E61, 0x3062}},
        {"F5 has no text", [] { push_key(SDL_SCANCODE_F5); }, {0x3F00}},
        {"Enter", [] { push_key(SDL_SCANCODE_RETURN); }, {0x1C0D}},
        {"Ctrl+Home", [] { push_key(SDL_SCANCODE_HOME, KMOD_LCTRL); }, {0x7700}},
        {"Alt+D without text", [] { push_key(SDL_SCANCODE_D, KMOD_LALT); }, {0x2000}},
        {"Alt+I, its letter sent as text as well is dropped",
         [] { push_key(SDL_SCANCODE_I, KMOD_LALT); push_text("i"); }, {0x1700}},
        {"after Alt+I the next key's text counts again",
         [] { push_key(SDL_SCANCODE_I, KMOD_LALT); push_key(SDL_SCANCODE_B); push_text("b"); }, {0x1700, 0x3062}},
    };
    for (const Case& c : cases) {
        c.events();
        EXPECT_EQ(keys(), c.keystrokes) << c.what;
    }
}

TEST_F(Window, TheModifiersAreThoseTheKeyWentDownWith) {
    SDL_SetModState(KMOD_NONE);  // Alt is up again by the time the event is handled
    push_key(SDL_SCANCODE_E, KMOD_LALT);
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x1200}));
}

TEST_F(Window, MotionAndClicksAtScale2LandOnTheFramePixelsUnderThem) {
    push_motion(201, 401);
    EXPECT_EQ(mouse_now(), (Mouse{0, 100, 200}));
    push_motion(5000, -7);  // outside the window: the frame's edge
    EXPECT_EQ(mouse_now(), (Mouse{0, 639, 0}));
    push_button(SDL_MOUSEBUTTONDOWN, 641, 479);
    EXPECT_EQ(mouse_now(), (Mouse{1, 320, 239}));
    push_button(SDL_MOUSEBUTTONDOWN, 1279, 959, SDL_BUTTON_RIGHT);
    EXPECT_EQ(mouse_now(), (Mouse{3, 639, 479}));
    push_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE);  // the driver knows two buttons
    EXPECT_EQ(mouse_now(), (Mouse{3, 639, 479}));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the shortest press shown
    push_button(SDL_MOUSEBUTTONUP, 3, 5);
    EXPECT_EQ(mouse_now(), (Mouse{2, 1, 2}));
}

TEST_F(Window, LosingTheFocusLetsGoOfTheButtons) {
    push_button(SDL_MOUSEBUTTONDOWN, 100, 100);
    EXPECT_EQ(mouse_now().buttons, 1);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);  // the release happens in another window
    EXPECT_EQ(mouse_now().buttons, 0);
}

}  // namespace
