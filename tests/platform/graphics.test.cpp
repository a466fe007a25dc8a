// The graphics library on the indexed screen: clipping, lines and shapes, palette, text window.
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/bios/video.h"
#include "platform/graphics/screen.h"
#include "platform/host.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Screen pixels whose colour differs from 0.
Points drawn() {
    Points p;
    for (int y = 0; y < screen::HEIGHT; ++y)
        for (int x = 0; x < screen::WIDTH; ++x)
            if (screen::at(x, y)) p.insert({x, y});
    return p;
}

// Gives each test a blank screen, a clipping viewport over all of it, colour 15 for lines and
// fills, and the full 30 by 80 text window. These settings are global to the library, so without
// this a viewport or colour set by one test would carry over into the next.
class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        screen::reset();
        gfx::set_viewport(0, 0, 639, 479, true);
        gfx::set_colour(15);
        gfx::set_fill_colour(15);
        gfx::set_text_window(1, 1, 30, 80);
    }
};

// A host without a display. Setting graphics_ok to false makes the switch to graphics fail, left
// counts the returns to text mode, and time stands still so that nothing waits.
struct FakeHost : platform::Host {
    bool graphics_ok = true;
    int entered = 0, left = 0;
    bool enter_graphics() override { return ++entered, graphics_ok; }
    void leave_graphics() override { ++left; }
    void poll(bool) override {}
    std::uint64_t now_us() override { return 0; }
    void wait_us(std::uint32_t) override {}
    platform::Date today() override { return {1, 1, 1995}; }
    void text_out(std::string_view) override {}
};

TEST(GraphicsMode, InitGraphSetsDefaultsAndCloseGraphRestoresTextMode) {
    FakeHost host;
    platform::set_host(&host);
    // The screen and the settings are first moved away from their defaults; otherwise the checks
    // below would pass even if init_graph reset nothing.
    screen::at(5, 5) = 3;
    gfx::set_viewport(10, 10, 20, 20, false);
    gfx::set_colour(2);
    gfx::set_fill_colour(4);
    gfx::remap_palette(1, 0x3F3F3F);
    gfx::set_text_window(3, 3, 5, 5);

    ASSERT_TRUE(gfx::init_graph());
    EXPECT_TRUE(screen::get().graphics_mode);
    EXPECT_EQ(screen::at(5, 5), 0);
    const gfx::Viewport v = gfx::get_viewport();
    EXPECT_EQ((std::vector{v.left, v.top, v.right, v.bottom}), (std::vector{0, 0, 639, 479}));
    EXPECT_TRUE(v.clip);
    EXPECT_EQ(gfx::get_colour(), 15);
    EXPECT_EQ(gfx::get_fill_colour(), 15);
    EXPECT_EQ(screen::get().palette[1].b, screen::STANDARD_PALETTE[1].b);
    const gfx::TextWindow w = gfx::get_text_window();
    EXPECT_EQ((std::vector{w.first_row, w.first_column, w.last_row, w.last_column}), (std::vector{1, 1, 30, 80}));
    EXPECT_EQ(gfx::text_row(), 1);
    EXPECT_EQ(gfx::text_column(), 1);

    // Entry 7 is changed while graphics is on, to show that close_graph puts the standard palette
    // back as well as leaving the mode.
    gfx::remap_palette(7, 0x303030);
    gfx::close_graph();
    EXPECT_EQ(host.left, 1);
    EXPECT_FALSE(screen::get().graphics_mode);
    EXPECT_EQ(screen::get().palette[7].r, screen::STANDARD_PALETTE[7].r);

    // When the host refuses graphics, init_graph reports it and the mode flag stays off.
    host.graphics_ok = false;
    EXPECT_FALSE(gfx::init_graph());
    EXPECT_FALSE(screen::get().graphics_mode);
    // The host lives on this test's stack and must be taken out before the function returns, or
    // the platform would keep a dangling pointer.
    platform::set_host(nullptr);
}

