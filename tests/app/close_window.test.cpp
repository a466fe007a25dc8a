// The window's close button asks the quit question of "Ende", once the program is back on its
// main screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/zep_main.h"
#include "frontends/headless/session.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using test_support::screen_shows;

TEST(CloseWindow, AsksTheQuitQuestionAndCancelKeepsRunning) {
    test_support::ProgramDir dir;
    headless::Session s;
    s.close_window();
    s.check([] { EXPECT_TRUE(screen_shows("Hiermit beenden Sie ZEP!")); });
    s.key("Esc").key(flow::SETTLE);
    s.check([] {
        EXPECT_FALSE(screen_shows("Hiermit beenden Sie ZEP!"));
        EXPECT_EQ(quit_requested, 0);
    });
    s.close_window();
    s.key("Enter");
    EXPECT_EQ(s.run(zep_main), 0);
    EXPECT_EQ(quit_requested, 1) << "confirmed: the program ends";
}

TEST(CloseWindow, InsideAPanelWaitsForTheMainScreen) {
    test_support::ProgramDir dir;
    headless::Session s;
    s.key("Alt+B");
    s.close_window();
    s.check([] { EXPECT_FALSE(screen_shows("Hiermit beenden Sie ZEP!")); });
    s.key("Esc");
    s.check([] { EXPECT_TRUE(screen_shows("Hiermit beenden Sie ZEP!")); });
    s.key("Enter");
    EXPECT_EQ(s.run(zep_main), 0);
}

// A run that ends while a window is open (the script used up inside a pull-down, a message box,
// a help bubble, a dialog) unwinds through the windows: in the sanitized build the leak check at
// the process's end finds nothing they held, without expanded memory too.
TEST(CloseWindow, ARunEndingInsideAnOpenWindowFreesItsStores) {
    const std::vector<std::vector<const char*>> scripts = {
        {"Alt+E"}, {"Alt+D"}, {"Alt+D", "Down", "Enter"}, {"Alt+O", "Enter"}};
    for (bool ems : {false, true})
        for (const auto& keys : scripts) {
            test_support::ProgramDir dir;
            headless::Options options;
            options.ems = ems;
            headless::Session s(options);
            for (const char* k : keys) s.key(k);
            EXPECT_EQ(s.run(zep_main), 0) << keys[0];
        }
}

}  // namespace
