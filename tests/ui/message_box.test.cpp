// The message box in flows through the headless harness: answers per button set and input, the
// screen and the drawing state put back, over the main screen and over an open dialog.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "ui/dialog.h"
#include "tests/ui/window_screen.h"
#include "ui/text.h"

namespace {

using headless::Session;

constexpr int COLUMN = 10, ROW = 12;
// 36 characters: wide enough for the three buttons of set 4.
const char* const TEXT = "Soll der Text ersetzt werden? (1/12)";

int frame_left() { return 8 * COLUMN; }
int frame_top() { return 16 * ROW - 6; }

// Left edges of the buttons relative to the frame, for the text above.
std::vector<int> button_lefts(int set) {
    const int c = ((int(std::strlen(TEXT)) + 6) / 2) * 8;
    switch (set) {
        case BUTTONS_OK: return {c - 43};
        case BUTTONS_YES_NO_CANCEL: return {c - 133, c - 43, c + 47};
        default: return {c - 96, c + 10};
    }
}

struct Input {
    std::string name;
    std::function<void(Session&, int set)> add;
};

Input key(const char* name) {
    return {name, [name](Session& s, int) { s.key(name); }};
}
Input typed(const char* text) {
    return {text, [text](Session& s, int) { s.type(text); }};
}
// A click on button i at relative (x, y) of its picture.
Input click(int button, int x = 43, int y = 11) {
    std::string name = "Click" + std::to_string(button);
    if (x != 43 || y != 11) name += "At" + std::to_string(x) + "x" + std::to_string(y);
    return {name, [=](Session& s, int set) {
                s.click(frame_left() + button_lefts(set)[std::size_t(button)] + x, frame_top() + 66 + y);
            }};
}

struct Case {
    int set;
    std::vector<Input> inputs;  // the last one must close the box
    int expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "set " << c.set << ":";
    for (const Input& in : c.inputs) *os << " " << in.name;
    *os << " -> " << c.expected;
}

class MessageBoxAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(MessageBoxAnswers, AnswerAndLeaveTheScreenAsItWas) {
    const Case& c = GetParam();
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    for (const Input& in : c.inputs) in.add(s, c.set);
    window_test::let_program_finish(s);
    int result = -99;
    std::vector<std::uint8_t> before, after;
    gfx::Viewport viewport{};
    gfx::TextWindow window{};
    std::int16_t colours[2] = {}, shown = 0, shown_before = -1;
    s.run([&] {
        window_test::start_screen();
        gfx::set_text_window(3, 5, 20, 70);
        text_colour = 9;
        background_colour = 14;
        before = window_test::pixels();
        shown_before = pointer_show_count;
        result = MessageBox(COLUMN, ROW, 3, c.set, "Ersetzen", TEXT);
        after = window_test::pixels();
        viewport = gfx::get_viewport();
        window = gfx::get_text_window();
        colours[0] = text_colour, colours[1] = background_colour, shown = pointer_show_count;
        return 0;
    });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(window_test::differences(before, after), 0);
    EXPECT_EQ(viewport.left + viewport.top, 0);
    EXPECT_EQ(viewport.right, 639);
    EXPECT_EQ(viewport.bottom, 479);
    EXPECT_EQ(window.first_row, 3);
    EXPECT_EQ(window.first_column, 5);
    EXPECT_EQ(window.last_row, 20);
    EXPECT_EQ(window.last_column, 70);
    EXPECT_EQ(colours[0], 9);
    EXPECT_EQ(colours[1], 14);
    EXPECT_EQ(shown, shown_before) << "the pointer is shown again";
}

INSTANTIATE_TEST_SUITE_P(
    EverySet, MessageBoxAnswers,
    ::testing::Values(
        Case{BUTTONS_OK, {key("Enter")}, 1}, Case{BUTTONS_OK, {key("F10")}, 1},
        Case{BUTTONS_OK, {key("Esc")}, 1}, Case{BUTTONS_OK, {typed("a"), key("F1"), click(0)}, 1},
        Case{BUTTONS_OK_CANCEL, {key("Enter")}, 1}, Case{BUTTONS_OK_CANCEL, {key("F10")}, 1},
        Case{BUTTONS_OK_CANCEL, {key("Esc")}, 0}, Case{BUTTONS_OK_CANCEL, {click(0)}, 1},
        Case{BUTTONS_OK_CANCEL, {click(1)}, 0},
        Case{BUTTONS_ACCEPT_CANCEL, {key("Enter")}, 1}, Case{BUTTONS_ACCEPT_CANCEL, {key("F10")}, 1},
        Case{BUTTONS_ACCEPT_CANCEL, {key("Esc")}, 0}, Case{BUTTONS_ACCEPT_CANCEL, {click(0)}, 1},
        Case{BUTTONS_ACCEPT_CANCEL, {click(1)}, 0},
        Case{BUTTONS_YES_NO, {key("Enter")}, 1}, Case{BUTTONS_YES_NO, {key("F10")}, 1},
        Case{BUTTONS_YES_NO, {key("Esc")}, 0}, Case{BUTTONS_YES_NO, {click(0)}, 1},
        Case{BUTTONS_YES_NO, {click(1)}, 0},
        Case{BUTTONS_YES_NO_CANCEL, {key("Enter")}, 1}, Case{BUTTONS_YES_NO_CANCEL, {key("F10")}, 1},
        Case{BUTTONS_YES_NO_CANCEL, {key("Esc")}, 2},
        // Esc answers with the last button; J and N answer "Ja" and "Nein" where the box has them.
        Case{BUTTONS_YES_NO, {typed("j")}, 1}, Case{BUTTONS_YES_NO, {typed("N")}, 0},
        Case{BUTTONS_YES_NO_CANCEL, {typed("J")}, 1}, Case{BUTTONS_YES_NO_CANCEL, {typed("n")}, 0},
        Case{BUTTONS_OK_CANCEL, {typed("j"), typed("n"), key("Enter")}, 1},
        Case{BUTTONS_OK, {typed("n"), key("Esc")}, 1},
        Case{BUTTONS_YES_NO_CANCEL, {click(0)}, 1}, Case{BUTTONS_YES_NO_CANCEL, {click(1)}, 0},
        Case{BUTTONS_YES_NO_CANCEL, {click(2)}, 2},
        // The hit rectangles end with the pictures: relative y 87 and x 85 still hit, y 88 and
        // x 86 do not, nor does the right button.
        Case{BUTTONS_OK_CANCEL, {click(1, 43, 22), key("Enter")}, 1},
        Case{BUTTONS_OK_CANCEL, {click(1, 86, 11), key("Enter")}, 1},
        Case{BUTTONS_OK_CANCEL, {click(1, 85, 21)}, 0}, Case{BUTTONS_OK_CANCEL, {click(1, 0, 0)}, 0},
        Case{BUTTONS_OK_CANCEL,
             {{"RightClick1", [](Session& s, int set) {
                   s.click(frame_left() + button_lefts(set)[1] + 20, frame_top() + 70, headless::Button::Right);
               }},
              key("Enter")},
             1},
        // Without buttons only Enter and F10 leave the box.
        Case{7, {key("Esc"), click(0), key("F10")}, 1}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = "Set" + std::to_string(param.param.set);
        for (const Input& in : param.param.inputs) name += "_" + in.name;
        return name + "_" + std::to_string(param.index);
    });

TEST(MessageBox, GeometryFollowsTheMessage) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    std::vector<std::uint8_t> before, open;
    std::vector<std::string> grid;
    s.check([&] {
        open = window_test::pixels();
        grid = s.text_grid();
    });
    s.key("Enter");
    window_test::let_program_finish(s);
    s.run([&] {
        window_test::start_screen();
        before = window_test::pixels();
        MessageBox(20, 10, 4, BUTTONS_OK, "Fehler", "Fehlende Kontonummer!"_cp);
        return 0;
    });
    ASSERT_FALSE(open.empty());
    auto px = [&](int x, int y) { return open[std::size_t(y) * 640 + std::size_t(x)]; };
    const int x = 160, y = 160;  // the box's origin; the frame reaches from (x, y - 6) to (x + 216, y + 96)
    EXPECT_EQ(px(x, y - 6), 8);
    EXPECT_EQ(px(x + 216, y + 96), 8);
    EXPECT_EQ(px(x + 217, y), before[std::size_t(y) * 640 + std::size_t(x + 217)]) << "27 columns wide";
    EXPECT_EQ(px(x, y + 97), before[std::size_t(y + 97) * 640 + std::size_t(x)]);
    EXPECT_EQ(px(x + 10, y + 40), 4) << "red inside";
    // The confirm button 61 pixels right of the frame's edge, its corners in the box's colour.
    EXPECT_EQ(px(x + 61, y + 60), 4);
    EXPECT_EQ(px(x + 62, y + 60), 0);
    EXPECT_EQ(px(x + 60, y + 61), 4);
    EXPECT_EQ(px(x + 146, y + 81), 4);
    // 10 blanks before the title in 27 columns; the frame covers the first and last cell.
    EXPECT_EQ(grid[10].substr(21, 25), "         Fehler          ");
    EXPECT_EQ(grid[12].substr(23, 21), "Fehlende Kontonummer!");
}