TEST_F(Graphics, PixelsAreRelativeToTheViewportAndClippedToIt) {
    // The viewport is 100 by 50 pixels, so valid positions run from 0,0 to 99,49. The loop tries
    // the first pixel beyond each of the four edges and one point far away.
    gfx::set_viewport(100, 100, 199, 149, true);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {100, 0}, {0, 50}, {-5000, 9000}})
        gfx::put_pixel(x, y, 9);
    EXPECT_TRUE(drawn().empty());
    gfx::put_pixel(0, 0, 9);
    gfx::put_pixel(99, 49, 10);
    EXPECT_EQ(drawn(), (Points{{100, 100}, {199, 149}}));
    EXPECT_EQ(gfx::get_pixel(99, 49), 10);
    // Reading is relative to the viewport too: 100 - 101 is screen column -1, which reads as 0.
    EXPECT_EQ(gfx::get_pixel(-101, 0), 0);  // off the screen

    // Without clipping the viewport only moves the origin; the screen still bounds everything.
    gfx::set_viewport(600, 460, 639, 479, false);
    gfx::put_pixel(-1, -1, 3);
    gfx::put_pixel(40, 0, 3);  // x = 640
    EXPECT_EQ(screen::at(599, 459), 3);
    // Two pixels from the first half plus the one at 599,459. The point at viewport column 40
    // falls on screen column 640 and is dropped.
    EXPECT_EQ(drawn().size(), 3u);
}

// A clipped line draws exactly the unclipped line's pixels that lie inside the viewport.
TEST_F(Graphics, LinesCrossingTheViewportEdgeKeepTheirInsidePixels) {
    const struct { int x1, y1, x2, y2; } lines[] = {
        {-30, 10, 130, 10}, {50, -20, 50, 90},  {-10, -10, 120, 70},
        {110, -5, -7, 66},  {20, 30, 300, 31},  {-50, 45, 200, -3},
    };
    const int left = 200, top = 150, right = 299, bottom = 209;
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2);
        screen::reset();
        // The unclipped run is the reference. Moved by 200,150 these lines span columns 150 to 500
        // and rows 130 to 240, so the screen edge cuts none of them.
        gfx::set_viewport(left, top, right, bottom, false);
        gfx::line(l.x1, l.y1, l.x2, l.y2);
        Points expected;
        for (auto p : drawn())
            if (p.first >= left && p.first <= right && p.second >= top && p.second <= bottom) expected.insert(p);
        screen::reset();
        // Clipping must keep the stepping of the whole line. Starting afresh at the point where
        // the line enters the viewport could round differently and pick neighbouring pixels.
        gfx::set_viewport(left, top, right, bottom, true);
        gfx::line(l.x1, l.y1, l.x2, l.y2);
        EXPECT_EQ(drawn(), expected);
        // Guards against a comparison of two empty sets, which would prove nothing.
        EXPECT_FALSE(expected.empty());
    }
}

TEST_F(Graphics, LinesIncludeBothEndPointsAndStepOnePixelAtATime) {
    const struct { int x1, y1, x2, y2; } lines[] = {
        {10, 10, 10, 10}, {10, 10, 60, 10}, {60, 20, 10, 20}, {30, 5, 30, 80},
        {0, 0, 99, 37},   {99, 37, 0, 0},   {5, 90, 17, 3},   {639, 479, 0, 0},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2);
        screen::reset();
        gfx::line(l.x1, l.y1, l.x2, l.y2);
        const Points p = drawn();
        EXPECT_TRUE(p.count({l.x1, l.y1}));
        EXPECT_TRUE(p.count({l.x2, l.y2}));
        // The longer axis sets the number of steps: from 0,0 to 99,37 there are 99 steps and
        // therefore 100 pixels. A line whose ends coincide has 0 steps and still draws one pixel.
        const std::size_t steps = std::size_t(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)));
        EXPECT_EQ(p.size(), steps + 1);
        // One pixel per column (or row) of the longer axis.
        std::set<int> major;
        // As many distinct positions along the longer axis as there are pixels means that no
        // column (or row) is skipped and none is used twice.
        for (auto [x, y] : p) major.insert(std::abs(l.x2 - l.x1) >= std::abs(l.y2 - l.y1) ? x : y);
        EXPECT_EQ(major.size(), steps + 1);
    }
}

