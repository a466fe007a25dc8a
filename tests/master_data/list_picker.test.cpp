// The scrolling selection list on its own: keys that move the pointer, the ends of the list,
// the scroll bar, choices by click, and the screen it leaves behind.
#include "master_data/list_picker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "platform/host.h"
#include "platform/mouse/mouse.h"
#include "tests/support/program_dir.h"
#include "tests/ui/window_screen.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

using headless::Session;

// Entries count from 0 and their texts from 1: entry 10 reads "Eintrag 11". The expected row texts
// below rely on this shift.
void numbered_row(int entry, char* text, void*) { std::snprintf(text, LIST_TEXT_SIZE, "Eintrag %d", entry + 1); }

// Pixel positions of a list, in screen pixels.
struct Spot {
    // Only a reference, so the layout has to outlive the Spot; the tests pass the program's own
    // layouts.
    const ListLayout& l;
    int x0() const { return 8 * l.column; }
    int y0() const { return 16 * l.row; }
    // The middle between the row's first pixel, 16, and its last, (width - 2) * 8 - 1, rounded
    // down. A list 40 columns wide gives (16 + 303) / 2 = 159. The keys put the pointer on exactly
    // this column.
    int row_x() const { return x0() + (16 + (list_width(l) - 2) * 8 - 1) / 2; }
    // The top pixel of row r: the first row begins two text rows below the list's top, and row 9
    // is 144 pixels further down.
    int row_y(int r) const { return y0() + 32 + 16 * r; }
    int bar_x() const { return x0() + list_width(l) * 8 - 9; }
    int bar_top() const { return y0() + 31; }
    // With ten visible rows this is 192 pixels below the list's top. The arrows are clicked 4
    // pixels inside the two ends of the bar, the track 20 pixels inside.
    int bar_bottom() const { return y0() + 32 + 16 * l.visible_rows; }
    int cancel_x() const { return x0() + list_cancel_x(l) + 40; }
    int cancel_y() const { return y0() + list_cancel_y(l) + 10; }
};

struct Pointer {
    int x, y;
    bool operator==(const Pointer&) const = default;
};
// With a mouse the driver knows the position; without one the program keeps its own pointer in two
// variables.
Pointer pointer() {
    if (mouse_present) {
        int x, y;
        mouse::pointer_position(x, y);
        return {x, y};
    }
    return {virtual_pointer_x, virtual_pointer_y};
}

// A program that shows one list over the busy test screen, with the pointer off the list.
struct ListProgram {
    ListPicker list;
    // -2 means that the list has not ended yet. run_list_picker gives -1 for a cancelled list and
    // otherwise the chosen entry, so the three cases cannot be confused.
    int result = -2;
    std::vector<std::uint8_t> before, after;

    explicit ListProgram(const ListLayout& layout, int count)
        : list{layout, "Auswahl", count, numbered_row} {}

    int operator()() {
        window_test::start_screen();
        // Comes before the first picture is taken and before the list opens, so that no row lies
        // under the pointer and the list starts without a highlight.
        set_pointer_position(0, 0);
        before = window_test::pixels();
        result = run_list_picker(list);
        after = window_test::pixels();
        return 0;
    }
};

// The colour behind the text of row r: 0 when highlighted, 3 when not.
int row_ground(Session& s, const ListLayout& l, int r) { return s.pixel(8 * l.column + 18, 16 * l.row + 32 + 16 * r + 1); }

// The row is converted from UTF-8 first, because the border characters take several bytes there
// and substr would count bytes instead of columns.
std::string row_text(const ListLayout& l, int r) {
    return cp437::from_utf8(headless::read_text_row(l.row + 2 + r)).substr(std::size_t(l.column + 2), 20);
}

