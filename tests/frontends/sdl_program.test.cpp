// ZEP in windows of every size and with its users' keyboard layouts: the program itself under
// the window front end, fed the SDL events a desktop would send.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/zep_main.h"
#include "tests/frontends/sdl_program.h"
#include "tests/support/program_dir.h"

namespace {

using namespace sdl_test;

int run_zep(std::vector<FedWindow::Step> steps) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    test_support::ProgramDir dir;
    std::filesystem::create_directory(dir.file("A"));
    FedWindow window(1, std::move(steps));
    return window.run(zep_main);
}

// The quit question's buttons, frame pixels of their middles.
constexpr int OK_X = 234, OK_Y = 263, CANCEL_X = 340, CANCEL_Y = 263;

struct Sized {
    int w, h;
    int x, y;    // where the click goes, in frame pixels
    int status;  // 0: "OK" ended the program
};

void PrintTo(const Sized& s, std::ostream* os) { *os << s.w << "x" << s.h << " at " << s.x << "," << s.y; }

class ScaledWindow : public ::testing::TestWithParam<Sized> {};

TEST_P(ScaledWindow, AClickAtTheMiddleOfAButtonRunsThatButton) {
    const Sized s = GetParam();
    const int status = run_zep({resize(s.w, s.h), key(SDL_SCANCODE_E, KMOD_LALT), click(s.x, s.y)});
    EXPECT_EQ(status, s.status);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledWindow,
                         ::testing::Values(Sized{640, 480, OK_X, OK_Y, 0}, Sized{1366, 768, OK_X, OK_Y, 0},
                                           Sized{1920, 1080, OK_X, OK_Y, 0}, Sized{500, 400, OK_X, OK_Y, 0},
                                           Sized{1920, 1080, CANCEL_X, CANCEL_Y, STILL_WAITING},
                                           Sized{500, 400, CANCEL_X, CANCEL_Y, STILL_WAITING}),
                         [](const auto& test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h) +
                                    (test.param.status == 0 ? "_Ok" : "_Abbruch");
                         });

// In debit mode "Stammdaten" offers "Zahlungspfl." with its red Z: Alt and the key that shows Z
// on the user's keyboard choose it, wherever that key sits.
struct Layout {
    const char* name;
    SDL_Scancode scancode;  // where the key is
    SDL_Keycode keycode;    // the letter the layout shows on it
    bool opens;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class KeyboardLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(KeyboardLayout, AltAndTheRedLetterChooseTheItem) {
    const Layout l = GetParam();
    bool seen = false;
    const int status = run_zep({
        key(SDL_SCANCODE_B, KMOD_LALT), key(SDL_SCANCODE_T, KMOD_LALT),  // "Lastschrift"
        key(SDL_SCANCODE_S, KMOD_LALT), key_as(l.scancode, l.keycode, KMOD_LALT),
        [&](FedWindow&) { seen = screen_text().find("Zahlungspflichtige - Stammdaten") != std::string::npos; },
    });
    EXPECT_EQ(status, STILL_WAITING);
    EXPECT_EQ(seen, l.opens) << l.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout,
                         ::testing::Values(Layout{"German_AltZ", SDL_SCANCODE_Y, SDLK_z, true},
                                           Layout{"German_AltY", SDL_SCANCODE_Z, SDLK_y, false},
                                           Layout{"US_AltZ", SDL_SCANCODE_Z, SDLK_z, true},
                                           Layout{"US_AltY", SDL_SCANCODE_Y, SDLK_y, false},
                                           Layout{"French_AltZ", SDL_SCANCODE_W, SDLK_z, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