TEST_F(Graphics, RectangleOutlinesAndBarFillsInTheirOwnColours) {
    gfx::set_colour(8);
    gfx::set_fill_colour(3);
    gfx::rectangle(10, 20, 13, 23);
    // A 4 by 4 outline has 16 pixels less the 4 inside, so both corners given belong to the
    // rectangle.
    EXPECT_EQ(drawn().size(), 12u);
    EXPECT_EQ(screen::at(10, 20), 8);
    EXPECT_EQ(screen::at(13, 23), 8);
    EXPECT_EQ(screen::at(11, 21), 0);

    screen::reset();
    gfx::bar(12, 22, 10, 20);  // corners in either order
    // Columns 10 to 12 and rows 20 to 22 make 9 pixels, all in the fill colour; bar draws no
    // border in the line colour.
    EXPECT_EQ(drawn().size(), 9u);
    EXPECT_EQ(screen::at(11, 21), 3);
    EXPECT_EQ(screen::at(10, 20), 3);
}

TEST_F(Graphics, BarHalfOutsideTheViewportFillsOnlyTheInside) {
    gfx::set_viewport(100, 100, 149, 129, true);
    gfx::set_fill_colour(5);
    // On the screen the bar would span columns 90 to 160 and rows 120 to 140. The viewport leaves
    // columns 100 to 149 and rows 120 to 129.
    gfx::bar(-10, 20, 60, 40);
    Points expected;
    for (int y = 120; y <= 129; ++y)
        for (int x = 100; x <= 149; ++x) expected.insert({x, y});
    EXPECT_EQ(drawn(), expected);

    screen::reset();
    gfx::set_viewport(620, 470, 639, 479, false);  // runs off the screen's corner
    gfx::bar(0, 0, 100, 100);
    // Columns 620 to 639 and rows 470 to 479 are left, 20 times 10 pixels, though the viewport
    // itself does not clip.
    EXPECT_EQ(drawn().size(), 200u);
}

TEST_F(Graphics, PolylineVisitsEveryPoint) {
    const int xy[] = {5, 0, 9, 0, 14, 5, 14, 9, 9, 14, 5, 14, 0, 9, 0, 5};
    gfx::set_viewport(20, 30, 639, 479);
    gfx::set_colour(4);
    // The count is in points, not numbers: xy holds 8 pairs of x and y, relative to the viewport's
    // origin.
    gfx::draw_poly(8, xy);
    const Points p = drawn();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(p.count({20 + xy[2 * i], 30 + xy[2 * i + 1]})) << i;
    // This point lies within the ring of lines, so it shows that the shape is not filled.
    EXPECT_EQ(screen::at(20 + 5, 30 + 5), 0);
}

