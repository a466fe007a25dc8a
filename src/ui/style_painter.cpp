#include "ui/style_painter.h"

#include "platform/graphics/graphics.h"

namespace paint {

namespace {

// Runs the drawing with the whole screen as viewport, and puts the viewport back after it.
template <class Draw>
void with_screen_viewport(Draw draw) {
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

void list_frame(int left, int top, int right, int bottom, int ground, int edge) {
    fill(left, top, right, bottom, ground);
    outline(left, top, right, bottom, edge);
}

void scroll_bar(int left, int top, int right, int bottom, int colour) {
    constexpr int ARROW_BOX = 16;
    outline(left, top, right, bottom, colour);
    gfx::line(left, top + ARROW_BOX - 1, right, top + ARROW_BOX - 1);
    gfx::line(left, bottom - ARROW_BOX + 1, right, bottom - ARROW_BOX + 1);
    // Each arrow a triangle of five rows, its point towards the end of the bar.
    const int cx = (left + right) / 2;
    for (int i = 0; i < 5; ++i) {
        gfx::line(cx - i, top + 5 + i, cx + i, top + 5 + i);
        gfx::line(cx - i, bottom - 5 - i, cx + i, bottom - 5 - i);
    }
}

void screen_bitmap(int left, int top, int width, int height, const std::uint32_t* rows, int ink, int ground) {
    with_screen_viewport([&] {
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