// Opened over a dialog, the box keeps the dialog's saved area intact and hands the dialog its
// client viewport back: closing the dialog afterwards restores the original screen exactly.
void over_an_open_dialog(bool ems) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Options options;
    options.ems = ems;
    Session s(options);
    s.key("Esc");
    window_test::let_program_finish(s);
    std::vector<std::uint8_t> before, in_dialog, after_box, after;
    gfx::Viewport viewport{};
    gfx::TextWindow window{};
    std::int16_t ems_flag = -1;
    int result = -99, line_pixel = -1;
    s.run([&] {
        window_test::start_screen();
        ems_flag = ems_in_use;
        before = window_test::pixels();
        background_colour = 3;
        text_colour = 15;
        open_dialog(19, 8, 40, "Laufwerk"_cp, 15);
        gfx::set_text_position(2, 2);
        draw_text("Laufwerk A:");
        show_pointer();
        in_dialog = window_test::pixels();
        result = MessageBox(15, 12, 4, BUTTONS_YES_NO, "Achtung!", "Diskette einlegen und OK wählen!"_cp);
        after_box = window_test::pixels();
        viewport = gfx::get_viewport();
        window = gfx::get_text_window();
        gfx::set_colour(2);
        gfx::line(0, 0, 10, 0);  // the dialog's further drawing lands in its client area
        line_pixel = screen::at(152, 128);
        close_dialog();
        after = window_test::pixels();
        return 0;
    });
    EXPECT_EQ(ems_flag, ems ? 1 : 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(window_test::differences(in_dialog, after_box), 0);
    EXPECT_EQ(viewport.left, 152);
    EXPECT_EQ(viewport.top, 128);
    EXPECT_EQ(viewport.right, 472);
    EXPECT_EQ(viewport.bottom, 368);
    EXPECT_EQ(window.first_row, 10);
    EXPECT_EQ(window.first_column, 22);
    EXPECT_EQ(window.last_row, 22);
    EXPECT_EQ(window.last_column, 58);
    EXPECT_EQ(line_pixel, 2);
    EXPECT_EQ(window_test::differences(before, after), 0);
}

