// The headless session's turn-taking: steps wait until the program asks for input with nothing
// left to read, clicks hold their button in virtual time, and the used-up script ends the run.
#include <gtest/gtest.h>

#include <chrono>

#include "frontends/headless/session.h"
#include "platform/bios/wait.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "tests/frontends/recorder.h"

namespace {

using frontend_test::Recorder;
using headless::Button;
using headless::Options;
using headless::Session;

// The Recorder stands in for the program. Its own return value does not matter here: the 0 comes
// from the session, which ends the run once the four steps are used up and the program asks for
// more.
TEST(HeadlessSession, UsedUpScriptEndsTheRunWithStatusZeroAfterEveryKey) {
    Session s;
    s.key("F10").key("Alt+Z").type("aÄß").key("Enter");
    Recorder rec;
    EXPECT_EQ(s.run([&] { return rec(); }), 0);
    EXPECT_EQ(s.steps_left(), 0u);
    std::vector<std::pair<int, int>> got;
    for (const auto& k : rec.keys()) got.emplace_back(k.character, k.scan);
    // Each pair is character, then scan code. F10 and Alt+Z carry character 0, so only the scan
    // code tells them apart. Ä and ß arrive as their CP437 bytes 0x8E and 0xE1, not as the UTF-8
    // of the source.
    std::vector<std::pair<int, int>> want = {
        {0, 0x44}, {0, 0x2C}, {'a', 0x1E}, {0x8E, 0x28}, {0xE1, 0x0C}, {13, 0x1C}};
    EXPECT_EQ(got, want);
}

TEST(HeadlessSession, ProgramsThatEndThemselvesGiveTheirOwnStatus) {
    {
        Session s;
        s.key("Enter");
        // The status keeps only the low byte, so -1 (0xFF) becomes 255. The program returns
        // without asking for input, which leaves the Enter step unused.
        EXPECT_EQ(s.run([] { return -1; }), 255);
        EXPECT_EQ(s.steps_left(), 1u);
    }
    {
        Session s;
        // The lambda has no return statement, so it relies on exit_program never coming back to
        // it.
        EXPECT_EQ(s.run([]() -> int { dos::exit_program(3); }), 3);
    }
    {
        Session s;  // exit_program from inside a poll-driven loop, after a key
        s.key("Esc").key("Enter");
        // The low byte of a keystroke is its character, and 27 is Esc. The program leaves on the
        // first key, so the Enter behind it is still counted in steps_left.
        int status = s.run([]() -> int {
            for (;;)
                if (bios::key_ready() && (bios::read_keystroke() & 0xFF) == 27) dos::exit_program(-1);
        });
        EXPECT_EQ(status, 255);
        EXPECT_EQ(s.steps_left(), 1u);
    }
}

TEST(HeadlessSession, StepsWaitWhileAClickHoldsItsButton) {
    Session s;
    s.click(100, 50).key("Enter").click(7, 8, Button::Right);
    Recorder rec;
    ASSERT_EQ(s.run([&] { return rec(); }), 0);

    std::uint64_t down = 0, up = 0, key = 0, right_down = 0;
    // Entries with a negative character are looks at the mouse, the others are keystrokes. A time
    // of 0 means "not seen yet".
    for (const auto& e : rec.seen) {
        if (e.character < 0 && e.buttons == 1 && !down) {
            down = e.at_us;
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 50);
        }
        // Needs down first, because looks before the click show no button either. Only the first
        // release counts; later looks without a button would push the time back.
        if (e.character < 0 && e.buttons == 0 && down && !up) up = e.at_us;
        if (e.character == 13) key = e.at_us;
        if (e.character < 0 && e.buttons == 2) right_down = e.at_us;
    }
    ASSERT_NE(down, 0u);
    EXPECT_GE(up - down, 100'000u) << "the click held its button for 100 ms of virtual time";
    // The upper bound also catches a release that was never seen: with up still 0 the unsigned
    // difference wraps to a huge number, which passes the check above but fails this one.
    EXPECT_LT(up - down, 110'000u);
    EXPECT_GT(key, up) << "the key came only after the click was over";
    EXPECT_GT(right_down, key);
}

TEST(HeadlessSession, PressKeepsHoldingUntilRelease) {
    Session s;
    s.press(10, 10).move(20, 30).release();
    Recorder rec;
    ASSERT_EQ(s.run([&] { return rec(); }), 0);
    std::vector<std::tuple<int, int, int>> states;
    // The release gives no position of its own, so the last state keeps 20, 30 from the move.
    for (const auto& e : rec.seen) states.emplace_back(e.buttons, e.x, e.y);
    // The first look at the mouse comes before the program first waits for a key.
    std::vector<std::tuple<int, int, int>> want = {{0, 320, 240}, {1, 10, 10}, {1, 20, 30}, {0, 20, 30}};
    EXPECT_EQ(states, want);
}

TEST(HeadlessSession, ChecksSeeTheProgramWaitingAfterTheInputBefore) {
    Session s;
    int handled = 0;
    std::vector<int> at_check;
    s.key("Enter").check([&] { at_check.push_back(handled); });
    s.key("Enter").key("Enter").check([&] { at_check.push_back(handled); });
    s.check([&] { at_check.push_back(handled); });
    s.run([&]() -> int {
        // The loop has no exit: the session ends the run from inside a poll when the script is
        // used up.
        for (;;) {
            if (bios::key_ready()) {
                bios::read_keystroke();
                // Handling a key may poll again (a message box opening); the next step still
                // waits for the program to find nothing new.
                std::int16_t b, x, y;
                mouse::get_state(b, x, y);
                // Counted only after the extra mouse poll. A check that ran inside that poll would
                // record one key too few, 0 instead of 1 at the first check.
                ++handled;
            }
        }
    });
    // One Enter handled, then two more make 3; the last check follows with no input between, so it
    // sees 3 again.
    EXPECT_EQ(at_check, (std::vector<int>{1, 3, 3}));
}

TEST(HeadlessSession, AWaitForReleaseDoesNotTakeTheNextStep) {
    Session s;
    std::vector<int> buttons_at_check;
    s.click(5, 5).check([&] {
        std::int16_t b, x, y;
        mouse::get_state(b, x, y);
        buttons_at_check.push_back(b);
    });
    int releases_seen = 0;
    s.run([&]() -> int {
        for (;;) {
            std::int16_t b = 0, x, y;
            if (bios::key_ready()) bios::read_keystroke();
            mouse::get_state(b, x, y);
            if (b) {
                // Polls nothing but the mouse until the button is up. If the check step were taken
                // in here while the click still held its button, it would record 1. Without this
                // loop each turn with the button down would count as another click.
                do mouse::get_state(b, x, y);  // one press is one click
                while (b);
                ++releases_seen;
            }
        }
    });
    EXPECT_EQ(releases_seen, 1);
    EXPECT_EQ(buttons_at_check, std::vector<int>{0}) << "the check runs once the program is back at its keyboard";
}

TEST(HeadlessSession, StepsGoOnWhileAPressedButtonWaitsForItsRelease) {
    // The main loop's wait for the release after a press in the form: the key typed while the
    // button is held waits in the buffer and is read after the release.
    Session s;
    s.press(300, 300).key("Tab").key("Enter").release();
    std::vector<int> keys_after_release;
    bool released = false;
    int status = s.run([&]() -> int {
        for (;;) {
            // Testing released first means the keyboard is not even polled before the release, so
            // Tab, Enter and the release itself must all be handed out to a program that only
            // looks at the mouse.
            if (released && bios::key_ready()) keys_after_release.push_back(bios::read_keystroke() & 0xFF);
            std::int16_t b = 0, x, y;
            mouse::get_state(b, x, y);
            if (b) {
                do mouse::get_state(b, x, y);
                while (b);
                released = true;
            }
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(keys_after_release, (std::vector<int>{9, 13}));
    EXPECT_TRUE(s.step_errors().empty());
}

TEST(HeadlessSession, ARunThatTakesNoInputEndsWithAnError) {
    Session s;
    s.key("Enter").key("Esc");
    int status = s.run([]() -> int {
        for (;;) {  // watches the mouse only: the key given to it is never read
            std::int16_t b, x, y;
            mouse::get_state(b, x, y);
        }
    });
    // The session must break the endless loop itself, with a status of its own and one recorded
    // error.
    EXPECT_EQ(status, headless::STALLED_STATUS);
    ASSERT_EQ(s.step_errors().size(), 1u);
    EXPECT_NE(s.step_errors()[0].find("stuck"), std::string::npos) << s.step_errors()[0];
    // Enter counts as used although the program never read it; only Esc is left.
    EXPECT_EQ(s.steps_left(), 1u);
}

TEST(HeadlessSession, VirtualTimeNeverSleeps) {
    Session s;
    s.key("Enter");
    auto start = std::chrono::steady_clock::now();
    std::uint64_t before = 0, after = 0;
    s.run([&]() -> int {
        // Both readings come from the host's clock while the program runs, so the difference is
        // virtual time, exactly the minute asked for. The steady_clock limit below measures real
        // time.
        before = platform::host().now_us();
        bios::wait_us(60'000'000);  // a minute
        after = platform::host().now_us();
        for (;;)
            if (bios::key_ready()) bios::read_keystroke();
    });
    EXPECT_EQ(after - before, 60'000'000u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GE(s.virtual_time_us(), after);
}

TEST(HeadlessSession, OptionsConfigureTheMachine) {
    Options o;
    o.today = platform::Date{10, 10, 2000};
    o.mouse = false;
    o.graphics = false;
    // A DOS paragraph is 16 bytes, so 64 make a kilobyte: 6400 paragraphs are 100 KB.
    o.free_paragraphs = 100 * 64;
    Session s(o);
    s.click(5, 5);
    platform::Date d{};
    bool graphics = true;
    std::uint16_t paragraphs = 0;
    Recorder rec;
    s.run([&] {
        d = dos::get_date();
        graphics = gfx::init_graph();
        paragraphs = dos::largest_free_paragraphs();
        // Printed as CP437 bytes; stdout_text gives the text back as UTF-8, which is why the
        // expected string below has no _cp.
        dos::print("Zur Ausführung\n"_cp);
        return rec();
    });
    EXPECT_EQ(d.day, 10);
    EXPECT_EQ(d.month, 10);
    EXPECT_EQ(d.year, 2000);
    EXPECT_FALSE(graphics);
    EXPECT_EQ(paragraphs, 100 * 64);
    EXPECT_EQ(s.stdout_text(), "Zur Ausführung\n");
    for (const auto& e : rec.seen) EXPECT_EQ(e.buttons, 0) << "no driver, no buttons";
}

}  // namespace
