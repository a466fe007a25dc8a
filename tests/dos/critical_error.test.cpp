/*
 * Tests the question that takes over the menu bar when drive A: cannot be reached, played through
 * a headless session. Each test first queues keys, clicks or checks and only then hands run() the
 * code that meets the missing drive, so queued checks execute while the question is waiting. A
 * counter wrapped around the real handler tells a retry that failed again from input that was
 * ignored. run() returns 255 when the answer ends the program.
 */
#include "dos/critical_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ems/ems_buffer.h"
#include "frontends/headless/session.h"
#include "output/dtaus_writer.h"
#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/platform_test_seam.h"
#include "settings/settings.h"
#include "tests/output/block_fixture.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/text.h"

namespace {

using headless::Session;
using test_support::cell_colours;

// Four trailing blanks bring the question to 45 characters, enough to cover Ende, which stands at
// 41 to 44 of the titles below.
const std::string QUESTION = "Ein-/Ausgabefehler:  Wiederholen  Beenden    ";
const std::string TITLES = "Datei  Bearbeiten  Stammdaten  Optionen  Ende ";

int questions = 0;
int counting_handler(int device_error, int error_code, void* device_header) {
    ++questions;
    return critical_error_handler(device_error, error_code, device_header);
}

// The main screen's bar, the handler installed, and drive A: missing.
void start_screen() {
    gfx::init_graph();
    mouse_init();
    draw_menu_bar();
    install_critical_error_handler();
    // Set last so that the counter is the handler called; it passes each call on to the real one.
    dos::set_critical_error_handler(counting_handler);
}

class CriticalError : public ::testing::Test {
protected:
    CriticalError() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_PRINTER");
        // Globals outlive a test, so both the counter and the settings start afresh here.
        questions = 0;
        settings = Settings{};
    }
    test_support::ProgramDir dir{test_support::EMPTY};
};

// x is ignored, a lower-case w retries; the drive that appears after the first question is then
// written, and the bar and the colours are as they were.
TEST_F(CriticalError, RetryWritesTheFileOnceTheDriveIsThere) {
    output_test::set_block({{KIND_CREDIT, "A", "B", "1", "1", "1,00"}});
    Session s;
    s.check([&] {
        EXPECT_EQ(s.text_row(1).substr(2, 45), QUESTION);
        EXPECT_EQ(cell_colours(s, 2, 1), (std::set<int>{7, 0})) << "E of Ein-";
        // Columns count from 0: the question starts at 2 and its W is 21 characters in, hence 23;
        // the B, 34 in, is at 36.
        EXPECT_EQ(cell_colours(s, 23, 1), (std::set<int>{7, 4})) << "red W";
        EXPECT_EQ(cell_colours(s, 24, 1), (std::set<int>{7, 0}));
        EXPECT_EQ(cell_colours(s, 36, 1), (std::set<int>{7, 4})) << "red B";
    });
    s.type("x");
    test_support::settle(s).check([&] {
        EXPECT_EQ(questions, 1) << "x is ignored";
        EXPECT_EQ(s.text_row(1).substr(2, 45), QUESTION);
    });
    s.type("w");
    test_support::settle(s).check([&] {
        EXPECT_EQ(questions, 2) << "retried, and the drive is still missing";
        // Made while the second question is still up, so the next w finds the drive and no third
        // question comes.
        std::filesystem::create_directory(dir.file("A"));
    });
    s.type("w");
    std::int16_t colours[4] = {};
    test_support::settle(s).run([&] {
        start_screen();
        // Four values that differ from each other, so a colour restored from the wrong variable
        // shows.
        text_colour = 9;
        background_colour = 3;
        hot_colour = 5;
        label_colour = 0;  // as the main screen keeps it: the question's letters are black
        write_dtaus_file();
        colours[0] = text_colour;
        colours[1] = background_colour;
        colours[2] = hot_colour;
        colours[3] = label_colour;
        return 0;
    });
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(dir.read("A/dtaus1.txt").size(), 128u + 384 + 128);
    EXPECT_EQ(s.text_row(1).substr(2, 46), TITLES);
    EXPECT_EQ(cell_colours(s, 9, 1), (std::set<int>{7, 4})) << "B of Bearbeiten";
    EXPECT_EQ(colours[0], 9);
    EXPECT_EQ(colours[1], 3);
    EXPECT_EQ(colours[2], 5);
    EXPECT_EQ(colours[3], 0) << "label colour back from the answer's 15";
}

TEST_F(CriticalError, ClicksOnTheAnswers) {
    enum Answer { RETRY, END, IGNORED };
    // The last eight points probe the edges: Wiederholen takes x 175 to 279, Beenden 280 to 351,
    // both y 15 to 31, and one pixel further out is no answer.
    struct Case {
        int x, y;
        Answer answer;
    } cases[] = {{200, 20, RETRY},  {300, 20, END},     {360, 20, IGNORED}, {200, 40, IGNORED},
                 {175, 15, RETRY},  {279, 31, RETRY},   {280, 31, END},     {351, 15, END},
                 {174, 20, IGNORED}, {352, 20, IGNORED}, {300, 14, IGNORED}, {300, 32, IGNORED}};
    for (const Case& c : cases) {
        questions = 0;
        Session s;
        s.click(c.x, c.y);
        // Stays -1 when the click itself ends the program, as the check is then not reached.
        int questions_after_click = -1;
        test_support::settle(s).check([&] { questions_after_click = questions; });
        s.key("Esc").type("B");  // Esc is no answer either; B ends every case
        int status = test_support::settle(s).run([&] {
            start_screen();
            dos::check_drive(dos::Drive::A, true);
            return 0;
        });
        EXPECT_EQ(status, 255) << c.x << "," << c.y;
        EXPECT_EQ(questions_after_click, c.answer == RETRY ? 2 : c.answer == IGNORED ? 1 : -1)
            << c.x << "," << c.y;
    }
}

// "Beenden": text mode and the expanded memory given back before the program ends.
TEST_F(CriticalError, EndLeavesGraphicsAndGivesBackExpandedMemory) {
    Session s;
    s.type("b");
    int pages_in_use = -1;
    int status = test_support::settle(s).run([&] {
        start_screen();
        EXPECT_EQ(ems_setup(), 1);
        // Counted while the pages are held; without it the 64 free pages at the end could also
        // mean that none were taken.
        pages_in_use = 64 - ems::free_pages();
        dos::check_drive(dos::Drive::A, true);
        ADD_FAILURE() << "the program goes on after Beenden";
        return 0;
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(pages_in_use, EMS_PAGES);
    EXPECT_EQ(ems::free_pages(), 64);
    EXPECT_EQ(ems_in_use, 0);
    EXPECT_FALSE(screen::get().graphics_mode);
}

}  // namespace