// A box with a help text shows its bubble on F1 and on the right button and stays open; the
// bubble closes back onto the box, and the box then onto the screen as it was, also over a dialog.
TEST(MessageBox, HelpTextOverTheBoxThatStaysOpen) {
    test_support::ProgramDir dir({"Button.img"});
    const std::string help_line = "Nachfolge-Bankleitzahl ein,";
    for (bool over_dialog : {false, true}) {
        Session s;
        auto shows = [&](const std::string& text) {
            for (const std::string& row : s.text_grid())
                if (row.find(text) != std::string::npos) return true;
            return false;
        };
        bool bubble = false, after_f1 = true, after_right = false, box_open = false;
        s.key("F1").check([&] { bubble = shows(help_line); });
        s.key("Esc").check([&] {
            after_f1 = shows(help_line);
            box_open = shows("Nachfolge-Bankleitzahl 37060193");
        });
        s.click(300, 200, headless::Button::Right).check([&] { after_right = shows(help_line); });
        s.key("Esc").key("Enter");
        window_test::let_program_finish(s);
        std::vector<std::uint8_t> before, after;
        int result = -99;
        gfx::Viewport viewport{}, viewport_before{};
        s.run([&] {
            window_test::start_screen();
            if (over_dialog) {
                background_colour = 3;
                text_colour = 15;
                open_dialog(2, 2, 40, "Laufwerk"_cp, 5);
            }
            before = window_test::pixels();
            viewport_before = gfx::get_viewport();
            result = MessageBox(15, 11, 3, BUTTONS_YES_NO, "Bankleitzahl 10060198 aufgel\x94st",
                                "Nachfolge-Bankleitzahl 37060193 \x81" "bernehmen?", HELP_SUCCESSOR);
            after = window_test::pixels();
            viewport = gfx::get_viewport();
            if (over_dialog) close_dialog();
            return 0;
        });
        EXPECT_TRUE(bubble) << over_dialog;
        EXPECT_FALSE(after_f1) << over_dialog;
        EXPECT_TRUE(box_open) << over_dialog;
        EXPECT_TRUE(after_right) << over_dialog;
        EXPECT_EQ(result, 1) << over_dialog;
        EXPECT_EQ(window_test::differences(before, after), 0) << over_dialog;
        EXPECT_EQ(std::tie(viewport.left, viewport.top, viewport.right, viewport.bottom),
                  std::tie(viewport_before.left, viewport_before.top, viewport_before.right, viewport_before.bottom))
            << "the viewport as before: the dialog's client area or the screen";
    }
}

TEST(MessageBox, OverAnOpenDialogWithExpandedMemory) { over_an_open_dialog(true); }
TEST(MessageBox, OverAnOpenDialogWithoutExpandedMemory) { over_an_open_dialog(false); }

}  // namespace

namespace {

// A box a unit test did not expect waits on the null host for a key that never comes: the test
// ends within seconds, told what the box says.
TEST(UnexpectedBox, EndsTheTestWithItsTitleAndText) {
    test_support::ProgramDir dir({"Button.img"});
    test_support::NullHost host;
    gfx::init_graph();
    load_button_images();
    const auto start = std::chrono::steady_clock::now();
    std::string what;
    try {
        MessageBox(COLUMN, ROW, 4, BUTTONS_OK, "Fehler", "Datei kann nicht erstellt werden!");
    } catch (const test_support::NullHost::Stuck& stuck) {
        what = stuck.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(what.find("waits for input"), std::string::npos) << what;
    EXPECT_NE(what.find("Fehler"), std::string::npos) << what;
    EXPECT_NE(what.find("Datei kann nicht erstellt werden!"), std::string::npos) << what;
}

}  // namespace
