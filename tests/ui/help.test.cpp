// Context help: every text of both modes, every bubble's geometry, and the bubble's flow.
#include "ui/help.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/ui/window_screen.h"
#include "ui/text.h"

namespace {

// Source and kind belong in the trace because one key can lead to several entries: (1, 4) has one
// bubble for the menu and another for the screen.
std::string describe(const HelpEntry& e) {
    return "(" + std::to_string(e.key.group) + ", " + std::to_string(e.key.item) + ") source " +
           std::to_string(e.source) + " kind " + std::to_string(e.kind);
}

// Every key that has a text, with its number of lines in transfer and in debit mode.
struct KeyLines {
    int group, item, transfer, debit;
};
// The modes differ for two keys, (2, 0) with 7 and 8 lines and (5, 5) with 4 and 5. Group 3 has no
// item 4, a gap that the tests for missing keys use.
constexpr KeyLines KEYS_WITH_TEXT[] = {
    {0, 0, 8, 8},  {0, 1, 6, 6},  {0, 2, 6, 6},   {0, 3, 4, 4},   {0, 4, 6, 6},  {0, 5, 7, 7},  {0, 6, 6, 6},  {1, 0, 4, 4},  {1, 1, 5, 5},
    {1, 2, 10, 10}, {1, 3, 9, 9}, {1, 4, 7, 7},   {1, 5, 6, 6},   {1, 6, 7, 7},  {1, 7, 4, 4},
    {1, 8, 5, 5},  {1, 9, 8, 8},  {1, 10, 4, 4},  {1, 11, 8, 8},  {1, 12, 4, 4}, {1, 13, 4, 4},
    {1, 14, 6, 6}, {2, 0, 7, 8},  {2, 1, 7, 7},   {3, 0, 7, 7},   {3, 1, 6, 6},  {3, 2, 4, 4},
    {3, 3, 6, 6},  {5, 0, 3, 3},  {5, 1, 6, 6},   {5, 2, 6, 6},   {5, 3, 3, 3},  {5, 4, 3, 3},
    {5, 5, 4, 5},  {5, 6, 5, 5},  {5, 7, 5, 5},   {5, 8, 2, 2},   {5, 9, 4, 4},  {5, 10, 3, 3},
    {5, 11, 2, 2}, {6, 0, 7, 7},  {6, 1, 6, 6},   {6, 2, 7, 7},   {3, 5, 6, 6},   {7, 0, 4, 4},  {7, 1, 4, 4},
    {7, 2, 6, 6},  {7, 3, 5, 5},  {7, 4, 5, 5},   {7, 5, 5, 5},  {7, 6, 7, 7},  {8, 0, 4, 4},  {8, 1, 4, 4},
    {8, 2, 5, 5}, {1, 15, 6, 6}};

// Looks up each key for both sources and both kinds, so a text present for the menu but absent for
// the screen shows up. Keys without a text have to give a null pointer: mostly the first item past
// the end of a group, such as (0, 7), besides group 4, the gap (3, 4) and a negative group.
TEST(HelpTexts, EveryKeyHasItsTextInBothModesFromBothSources) {
    for (const KeyLines& k : KEYS_WITH_TEXT)
        for (int source : {HELP_FROM_MENU, HELP_FROM_SCREEN})
            for (int kind : {KIND_CREDIT, KIND_DEBIT}) {
                SCOPED_TRACE("(" + std::to_string(k.group) + ", " + std::to_string(k.item) + ")");
                const HelpEntry* e = find_help(k.group, k.item, source, kind);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(help_line_count(*e), kind == KIND_DEBIT ? k.debit : k.transfer);
            }
    for (auto [group, item] : {std::pair{4, 0}, {3, 4}, {0, 7}, {1, 16}, {2, 2}, {5, 12}, {6, 3}, {7, 7}, {8, 3},
                               {-1, 0}})
        EXPECT_EQ(find_help(group, item, HELP_FROM_MENU, KIND_CREDIT), nullptr) << group << "," << item;

    // A few lines as the texts have them, quirks included.
    EXPECT_STREQ(find_help(1, 0, 0, KIND_DEBIT)->lines[1].text, "aktuell angezeigte Last-"_cp);
    EXPECT_STREQ(find_help(1, 7, 0, KIND_CREDIT)->lines[1].text, "aktuell angezeigen Über-"_cp);
    EXPECT_STREQ(find_help(1, 2, 1, KIND_DEBIT)->lines[6].text, "ende Zahlungspfichtige ohne Be-"_cp);
    EXPECT_STREQ(find_help(5, 8, 0, KIND_CREDIT)->lines[0].text, "Überweisungs- "_cp);
}

// The ellipse outline as drawn: per row, the pixels strictly between its left and right runs.
struct Interior {
    std::vector<int> left, right;  // per row of the box; left > right when the row is outside
};

// Finds the first and last white pixel of a row, then moves both inwards over the rest of their
// runs; what lies between is the interior. White at x = 20-23 and 90-93 gives left 24 and right
// 89. A row with a single run 20-30 gives left 30 and right 29, so it has no interior.
Interior interior_of(const std::vector<std::uint8_t>& frame, int X, int Y, int W, int H) {
    // H + 1 rows, as the scan includes row Y + H. The start values 1 and 0 form an empty range,
    // which stays in place for a row without white.
    Interior in{std::vector<int>(std::size_t(H) + 1, 1), std::vector<int>(std::size_t(H) + 1, 0)};
    for (int r = 0; r <= H; ++r) {
        const std::uint8_t* row = &frame[std::size_t(Y + r) * 640];
        int l = -1, rr = -1;
        for (int x = X; x <= X + W; ++x)
            if (row[x] == 15) {
                if (l < 0) l = x;
                rr = x;
            }
        if (l < 0) continue;
        while (row[l + 1] == 15 && l + 1 < rr) ++l;
        while (row[rr - 1] == 15 && rr - 1 > l) --rr;
        in.left[std::size_t(r)] = l + 1;
        in.right[std::size_t(r)] = rr - 1;
    }
    return in;
}

// Scales the distance from the centre by the half axes, so that the ellipse becomes the unit
// circle. The centre can lie between pixels: a box at column 2, 12 wide, covers x = 16 to 111 and
// has its centre at 63.5 with a half axis of 47.5.
bool inside_ellipse(const HelpEntry& e, double x, double y) {
    const double W = 8.0 * e.width, H = 16.0 * e.height;
    const double cx = 8.0 * e.column + (W - 1) / 2, cy = 16.0 * e.row + (H - 1) / 2;
    const double dx = (x - cx) / ((W - 1) / 2), dy = (y - cy) / ((H - 1) / 2);
    return dx * dx + dy * dy <= 1.0;
}

// Every bubble stands on the screen with its circles; the box is as high as its lines plus two;
// each line is centred and its characters stay inside the ellipse's outline, and no cell of it
// reaches out of the bubble.
TEST(HelpTexts, EveryBubbleFitsTheScreenAndItsLinesTheEllipse) {
    test_support::NullHost host;
    ASSERT_TRUE(gfx::init_graph());
    for (int i = 0; i < HELP_ENTRY_COUNT; ++i) {
        const HelpEntry& e = HELP_ENTRIES[i];
        SCOPED_TRACE(describe(e));
        const int lines = help_line_count(e);
        EXPECT_GE(lines, 2);
        EXPECT_EQ(e.height, lines + 2);
        EXPECT_GE(e.column, 0);
        EXPECT_GE(e.row, 0);
        // The limit is 639 and not 640 because interior_of reads the frame up to and including X +
        // W and Y + H. With column + width = 80 the product is 640 and fails.
        EXPECT_LE(8 * (e.column + e.width), 639);
        EXPECT_LE(16 * (e.row + e.height), 479);
        ASSERT_NE(e.big_circle.x, e.small_circle.x);
        const HelpPoint m = medium_circle(e.small_circle, e.big_circle);
        // A circle's position is its top left corner, so its last pixel is at p + size - 1.
        for (auto [p, size] : {std::pair{e.small_circle, 16}, {m, 24}, {e.big_circle, 32}}) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + size - 1, 639);
            EXPECT_LE(p.y + size - 1, 479);
        }
        // The offsets 7.5 and 11.5 lead from the corner to the centre of a 16 and a 24 pixel
        // circle. The big circle is not part of this check.
        EXPECT_FALSE(inside_ellipse(e, e.small_circle.x + 7.5, e.small_circle.y + 7.5)) << "small circle under the bubble";
        EXPECT_FALSE(inside_ellipse(e, m.x + 11.5, m.y + 11.5)) << "medium circle under the bubble";
        for (int n = 0; n < lines; ++n) {
            // strlen serves as a width in columns because the text is in code page 437, with one
            // byte per character.
            const int length = int(std::strlen(e.lines[n].text));
            // Line column 1 is the third cell of the box, hence the + 1. It leaves two cells free
            // at the left, and the limit width - 3 leaves one free at the right.
            const int start = e.column + e.lines[n].column + 1;  // screen column, from 0
            EXPECT_GE(e.lines[n].column, 1) << "line " << n;
            EXPECT_LE(e.lines[n].column + length - 1, e.width - 3) << "line " << n;
            // The expression is the left gap minus the right gap, in cells. For width 32, length
            // 25 and line column 3 it is 2 * 4 + 25 - 32 = 1, which an odd remainder cannot avoid.
            EXPECT_LE(std::abs(2 * (start - e.column) + length - e.width), 1) << "line " << n << " not centred";
        }