// Eleven entries in ten rows leave two possible positions, top 0 and top 1, so each end of the
// list is one step away. Row r shows entry top + r throughout.
TEST(ListPicker, ElevenEntriesPageByOneAndTheEndsChangeNothing) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    ListProgram program(LIST_FORM_PAYEES, 11);
    const ListPicker& p = program.list;
    const Spot at{LIST_FORM_PAYEES};
    std::vector<std::uint8_t> frame;
    Pointer where{};
    // Has to be called inside a check: the keys are only recorded here, and the screen they lead
    // to exists when s.run plays them.
    auto remember = [&] {
        frame = s.frame();
        where = pointer();
    };
    // Compares the whole screen and the pointer, so a key at the end of the list may not even move
    // the pointer within its row.
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(s.frame(), frame) << what;
        EXPECT_EQ(pointer(), where) << what;
    };

    s.check([&] {
        EXPECT_EQ(p.rows, 10);
        EXPECT_EQ(p.top, 0);
        EXPECT_EQ(p.highlight, -1);
    });
    // The row is counted on the screen: the highlight is at row 9, which is entry 9 while top is
    // 0.
    s.key("Up").check([&] {
        EXPECT_EQ(p.highlight, 9) << "Up without a highlight goes to the last shown row";
        EXPECT_EQ(pointer(), (Pointer{at.row_x(), at.row_y(9) + 8}));
        EXPECT_EQ(row_ground(s, p.layout, 9), 0);
        EXPECT_EQ(row_ground(s, p.layout, 8), 3);
        remember();
    });
    s.key("PgUp").check([&] { unchanged("PgUp with top 0"); });
    // A full page would lead to top 10, but the last possible top is 11 - 10 = 1. The highlight
    // stays at row 9 and so moves from entry 9 to entry 10.
    s.key("PgDn").check([&] {
        EXPECT_EQ(p.top, 1) << "the last page is full";
        EXPECT_EQ(p.highlight, 9);
        EXPECT_EQ(row_text(p.layout, 9), " Eintrag 11         ");
        EXPECT_EQ(row_ground(s, p.layout, 9), 0);
        remember();
    });
    s.key("PgDn").check([&] { unchanged("PgDn on the last page"); });
    s.key("Down").check([&] { unchanged("Down on the last entry"); });
    s.key("PgUp").check([&] {
        EXPECT_EQ(p.top, 0);
        EXPECT_EQ(row_text(p.layout, 0), " Eintrag 1          ");
    });
    // Nine steps from row 9 to row 0; none of them scrolls.
    for (int i = 0; i < 9; ++i) s.key("Up");
    s.check([&] {
        EXPECT_EQ(p.highlight, 0);
        EXPECT_EQ(pointer(), (Pointer{at.row_x(), at.row_y(0) + 8}));
        remember();
    });
    s.key("Up").check([&] { unchanged("Up on entry 0"); });
    s.key("Down").check([&] {
        EXPECT_EQ(p.highlight, 1);
        EXPECT_EQ(pointer(), (Pointer{at.row_x(), at.row_y(1) + 5})) << "a row down lands 5 pixels below its top";
    });
    // These eight lead from row 1 to row 9. Only the Down after them finds no row below and
    // scrolls.
    for (int i = 0; i < 8; ++i) s.key("Down");
    s.key("Down").check([&] {
        EXPECT_EQ(p.top, 1) << "Down on the last shown row scrolls";
        EXPECT_EQ(p.highlight, 9);
        // Top is 1, so row 8 shows entry 9, whose text is "Eintrag 10".
        EXPECT_EQ(row_text(p.layout, 8), " Eintrag 10         ");
        EXPECT_EQ(row_ground(s, p.layout, 8), 3) << "the row that scrolled up is drawn plainly";
        EXPECT_EQ(row_ground(s, p.layout, 9), 0);
        EXPECT_EQ(pointer(), (Pointer{at.row_x(), at.row_y(9) + 8}));
    });
    // Back to row 0 with top still 1, so that the next Up has to scroll.
    for (int i = 0; i < 9; ++i) s.key("Up");
    s.key("Up").check([&] {
        EXPECT_EQ(p.top, 0) << "Up on the first shown row scrolls back";
        EXPECT_EQ(p.highlight, 0);
        EXPECT_EQ(row_text(p.layout, 0), " Eintrag 1          ");
        EXPECT_EQ(row_text(p.layout, 1), " Eintrag 2          ");
    });
    s.key("Enter");
    EXPECT_EQ(s.run(std::ref(program)), 0);
    // Top 0 and row 0 give entry 0.
    EXPECT_EQ(program.result, 0);
    EXPECT_EQ(window_test::differences(program.before, program.after), 0);
}

