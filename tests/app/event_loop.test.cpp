// The main loop's rules: each key goes down the handler chain until one takes it, a held button
// below the menu bar is one click, inside the menu bar it is offered on every turn.
#include "app/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zep_main.h"
#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "platform/graphics/graphics.h"
#include "tests/support/program_dir.h"
#include "ui/input.h"

namespace {

struct Offer {
    char handler;
    int key, extended;
    bool operator==(const Offer&) const = default;
};
std::vector<Offer> offers;

// The form takes 'f', the menu bar 'm' and nothing else, the button bar everything; 'q' quits.
int form(int key, int extended) {
    offers.push_back({'f', key, key == 0 ? extended : 0});
    return key == 'f';
}
int menu(int key, int extended) {
    offers.push_back({'m', key, key == 0 ? extended : 0});
    return key == 'm';
}
int bar(int key, int extended) {
    offers.push_back({'b', key, key == 0 ? extended : 0});
    if (key == 'q') quit_requested = 1;
    return 1;
}

int count(int key) {
    int n = 0;
    for (const Offer& o : offers) n += o.handler == 'f' && o.key == key;
    return n;
}

TEST(EventLoop, KeysGoDownTheHandlerChainUntilOneTakesThem) {
    offers.clear();
    test_support::ProgramDir dir(test_support::EMPTY);
    headless::Session s;
    s.type("fm").key("F10").type("q");
    const int status = s.run([] {
        gfx::init_graph();
        mouse_init();
        set_event_handlers(form, menu, bar);
        run_event_loop();
        return 7;  // the loop ended by itself
    });
    EXPECT_EQ(status, 7);
    const std::vector<Offer> want = {{'f', 'f', 0}, {'f', 'm', 0}, {'m', 'm', 0},  {'f', 0, 0x44},
                                     {'m', 0, 0x44}, {'b', 0, 0x44}, {'f', 'q', 0}, {'m', 'q', 0},
                                     {'b', 'q', 0}};
    EXPECT_EQ(offers, want);
}

TEST(EventLoop, AHeldButtonIsOneClickBelowTheMenuBarAndFollowedInsideIt) {
    const struct {
        int y;
        bool once;
    } cases[] = {{33, true}, {300, true}, {32, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        offers.clear();
        quit_requested = 0;
        test_support::ProgramDir dir(test_support::EMPTY);
        headless::Session s;
        s.click(200, c.y).type("q");  // the click holds its button for 100 ms
        EXPECT_EQ(s.run([] {
            gfx::init_graph();
            mouse_init();
            set_event_handlers(form, menu, bar);
            run_event_loop();
            return 7;
        }), 7);
        if (c.once) EXPECT_EQ(count(-1), 1);
        else EXPECT_GT(count(-1), 10) << "the menu bar follows the held button";
        EXPECT_EQ(count('q'), 1);
    }
}

}  // namespace

namespace {

// A panel opened by key and closed by a click on an item: the press that chose the item does not
// go on to the form field under it.
TEST(EventLoop, AClickThatEndsAKeyCommandStaysWithTheCommand) {
    test_support::ProgramDir dir;
    headless::Session s;
    s.key("Alt+B");
    s.click(100, 180);  // "Ersetzen", over the account field
    s.key("F5");
    int field = -1;
    s.check([&] { field = form_editor.current_field; });
    EXPECT_EQ(s.run(zep_main), 0);
    EXPECT_EQ(field, 0) << "the cursor stays in the first field";
}

}  // namespace