        screen::reset();
        open_help_bubble(e.column, e.row, e.width, e.height, e.small_circle, e.big_circle);
        const std::vector<std::uint8_t> bubble = window_test::pixels();
        // In yellow, so that ink over the white outline shows.
        text_colour = 14;
        for (int n = 0; n < lines; ++n) {
            gfx::set_text_position(n + 1, e.lines[n].column);
            draw_text(e.lines[n].text);
        }
        text_colour = 15;
        const std::vector<std::uint8_t> written = window_test::pixels();
        const int X = 8 * e.column, Y = 16 * e.row, W = 8 * e.width, H = 16 * e.height;
        const Interior in = interior_of(bubble, X, Y, W, H);
        int ink_outside = 0, cells_outside = 0, ring_covered = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const std::size_t p = std::size_t(y) * 640 + std::size_t(x);
                if (written[p] == bubble[p]) continue;
                // The tests on y come first: they keep y - Y within the H + 1 entries of left and
                // right.
                const bool interior = y >= Y && y <= Y + H && x >= in.left[std::size_t(y - Y)] &&
                                      x <= in.right[std::size_t(y - Y)];
                if (interior) continue;
                // A changed pixel outside the interior is either yellow ink or the background of a
                // character cell. Background is sorted by what it covered: white means the ring,
                // another colour means that the cell stuck out. Background in the colour already
                // there is no change and was skipped above.
                if (written[p] == 14) ++ink_outside;
                else if (bubble[p] != 15) ++cells_outside;  // a cell sticking out of the ellipse
                else ++ring_covered;                        // a cell drawn over the outline
            }
        EXPECT_EQ(ink_outside, 0);
        EXPECT_EQ(cells_outside, 0);
        EXPECT_EQ(ring_covered, 0);
        close_help_bubble();
    }
}