TEST(ListPicker, ClicksOffTheRowsDoNotChooseAndAPressChoosesWhileHeld) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    ListProgram program(LIST_TEXT_KEYS, 2);  // four rows, two of them used
    const Spot at{LIST_TEXT_KEYS};
    const ListPicker& p = program.list;
    // Both entries are visible, so the scroll bar has nothing to scroll and top must stay 0 as
    // well.
    const int not_chosen_clicks[][2] = {
        {at.bar_x(), at.bar_top() + 4},          // up arrow
        {at.bar_x(), at.bar_bottom() - 4},       // down arrow
        {at.bar_x(), at.bar_top() + 20},         // upper track
        {at.bar_x(), at.bar_bottom() - 20},      // lower track
        {at.row_x(), at.row_y(3) + 8},           // the empty part of the list box
        {at.x0() + 15, at.row_y(0) + 8},         // the list box's outline
    };
    for (const auto& c : not_chosen_clicks) {
        // The check runs after this loop has ended, hence its own copy of the coordinates.
        s.click(c[0], c[1]).check([&, c] {
            EXPECT_EQ(program.result, -2) << "a click at " << c[0] << "," << c[1] << " ended the list";
            EXPECT_EQ(p.top, 0);
            EXPECT_EQ(p.highlight, -1);
        });
    }
    s.move(at.row_x(), at.row_y(1) + 3).check([&] {
        EXPECT_EQ(p.highlight, 1);
        EXPECT_EQ(row_ground(s, p.layout, 1), 0);
    });
    // Row 2 is drawn but holds no entry, so it counts as outside and the highlight goes out.
    s.move(at.row_x(), at.row_y(2) + 3).check([&] {
        EXPECT_EQ(p.highlight, -1) << "the pointer left the rows";
        EXPECT_EQ(row_ground(s, p.layout, 1), 3);
    });
    // The button is never released: the list has ended with the choice all the same.
    s.press(at.row_x(), at.row_y(1) + 3);
    EXPECT_EQ(s.run(std::ref(program)), 0);
    EXPECT_EQ(program.result, 1);
}

// The layout shows 8 rows, so with 30 entries top can go up to 22. An arrow moves by one line, the
// track by 8.
TEST(ListPicker, ScrollBarScrollsLineByLineAndPagesByTheTrack) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    ListProgram program(LIST_OVERVIEW, 30);
    const Spot at{LIST_OVERVIEW};
    const ListPicker& p = program.list;
    std::uint64_t t0 = 0;
    s.click(at.bar_x(), at.bar_top() + 4).check([&] { EXPECT_EQ(p.top, 0) << "nothing above"; });
    // Pressed and not released, so that the next step can observe the repeated scrolling.
    s.press(at.bar_x(), at.bar_bottom() - 4).check([&] {
        EXPECT_EQ(p.top, 1);
        t0 = s.virtual_time_us();
    });
    // Each further turn with the button held scrolls one more line after the BIOS wait.
    s.move(at.bar_x(), at.bar_bottom() - 5).check([&] {
        EXPECT_EQ(p.top, 2);
        // The lower limit proves that the wait took place. The upper one leaves 5 ms for drawing
        // and rules out a second wait, which would bring the time to at least 65536.
        EXPECT_GE(s.virtual_time_us() - t0, 32768u);
        EXPECT_LT(s.virtual_time_us() - t0, 32768u + 5000u);
        EXPECT_EQ(row_text(p.layout, 7), " Eintrag 10         ");
    });
    s.release();
    // From top 2 a page leads to 10, the next to 18; a third would reach 26 and is held at 22.
    s.click(at.bar_x(), at.bar_bottom() - 20).check([&] { EXPECT_EQ(p.top, 10) << "the lower track pages"; });
    s.click(at.bar_x(), at.bar_bottom() - 20).check([&] { EXPECT_EQ(p.top, 18); });
    s.click(at.bar_x(), at.bar_bottom() - 20).check([&] { EXPECT_EQ(p.top, 22) << "at most n - rows"; });
    s.click(at.bar_x(), at.bar_bottom() - 4).check([&] {
        EXPECT_EQ(p.top, 22) << "nothing below";
        EXPECT_EQ(row_text(p.layout, 7), " Eintrag 30         ");
    });
    // 22 - 8 = 14, a full page back, as the limit is not reached here.
    s.click(at.bar_x(), at.bar_top() + 20).check([&] { EXPECT_EQ(p.top, 14) << "the upper track pages"; });
    // A click holds the button for a while, which scrolls several lines; a press, one turn.
    s.press(at.bar_x(), at.bar_top() + 4).release().check([&] { EXPECT_EQ(p.top, 13); });
    s.click(at.cancel_x(), at.cancel_y());
    window_test::let_program_finish(s);
    EXPECT_EQ(s.run(std::ref(program)), 0);
    EXPECT_EQ(program.result, -1);
    EXPECT_EQ(window_test::differences(program.before, program.after), 0);
}

