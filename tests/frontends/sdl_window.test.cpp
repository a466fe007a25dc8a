// The window front end with real SDL events through its host (SDL's dummy video driver, the
// window at scale 2): the close button, keys with and without their text input, Alt
// combinations and layouts, the mouse at scale 2, the loss of focus, the frame's place in
// windows of every size, full screen by key, and an idle program asleep in the event wait.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "frontends/sdl2/placement.h"
#include "frontends/sdl2/sdl_host.h"
#include "platform/graphics/screen.h"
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
        // Polls of an empty queue wait a little, not for the next event.
        host_ = std::make_unique<sdl_front::SdlHost>(SCALE, 5);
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
        {"German keyboard: Alt and the key showing Z (right of T)",
         [] { push_key_as(SDL_SCANCODE_Y, SDLK_z, KMOD_LALT); push_text("z"); }, {0x2C00}},
        {"German keyboard: the key showing Z types z at its position",
         [] { push_key_as(SDL_SCANCODE_Y, SDLK_z); push_text("z"); }, {0x157A}},
        {"French keyboard: Alt and the key showing A (where the US Q is)",
         [] { push_key_as(SDL_SCANCODE_Q, SDLK_a, KMOD_LALT); }, {0x1E00}},
        {"F11 and Alt+Enter switch full screen; the program sees neither",
         [] { push_key(SDL_SCANCODE_F11); push_key(SDL_SCANCODE_RETURN, KMOD_LALT); }, {}},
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

// The 640 x 480 frame at the largest whole scale that fits, centred on black; smaller windows
// get it scaled down whole, with its shape kept. The pointer maps back through the same place.
TEST_F(Window, TheFrameStandsCentredOnBlackAndThePointerFollowsItsScale) {
    struct Case {
        int w, h;
        sdl_front::Placement want;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1366, 768, {363, 144, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},
        {500, 400, {0, 12, 500, 375}},
    };
    screen::Screen& s = screen::get();
    s.palette = screen::STANDARD_PALETTE;
    s.pixels.fill(15);  // white
    ++s.generation;
    sdl_front::Presenter& window = host_->presenter();
    for (const Case& c : cases) {
        const sdl_front::Placement p = sdl_front::place_frame(c.w, c.h);
        EXPECT_EQ((std::vector<int>{p.x, p.y, p.w, p.h}), (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.w << "x" << c.h;

        SDL_SetWindowSize(window.window(), c.w, c.h);
        ASSERT_TRUE(window.show(s, false, 0, 0));
        SDL_Surface* shown = SDL_GetWindowSurface(window.window());
        ASSERT_EQ(shown->w, c.w);
        auto pixel = [&](int x, int y) {
            Uint8 r = 0, g = 0, b = 0;
            Uint32 v = 0;
            std::memcpy(&v, static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
            SDL_GetRGB(v, shown->format, &r, &g, &b);
            return (r + g + b) / 3;
        };
        EXPECT_EQ(pixel(p.x, p.y), 255) << c.w << "x" << c.h << ": the frame's first pixel";
        EXPECT_EQ(pixel(p.x + p.w - 1, p.y + p.h - 1), 255) << c.w << "x" << c.h << ": its last";
        if (p.y > 0) {
            EXPECT_EQ(pixel(p.x, p.y - 1), 0) << c.w << "x" << c.h << ": black above";
        }
        if (p.x > 0) {
            EXPECT_EQ(pixel(p.x - 1, p.y), 0) << c.w << "x" << c.h << ": black left";
        }

        // The pointer over a frame pixel's middle is on that pixel at a whole scale; scaled
        // down, on the frame pixel that the window pixel shows.
        const bool whole = p.w >= screen::WIDTH;
        if (whole) {
            // Drawn with the frame: its black tip on the pixel it points at, the frame beside it.
            ASSERT_TRUE(window.show(s, true, 100, 200));
            int tip_x = 0, tip_y = 0, beside_x = 0, beside_y = 0;
            sdl_front::frame_to_window(p, 100, 200, tip_x, tip_y);
            sdl_front::frame_to_window(p, 101, 200, beside_x, beside_y);
            EXPECT_EQ(pixel(tip_x, tip_y), 0) << c.w << "x" << c.h << ": the pointer's tip";
            EXPECT_EQ(pixel(beside_x, beside_y), 255) << c.w << "x" << c.h << ": beside it";
        }
        for (auto [fx, fy] : {std::pair{0, 0}, {639, 479}, {320, 240}, {17, 401}, {601, 33}}) {
            int wx = 0, wy = 0;
            sdl_front::frame_to_window(p, fx, fy, wx, wy);
            push_motion(wx, wy);
            const Mouse m = mouse_now();
            int back_x = 0, back_y = 0;
            sdl_front::frame_to_window(p, m.x, m.y, back_x, back_y);
            EXPECT_EQ((std::pair{back_x, back_y}), (std::pair{wx, wy})) << c.w << "x" << c.h;
            if (whole) {
                EXPECT_EQ((std::pair{m.x, m.y}), (std::pair{fx, fy})) << c.w << "x" << c.h;
            }
        }
        int x = -1, y = -1;
        sdl_front::window_to_frame(p, p.x + p.w, p.y - 5, x, y);  // beside the frame: its edge
        EXPECT_EQ((std::pair{x, y}), (std::pair{639, 0}));
    }
}

// F11 and Alt+Enter fill the display with the window and back; the frame stands centred at the
// largest whole scale there too.
TEST_F(Window, FullScreenByKeyCentresTheFrameOnTheDisplay) {
    sdl_front::Presenter& window = host_->presenter();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    for (auto [key, mod] : {std::pair{SDL_SCANCODE_F11, KMOD_NONE}, {SDL_SCANCODE_RETURN, KMOD_LALT}}) {
        push_key(key, Uint16(mod));
        EXPECT_TRUE(keys().empty());
        EXPECT_NE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN, 0u);
        ASSERT_TRUE(window.show(screen::get(), false, 0, 0));
        SDL_Surface* shown = SDL_GetWindowSurface(window.window());
        EXPECT_EQ((std::pair{shown->w, shown->h}), (std::pair{display.w, display.h}));
        const sdl_front::Placement p = window.placement();
        const sdl_front::Placement want = sdl_front::place_frame(display.w, display.h);
        EXPECT_EQ((std::vector<int>{p.x, p.y, p.w, p.h}), (std::vector<int>{want.x, want.y, want.w, want.h}));
        push_key(key, Uint16(mod));  // and back
        EXPECT_TRUE(keys().empty());
        EXPECT_EQ(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    }
}

// Nothing happens, so the host sleeps in SDL's event wait until an event comes.
TEST(IdleWindow, AWaitingProgramSleepsUntilTheNextEvent) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    mouse::configure(true);
    bios::clear_keys();
    sdl_front::SdlHost host(1);
    platform::set_host(&host);
    if (!host.enter_graphics()) GTEST_SKIP() << "no SDL video driver";
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        push_key(SDL_SCANCODE_RETURN);
    });
    const std::uint16_t k = bios::read_keystroke();  // polls until a key is there
    const auto waited = Clock::now() - start;
    later.join();
    EXPECT_EQ(k, 0x1C0D);
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    host.leave_graphics();
    platform::set_host(nullptr);
}

TEST_F(Window, LosingTheFocusLetsGoOfTheButtons) {
    push_button(SDL_MOUSEBUTTONDOWN, 100, 100);
    EXPECT_EQ(mouse_now().buttons, 1);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);  // the release happens in another window
    EXPECT_EQ(mouse_now().buttons, 0);
}

}  // namespace