// A shape of the bubble in its box (x, y)-(x + w - 1, y + h - 1) on a black screen: the cyan fill
// reaches every edge of the box and no further, the white ring stands `inset` pixels inside it,
// and both are mirror-symmetric.
void expect_shape_in_box(int x, int y, int w, int h, int inset) {
    auto px = [](int X, int Y) { return int(screen::at(X, Y)); };
    const int mx = x + w / 2, my = y + h / 2;
    EXPECT_EQ(px(x, my), 3);
    EXPECT_EQ(px(x + w - 1, my), 3);
    EXPECT_EQ(px(mx, y), 3);
    EXPECT_EQ(px(mx, y + h - 1), 3);
    EXPECT_EQ(px(x - 1, my), 0);
    EXPECT_EQ(px(x + w, my), 0);
    EXPECT_EQ(px(mx, y - 1), 0);
    EXPECT_EQ(px(mx, y + h), 0);
    // Walks from the four edges inwards along the middle row and column to the first white pixel.
    // A box at (16, 32), 96 by 80 with inset 3, has to give first 19, last 108, top 35 and bottom
    // 108. Without a ring the walk stops at its counterpart and the comparison fails.
    int first = x, last = x + w - 1, top = y, bottom = y + h - 1;
    while (first < last && px(first, my) != 15) ++first;
    while (last > first && px(last, my) != 15) --last;
    while (top < bottom && px(mx, top) != 15) ++top;
    while (bottom > top && px(mx, bottom) != 15) --bottom;
    EXPECT_EQ(first, x + inset);
    EXPECT_EQ(last, x + w - 1 - inset);
    EXPECT_EQ(top, y + inset);
    EXPECT_EQ(bottom, y + h - 1 - inset);
    int asymmetric = 0;
    // A pixel that differs from its mirror image is counted, and so is its partner, so the sum is
    // useful only as zero or not zero.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            asymmetric += px(x + i, y + j) != px(x + w - 1 - i, y + j) || px(x + i, y + j) != px(x + i, y + h - 1 - j);
    EXPECT_EQ(asymmetric, 0);
}