// Without a mouse driver the keys move the program's own pointer: every entry of 40 can be
// reached and chosen.
TEST(ListPicker, KeyboardAloneReachesEveryEntryWithoutAMouse) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Options options;
    options.mouse = false;
    Session s(options);
    constexpr int N = 40;
    int results[N];
    // A list that never ran would keep -2 and fail the comparison at the end.
    std::fill(std::begin(results), std::end(results), -2);
    for (int k = 0; k < N; ++k) {
        // The first Down highlights entry 0, so entry k takes k + 1 presses. For entry 39 ten of
        // the 40 go through the visible rows and the other 30 scroll.
        for (int i = 0; i <= k; ++i) s.key("Down");
        s.key("Enter");
    }
    EXPECT_EQ(s.run([&] {
        window_test::start_screen();
        for (int k = 0; k < N; ++k) {
            // The last list has moved the program's pointer. Put back in the corner, it touches no
            // row, and the counting of the presses starts afresh.
            set_pointer_position(0, 0);
            ListPicker list{LIST_FORM_PAYEES, "Auswahl", N, numbered_row};
            results[k] = run_list_picker(list);
        }
        return 0;
    }), 0);
    for (int k = 0; k < N; ++k) EXPECT_EQ(results[k], k);
}

TEST(ListPicker, EscShowsTheCancelButtonAndAnOpenChoiceKeepsTheListOpen) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    const Spot at{LIST_SEARCH_RESULTS};
    std::vector<int> chosen;
    // With a function for choices the list calls it and goes on, where it would otherwise end with
    // the entry. The last member is handed to that function as its context and cast back to the
    // vector there.
    ListPicker list{LIST_SEARCH_RESULTS, "Auswahl", 12, numbered_row,
                    [](int entry, void* context) { static_cast<std::vector<int>*>(context)->push_back(entry); },
                    &chosen};
    int result = -2;
    // Two presses of Down reach entry 1, the first value expected in chosen.
    s.key("Down").key("Down").key("Enter");
    s.check([&] {
        EXPECT_EQ(chosen, std::vector<int>{1});
        EXPECT_EQ(list.highlight, 1) << "the list goes on as it was";
    });
    // A click goes the same way as Enter; top is still 0, so row 4 is entry 4.
    s.click(at.row_x(), at.row_y(4) + 8).check([&] { EXPECT_EQ(chosen, (std::vector<int>{1, 4})); });
    s.key("Esc");
    window_test::let_program_finish(s);
    EXPECT_EQ(s.run([&] {
        window_test::start_screen();
        set_pointer_position(0, 0);
        result = run_list_picker(list);
        return 0;
    }), 0);
    // Choices do not show in the result: the list ended by Esc, and that alone is reported.
    EXPECT_EQ(result, -1);
}

// A width of 48 columns has room for 42 characters. A text of 42 stays whole; one of 43 keeps its
// first 41 and gets the mark as the 42nd.
TEST(ListPicker, RowTextsAreCutWithAGuillemet) {
    struct Case {
        const char* text;
        int width;
        const char* cut;
    };
    const Case cases[] = {
        {"123456789012345678901234567890123456789012", 48, "123456789012345678901234567890123456789012"},
        {"1234567890123456789012345678901234567890123", 48, "12345678901234567890123456789012345678901»"},
        {"Kurz", 48, "Kurz"},
        {"", 48, ""},
    };
    for (const Case& c : cases) {
        char text[LIST_TEXT_SIZE];
        std::snprintf(text, sizeof text, "%s", c.text);
        // Works in place, so the text is copied into a buffer of the size the list itself uses.
        cut_row_text(text, c.width);
        // The expected texts are UTF-8 like this source, while the program's text is in code page
        // 437, where the guillemet is a single byte.
        EXPECT_EQ(std::string(text), cp437::from_utf8(c.cut)) << c.text;
    }
}