TEST_F(Graphics, EllipseOutlineAndArcs) {
    gfx::ellipse(100, 100, 0, 360, 30, 12);
    Points full = drawn();
    // The four ends of the axes: 30 pixels to either side of the centre, 12 above and below.
    for (auto p : Points{{130, 100}, {70, 100}, {100, 88}, {100, 112}}) EXPECT_TRUE(full.count(p));
    for (auto [x, y] : full) {
        const double e = double(x - 100) * (x - 100) / (30.0 * 30) + double(y - 100) * (y - 100) / (12.0 * 12);
        // The ellipse equation gives 1 on the ideal curve. One pixel too far out on the short axis
        // gives (13/12) squared, about 1.17, so the tolerance allows roughly one pixel of rounding
        // there.
        EXPECT_NEAR(e, 1.0, 0.2) << x << "," << y;
    }
    // 4-fold symmetric.
    for (auto [x, y] : full) EXPECT_TRUE(full.count({200 - x, 200 - y}));

    screen::reset();
    // Angles start at the right and turn counter-clockwise as seen on the screen, so 0 to 90 is
    // the upper right quarter, from 130,100 to 100,88. Rows count downwards, hence y at most 100.
    gfx::ellipse(100, 100, 0, 90, 30, 12);
    const Points arc = drawn();
    EXPECT_TRUE(arc.count({130, 100}));
    EXPECT_TRUE(arc.count({100, 88}));
    for (auto [x, y] : arc) {
        EXPECT_GE(x, 100);
        EXPECT_LE(y, 100);
        EXPECT_TRUE(full.count({x, y}));
    }
    screen::reset();
    // A start angle above the end angle is not an error: the arc runs from the bottom at 270
    // through 0 to the top at 90.
    gfx::ellipse(100, 100, 270, 90, 30, 12);  // wraps through 0 degrees
    for (auto [x, y] : drawn()) EXPECT_GE(x, 100);
    EXPECT_TRUE(drawn().count({100, 112}));
}

TEST_F(Graphics, FilledEllipseFillsInsideTheOutline) {
    gfx::set_colour(15);
    gfx::set_fill_colour(3);
    // The plain outline is drawn first and remembered, so the filled shape can be held against it
    // pixel by pixel.
    gfx::ellipse(50, 40, 0, 360, 20, 10);
    const Points outline = drawn();
    screen::reset();
    gfx::fill_ellipse(50, 40, 20, 10);
    for (int y = 0; y < 60; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x) {
            const int c = screen::at(x, y);
            if (outline.count({x, y})) {
                EXPECT_EQ(c, 15) << x << "," << y;
            } else if (c) {
                EXPECT_EQ(c, 3) << x << "," << y;
            }
            // The last coloured column moves along with x while the first is set once. Both stay
            // -1 in an empty row, and the gap check below then does not run.
            if (c) last = x, first = first < 0 ? x : first;
        }
        for (int x = first; first >= 0 && x <= last; ++x) EXPECT_NE(screen::at(x, y), 0) << "gap at " << x << "," << y;
    }
    EXPECT_EQ(screen::at(50, 40), 3);
    // One pixel beyond the radius: 50 - 21 to the left here, and 40 - 11 above in the next check.
    EXPECT_EQ(screen::at(29, 40), 0);
    EXPECT_EQ(screen::at(50, 29), 0);
}

TEST_F(Graphics, PaletteValuesPackBlueGreenRed) {
    const struct { std::uint32_t value; std::uint8_t r, g, b; } cases[] = {
        {0x00003D, 61, 0, 0},
        {0x2A2A00, 0, 42, 42},
        {0x3F1505, 5, 21, 63},
        {0xFFFFFFFF, 63, 63, 63},  // bits above the six of each component are ignored
    };
    int index = 0;
    for (const auto& c : cases) {
        // Red is the lowest byte, green the next and blue the third, with six bits used of each:
        // 0x3F1505 gives red 5, green 21 and blue 63.
        gfx::remap_palette(index, c.value);
        const screen::Rgb6 e = screen::get().palette[std::size_t(index)];
        EXPECT_EQ((std::vector<int>{e.r, e.g, e.b}), (std::vector<int>{c.r, c.g, c.b})) << index;
        ++index;
    }
    gfx::remap_palette(16, 0);  // no such entry
    gfx::remap_palette(-1, 0);

    std::uint32_t all[16];
    // The three components get separate ranges, so a swap would show: entry 2 becomes red 34,
    // green 18, blue 2.
    for (std::uint32_t i = 0; i < 16; ++i) all[i] = i << 16 | (i + 16) << 8 | (i + 32);
    gfx::remap_all_palette(all);
    for (std::size_t i = 0; i < 16; ++i) {
        const screen::Rgb6 e = screen::get().palette[i];
        EXPECT_EQ((std::vector<int>{e.r, e.g, e.b}), (std::vector<int>{int(i) + 32, int(i) + 16, int(i)}));
    }
}