TEST(HelpTexts, BubbleAndCirclesFillTheirBoxes) {
    test_support::NullHost host;
    ASSERT_TRUE(gfx::init_graph());
    screen::reset();
    const HelpPoint small{300, 300}, big{400, 350}, medium = medium_circle(small, big);
    open_help_bubble(2, 2, 12, 5, small, big);
    struct Shape {
        const char* name;
        int x, y, w, h, inset;
    };
    // The first row is the call above in pixels: column 2 and row 2 give (16, 32), 12 by 5 cells
    // give 96 by 80.
    const Shape shapes[] = {
        {"bubble", 16, 32, 96, 80, 3},
        {"small circle", small.x, small.y, 16, 16, 2},
        {"medium circle", medium.x, medium.y, 24, 24, 2},
        {"big circle", big.x, big.y, 32, 32, 2},
    };
    for (const Shape& sh : shapes) {
        SCOPED_TRACE(sh.name);
        expect_shape_in_box(sh.x, sh.y, sh.w, sh.h, sh.inset);
    }
    close_help_bubble();
}

TEST(HelpTexts, PositionsAsGiven) {
    struct Given {
        // column, row, width and height are in character cells; xs, ys and xb, yb are the pixel
        // corners of the small and the big circle.
        int group, item, source, kind, column, row, width, height, xs, ys, xb, yb;
    };
    const Given given[] = {
        {0, 1, 0, KIND_CREDIT, 24, 8, 32, 8, 136, 65, 193, 94},  // two lines more: the backup
        {1, 7, 0, KIND_CREDIT, 29, 13, 31, 6, 168, 161, 225, 190},
        {1, 7, 0, KIND_DEBIT, 29, 13, 31, 6, 168, 161, 225, 190},
        {1, 14, 1, KIND_CREDIT, 27, 16, 32, 8, 518, 377, 461, 338},  // one line more: F2
        {5, 2, 1, KIND_CREDIT, 34, 5, 30, 8, 532, 27, 475, 57},
        {5, 6, 1, KIND_CREDIT, 23, 14, 32, 7, 475, 176, 415, 206},
        {5, 6, 0, KIND_DEBIT, 22, 14, 34, 7, 475, 176, 415, 206},  // wider: a line ran over the outline
    };
    for (const Given& g : given) {
        const HelpEntry* e = find_help(g.group, g.item, g.source, g.kind);
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(describe(*e));
        EXPECT_EQ(e->column, g.column);
        EXPECT_EQ(e->row, g.row);
        EXPECT_EQ(e->width, g.width);
        EXPECT_EQ(e->height, g.height);
        EXPECT_EQ(e->small_circle.x, g.xs);
        EXPECT_EQ(e->small_circle.y, g.ys);
        EXPECT_EQ(e->big_circle.x, g.xb);
        EXPECT_EQ(e->big_circle.y, g.yb);
    }
    // "Diskette" next to the pull-down, or next to the main screen's button.
    const HelpEntry* menu = find_help(1, 4, HELP_FROM_MENU, KIND_CREDIT);
    const HelpEntry* button = find_help(1, 4, HELP_FROM_SCREEN, KIND_CREDIT);
    EXPECT_EQ(menu->column, 29);
    EXPECT_EQ(menu->row, 10);
    EXPECT_EQ(button->column, 17);
    EXPECT_EQ(button->row, 15);
    EXPECT_EQ(button->small_circle.x, 70);
    EXPECT_EQ(button->small_circle.y, 430);

    // Both pairs of circles are 57 pixels apart in x, yet the medium one stands 26 to the right of
    // the small one here and 27 to the left of it in the next case, so one direction cannot stand
    // in for the other.
    const HelpPoint m = medium_circle({136, 65}, {193, 94});
    EXPECT_EQ(m.x, 162);
    EXPECT_EQ(m.y, 78);
    const HelpPoint up_left = medium_circle({518, 377}, {461, 338});  // truncated towards zero
    EXPECT_EQ(up_left.x, 491);
    EXPECT_EQ(up_left.y, 358);
}

// What the help program leaves for the assertions that follow its end. open and grid show the
// bubble, before and after the screen on either side of show_help. next_key is -1 if no key was
// waiting.
struct HelpRun {
    std::vector<std::uint8_t> before, open, after;
    std::vector<std::string> grid;
    gfx::Viewport viewport{};
    gfx::TextWindow window{};
    std::int16_t colours[2] = {}, shown_before = 0, shown_after = 0;
    int next_key = -1, button_after = -1;
};