// Plain and nested frames, with and without expanded memory: the list leaves the screen as it
// found it, and a nested list over an open dialog gives the dialog back its viewport and text
// window.
struct Restore : ::testing::TestWithParam<std::tuple<bool, bool>> {};

// Four pictures are taken: before anything opens, under the list, after the list and after the
// dialog. The second and third must agree, and so must the first and last. Without a dialog both
// comparisons concern the list alone.
TEST_P(Restore, ScreenComesBackExactly) {
    const auto [nested, ems] = GetParam();
    test_support::ProgramDir dir({"Button.img"});
    headless::Options options;
    options.ems = ems;
    Session s(options);
    std::vector<std::uint8_t> background, under_list, after_list, after_dialog;
    gfx::Viewport dialog_viewport{}, viewport_after{};
    gfx::TextWindow dialog_window{}, window_after{};
    std::int16_t colours_before[2] = {}, colours_after[2] = {};
    int result = -2;
    // Two rows are highlighted on the way before Esc, so the list has changed its own picture when
    // it has to restore the screen.
    s.key("Down").key("Down").key("Esc");
    window_test::let_program_finish(s);
    EXPECT_EQ(s.run([&] {
        window_test::start_screen();
        set_pointer_position(0, 0);
        background = window_test::pixels();
        if (nested) {
            text_colour = 15;
            background_colour = 3;
            open_dialog(17, 5, 40, "Stammdaten", 18);
            show_pointer();
            // Taken once the dialog is open, as these are the settings the list finds and has to
            // bring back.
            dialog_viewport = gfx::get_viewport();
            dialog_window = gfx::get_text_window();
        }
        // Noted after the dialog has opened and not before, since the list owes its caller the
        // colours in force at the call.
        colours_before[0] = text_colour;
        colours_before[1] = background_colour;
        under_list = window_test::pixels();
        ListPicker list{nested ? LIST_EDITOR_PAYEES_CREDIT : LIST_OVERVIEW, "Auswahl", 30, numbered_row};
        result = run_list_picker(list);
        after_list = window_test::pixels();
        viewport_after = gfx::get_viewport();
        window_after = gfx::get_text_window();
        colours_after[0] = text_colour;
        colours_after[1] = background_colour;
        // Only after the state has been read: closing the dialog sets its own viewport and text
        // window aside, and there would be nothing left to compare.
        if (nested) close_dialog();
        after_dialog = window_test::pixels();
        return 0;
    }), 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(window_test::differences(under_list, after_list), 0);
    EXPECT_EQ(window_test::differences(background, after_dialog), 0);
    EXPECT_EQ(colours_after[0], colours_before[0]);
    EXPECT_EQ(colours_after[1], colours_before[1]);
    if (nested) {
        EXPECT_EQ(viewport_after.left, dialog_viewport.left);
        EXPECT_EQ(viewport_after.top, dialog_viewport.top);
        EXPECT_EQ(viewport_after.right, dialog_viewport.right);
        EXPECT_EQ(viewport_after.bottom, dialog_viewport.bottom);
        EXPECT_EQ(window_after.first_row, dialog_window.first_row);
        EXPECT_EQ(window_after.first_column, dialog_window.first_column);
        EXPECT_EQ(window_after.last_row, dialog_window.last_row);
        EXPECT_EQ(window_after.last_column, dialog_window.last_column);
    } else {
        // Without a dialog the viewport is the whole screen of 640 by 480 pixels, so its last
        // column is 639 and its last row 479.
        EXPECT_EQ(viewport_after.left + viewport_after.top, 0);
        EXPECT_EQ(viewport_after.right, 639);
        EXPECT_EQ(viewport_after.bottom, 479);
    }
}

// Names such as "NestedWithoutEms" replace plain numbers in the test list. GoogleTest accepts only
// letters, digits and underscores here, and the names must differ.
std::string frame_name(const ::testing::TestParamInfo<std::tuple<bool, bool>>& param) {
    return std::string(std::get<0>(param.param) ? "Nested" : "Plain") +
           (std::get<1>(param.param) ? "WithEms" : "WithoutEms");
}

// Two values for each of the two switches give four runs.
INSTANTIATE_TEST_SUITE_P(Frames, Restore, ::testing::Combine(::testing::Bool(), ::testing::Bool()), frame_name);

}  // namespace