TEST_F(Graphics, TextPositionIsTheBiosCursorRelativeToTheWindow) {
    gfx::set_text_window(4, 20, 10, 60);
    int row, column;
    bios::video_get_cursor(row, column);
    // Setting a window homes the cursor to its first cell. The window counts from 1 and the BIOS
    // from 0, so row 4, column 20 becomes 3, 19; position 3, 5 within it later becomes 5, 23.
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 19);
    gfx::set_text_position(3, 5);
    bios::video_get_cursor(row, column);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 23);
    EXPECT_EQ(gfx::text_row(), 3);
    EXPECT_EQ(gfx::text_column(), 5);

    bios::video_set_cursor(8, 40);  // moved by teletype output, say
    // The position is worked out from the BIOS cursor on each call, so a move made elsewhere is
    // seen: 8 - 3 + 1 is row 6 and 40 - 19 + 1 is column 22.
    EXPECT_EQ(gfx::text_row(), 6);
    EXPECT_EQ(gfx::text_column(), 22);
    gfx::text_newline();
    EXPECT_EQ(gfx::text_row(), 7);
    EXPECT_EQ(gfx::text_column(), 1);

    gfx::set_text_window(12, 1, 5, 80);  // inverted: ignored
    EXPECT_EQ(gfx::get_text_window().first_row, 4);
}

TEST_F(Graphics, NewlineOnTheWindowsLastRowScrollsOnlyTheWindow) {
    // Rows 2 to 4 and columns 3 to 10. With cells 8 pixels wide and 16 high, the window covers
    // screen columns 16 to 79, and column 80 is the first one outside.
    gfx::set_text_window(2, 3, 4, 10);
    // Mark the window's second row (screen row 2, cells 2..9) and a cell beside the window.
    for (int x = 16; x < 80; ++x) screen::at(x, 2 * 16 + 7) = 6;
    screen::at(80, 2 * 16 + 7) = 6;
    gfx::set_text_position(3, 4);
    gfx::text_newline();
    // The cursor was already on the window's third and last row; it stays there while the contents
    // move up, and only the column returns to 1.
    EXPECT_EQ(gfx::text_row(), 3);
    EXPECT_EQ(gfx::text_column(), 1);
    EXPECT_EQ(screen::at(16, 1 * 16 + 7), 6);  // moved up one row
    EXPECT_EQ(screen::at(16, 2 * 16 + 7), 0);
    EXPECT_EQ(screen::at(80, 2 * 16 + 7), 6);  // outside the window: untouched
}

TEST_F(Graphics, EveryDrawingOperationMarksTheScreenChanged) {
    static const int xy[] = {0, 0, 3, 3};
    static const std::uint32_t black[16] = {};
    // The operations are plain function pointers, so their lambdas cannot capture; static storage
    // lets them use these arrays all the same.
    static std::vector<std::uint8_t> image(gfx::image_size(0, 0, 7, 7));
    // Taken from the blank screen, so putting it back with XOR changes no pixel. The change
    // counter must move even then.
    gfx::get_image(0, 0, 7, 7, image.data());
    const std::vector<void (*)()> ops = {
        [] { gfx::put_pixel(1, 1, 2); },
        [] { gfx::line(0, 0, 9, 9); },
        [] { gfx::rectangle(0, 0, 9, 9); },
        [] { gfx::bar(0, 0, 9, 9); },
        [] { gfx::draw_poly(2, xy); },
        [] { gfx::ellipse(20, 20, 0, 360, 5, 5); },
        [] { gfx::fill_ellipse(20, 20, 5, 5); },
        [] { gfx::put_image(0, 0, image.data(), gfx::XOR_PUT); },
        [] { gfx::remap_palette(3, 0); },
        [] { gfx::remap_all_palette(black); },
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const auto before = screen::get().generation;
        ops[i]();
        EXPECT_NE(screen::get().generation, before) << "operation " << i;
    }
}

}  // namespace