// The program: help for the key, then what the screen and the input look like afterwards. The
// screen is read at the bubble's first wait for input, then the inputs follow.
void run_help(headless::Session& s, HelpRun& r, const std::function<void()>& inputs, int group,
              int item, int source, int kind) {
    s.check([&] {
        r.open = window_test::pixels();
        r.grid = s.text_grid();
    });
    // inputs is a callable so that its steps are queued behind the check above; queued earlier,
    // they would close the bubble before it is read.
    inputs();
    s.run([&] {
        window_test::start_screen();
        // The window and the colours get unusual values, so that a bubble that leaves its own
        // behind is noticed.
        gfx::set_text_window(2, 3, 24, 79);
        text_colour = 9;
        background_colour = 7;
        r.before = window_test::pixels();
        r.shown_before = pointer_show_count;
        show_help(group, item, source, kind);
        r.after = window_test::pixels();
        r.viewport = gfx::get_viewport();
        r.window = gfx::get_text_window();
        r.colours[0] = text_colour, r.colours[1] = background_colour;
        r.shown_after = pointer_show_count;
        r.button_after = mouse_button_down();
        r.next_key = key_waiting() ? read_key() : -1;
        return 0;
    });
}

// The expected result is the same with and without expanded memory: picture, text window, colours
// and pointer count as before, and just the first of the two keys taken.
void bubble_closed_by_a_key(bool ems) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Options options;
    options.ems = ems;
    headless::Session s(options);
    HelpRun r;
    run_help(s, r, [&] { s.type("x").type("y"); }, 0, 1, HELP_FROM_MENU, KIND_CREDIT);
    ASSERT_FALSE(r.open.empty());
    auto px = [&](int x, int y) { return r.open[std::size_t(y) * 640 + std::size_t(x)]; };
    EXPECT_EQ(px(162 + 11, 78 + 11), 3) << "the medium circle at (162, 78)";
    EXPECT_EQ(px(162 + 2, 78 + 11), 15) << "its ring";
    EXPECT_NE(r.grid[9].find("Speichert den"), std::string::npos) << r.grid[9];
    EXPECT_NE(r.grid[11].find("block auf der Festplatte"), std::string::npos) << r.grid[11];
    EXPECT_EQ(window_test::differences(r.before, r.after), 0);
    EXPECT_EQ(r.next_key, 'y') << "the closing key is consumed, the next one is left";
    EXPECT_EQ(r.viewport.left + r.viewport.top, 0);
    EXPECT_EQ(r.viewport.right, 639);
    EXPECT_EQ(r.viewport.bottom, 479);
    EXPECT_EQ(r.window.first_row, 2);
    EXPECT_EQ(r.window.first_column, 3);
    EXPECT_EQ(r.window.last_row, 24);
    EXPECT_EQ(r.window.last_column, 79);
    EXPECT_EQ(r.colours[0], 9);
    EXPECT_EQ(r.colours[1], 7);
    EXPECT_EQ(r.shown_after, r.shown_before);
}

TEST(Help, BubbleClosedByAKeyWithExpandedMemory) { bubble_closed_by_a_key(true); }
TEST(Help, BubbleClosedByAKeyWithoutExpandedMemory) { bubble_closed_by_a_key(false); }

TEST(Help, AClickIsWaitedOutUntilItsRelease) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Session s;
    HelpRun r;
    // The press closes the bubble, but show_help has to return after the release; otherwise
    // button_after would not be 0 and the caller could take the same press for a new one.
    run_help(s, r, [&] { s.click(300, 300, headless::Button::Right).type("y"); }, 1, 0, HELP_FROM_MENU, KIND_DEBIT);
    EXPECT_EQ(r.button_after, 0) << "the bubble waits for the release";
    EXPECT_EQ(r.next_key, 'y');
    EXPECT_EQ(window_test::differences(r.before, r.after), 0);
}

TEST(Help, DebitModeShowsTheDebitVersion) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Session s;
    HelpRun r;
    s.check([&] { r.grid = s.text_grid(); });
    s.key("Esc");
    window_test::let_program_finish(s);
    s.run([&] {
        window_test::start_screen();
        show_help(1, 0, HELP_FROM_MENU, FORM_DEBIT);
        return 0;
    });
    ASSERT_FALSE(r.grid.empty());
    EXPECT_NE(r.grid[8].find("aktuell angezeigte Last-"), std::string::npos) << r.grid[8];
}

TEST(Help, KeyWithoutTextShowsNothingAndTakesNoInput) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Session s;
    HelpRun r;
    // (3, 4) is the gap in group 3. show_help has to return without waiting, so the y is still
    // there for read_key.
    run_help(s, r, [&] { s.type("y"); }, 3, 4, HELP_FROM_MENU, KIND_CREDIT);
    EXPECT_EQ(window_test::differences(r.before, r.after), 0);
    EXPECT_EQ(r.next_key, 'y');
}

}  // namespace
