/*
 * Builds the shared shapes from the lines, rectangles and bars of the graphics library, in pixels
 * of the current viewport. The routines that take screen positions widen the viewport while they
 * draw and restore it afterwards. A colour stays set after a call, and several routines rely on
 * this by calling gfx::line straight after line or outline.
 */
#include "ui/style_painter.h"

#include "platform/graphics/graphics.h"

namespace paint {

namespace {

// Runs the drawing with the whole screen as viewport, and puts the viewport back after it.
template <class Draw>
void with_screen_viewport(Draw draw) {
    // Has to stand before set_viewport, so that the caller's viewport is kept and not the full
    // screen.
    const gfx::KeptSettings keep(gfx::KEEP_VIEWPORT);
    gfx::set_viewport(0, 0, 639, 479, true);
    draw();
}

}  // namespace

void line(int x1, int y1, int x2, int y2, int colour) {
    gfx::set_colour(colour);
    gfx::line(x1, y1, x2, y2);
}

void underline(int x, int y, int colour) { line(x, y, x + 7, y, colour); }

void outline(int left, int top, int right, int bottom, int colour) {
    gfx::set_colour(colour);
    gfx::rectangle(left, top, right, bottom);
}

void fill(int left, int top, int right, int bottom, int colour) {
    gfx::set_fill_colour(colour);
    gfx::bar(left, top, right, bottom);
}

void sunken_box(int left, int top, int right, int bottom) {
    outline(left, top, right, bottom, 8);
    outline(left + 3, top + 3, right - 3, bottom - 3, 15);
}

void window_title_bar(int frame_width) {
    fill(0, 0, frame_width, 2, 15);
    fill(5, 5, frame_width - 5, 21, 7);
}

void window_bevel(int frame_width, int frame_height) {
    static constexpr int RING_COLOURS[5] = {8, 7, 15, 7, 8};
    static constexpr int SEPARATOR_INSET[5] = {4, 3, 2, 3, 4};
    for (int i = 0; i < 5; ++i) outline(i, i, frame_width - i, frame_height - i, RING_COLOURS[i]);
    // Each row starts at the ring of its own colour: the white row 24 begins at x = 2, where the
    // white ring runs, so the two join without a seam.
    for (int i = 0; i < 5; ++i)
        line(SEPARATOR_INSET[i], 22 + i, frame_width - SEPARATOR_INSET[i], 22 + i, RING_COLOURS[i]);
}

namespace {

// The outer bevel around the client area (a, b)-(c, d).
void panel_bevel(int a, int b, int c, int d) {
    line(a - 4, b - 1, a - 4, d + 4, 0);
    // The tops are slanted: with b = 45 the lines start at rows 41, 42 and 43, the outermost
    // lowest.
    for (int i = 1; i <= 3; ++i) line(a - i, b - 5 + i, a - i, d + i, 15);
    line(a - 4, d + 4, c + 4, d + 4, 0);
    // Drawn after the white lines, because each row also covers the bottom pixel of one of them
    // and so settles the corner as dark grey.
    for (int i = 1; i <= 3; ++i) line(a - i, d + i, c + i, d + i, 8);
    line(c + 4, b - 1, c + 4, d + 4, 0);
    for (int i = 1; i <= 3; ++i) line(c + i, b - 5 + i, c + i, d + i, 8);
}

}  // namespace

void menu_panel(int x1, int x2, int bottom, bool first) {
    if (first) {
        // One pixel further in than the other panels, the bevel's black line falls on x1 + 1, so
        // x1 gets a black line of its own.
        panel_bevel(x1 + 5, 45, x2 - 4, bottom - 4);
        line(x1, 48, x1, bottom, 0);
        // These three pixels sit one row above the starts of the white lines (41, 42 and 43) and
        // lengthen the slant.
        gfx::put_pixel(x1 + 4, 40, 15);
        gfx::put_pixel(x1 + 3, 41, 15);
        gfx::put_pixel(x1 + 2, 42, 15);
    } else {
        panel_bevel(x1 + 4, 45, x2 - 4, bottom - 4);
    }
    line(x2 - 9, 40, x1 + 9, 40, 8);
    gfx::line(x1 + 9, 40, x1 + 9, bottom - 9);
    line(x1 + 9, bottom - 9, x2 - 9, bottom - 9, 15);
    gfx::line(x2 - 9, bottom - 9, x2 - 9, 40);
}

void list_frame(int left, int top, int right, int bottom, int ground, int edge) {
    fill(left, top, right, bottom, ground);
    outline(left, top, right, bottom, edge);
}

void scroll_bar(int left, int top, int right, int bottom, int colour) {
    constexpr int ARROW_BOX = 16;
    outline(left, top, right, bottom, colour);
    // Uses the colour outline has just set. With top = 100 the divider lies on row 115, so the
    // arrow box takes 16 rows, edges included.
    gfx::line(left, top + ARROW_BOX - 1, right, top + ARROW_BOX - 1);
    gfx::line(left, bottom - ARROW_BOX + 1, right, bottom - ARROW_BOX + 1);
    // Each arrow a triangle of five rows, its point towards the end of the bar.
    const int cx = (left + right) / 2;
    // Row i is 2i + 1 pixels wide: 1 at the point, 9 at the base.
    for (int i = 0; i < 5; ++i) {
        gfx::line(cx - i, top + 5 + i, cx + i, top + 5 + i);
        gfx::line(cx - i, bottom - 5 - i, cx + i, bottom - 5 - i);
    }
}

void screen_bitmap(int left, int top, int width, int height, const std::uint32_t* rows, int ink, int ground) {
    with_screen_viewport([&] {
        // A row holds 32 bits, so width must not exceed 32; a larger shift would be undefined.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                gfx::put_pixel(left + x, top + y, rows[y] & (0x80000000u >> x) ? ink : ground);
    });
}

ScreenPoint on_screen(int x, int y) {
    const gfx::Viewport v = gfx::get_viewport();
    return ScreenPoint{v.left + x, v.top + y};
}

void keeping_line(int x, int y, int width, int colour, std::uint8_t* under) {
    with_screen_viewport([&] {
        for (int i = 0; i < width; ++i) {
            // The pixel is read before it is overwritten; under needs room for width bytes.
            under[i] = std::uint8_t(gfx::get_pixel(x + i, y));
            gfx::put_pixel(x + i, y, colour);
        }
    });
}

void put_back_line(int x, int y, int width, const std::uint8_t* under) {
    with_screen_viewport([&] {
        for (int i = 0; i < width; ++i) gfx::put_pixel(x + i, y, under[i]);
    });
}

bool graphics_on() { return gfx::init_graph(); }
void graphics_off() { gfx::close_graph(); }

}  // namespace paint
