/*
 * Draws pixels, lines, boxes, ellipses and bit-plane images into a screen buffer of one byte per
 * pixel, and keeps the settings they depend on. A drawing call shifts its coordinates by the
 * viewport origin, takes a clip rectangle from clip_rect, writes the pixels inside it and then
 * calls screen::touch. The settings live in one global, lib, so a change holds for later calls
 * until init_graph, close_graph or reset_library_state puts the defaults back. The text position
 * is not in lib: it is the BIOS cursor, converted to and from window coordinates on each use.
 */
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/bios/video.h"
#include "platform/graphics/planar.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/vga.h"
#include "platform/host.h"
#include "platform/platform_state.h"

namespace gfx {
namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 30;
constexpr Viewport FULL_SCREEN{0, 0, screen::WIDTH - 1, screen::HEIGHT - 1, true};

struct Library {
    Viewport viewport = FULL_SCREEN;
    int colour = 15;
    int fill_colour = 15;
    TextWindow window{1, 1, ROWS, COLUMNS};
};
Library lib;

// The screen rectangle drawing may touch: the viewport when clipping, always the screen.
struct Clip {
    // Bounds are inclusive. A viewport wholly off the screen gives left > right or top > bottom,
    // and contains is then false for every point, so an empty rectangle needs no special case.
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The screen bounds are applied even with clipping off, because row_ptr and the pixel writes check
// nothing themselves.
Clip clip_rect() {
    const Viewport& v = lib.viewport;
    Clip c{0, 0, screen::WIDTH - 1, screen::HEIGHT - 1};
    if (v.clip) {
        c.left = std::max(c.left, v.left);
        c.top = std::max(c.top, v.top);
        c.right = std::min(c.right, v.right);
        c.bottom = std::min(c.bottom, v.bottom);
    }
    return c;
}

// Does no range check: y must already be known to lie on the screen, or the pointer leaves the
// buffer.
std::uint8_t* row_ptr(int y) { return screen::get().pixels.data() + std::size_t(y) * screen::WIDTH; }

// Pixel plotting for one operation; coordinates in screen pixels.
struct Plotter {
    Clip clip = clip_rect();
    // The clip rectangle and the colour are both taken when the plotter is made, so one operation
    // keeps them throughout.
    std::uint8_t colour;
    void plot(int x, int y) const {
        if (clip.contains(x, y)) row_ptr(y)[x] = colour;
    }
    // Fills columns x1 to x2 of row y, both included, with the ends in either order. The row is
    // tested first because row_ptr must not see a y off the screen.
    void span(int x1, int x2, int y) const {
        if (y < clip.top || y > clip.bottom) return;
        if (x1 > x2) std::swap(x1, x2);
        x1 = std::max(x1, clip.left);
        x2 = std::min(x2, clip.right);
        // After clamping, a span wholly left or right of the clip rectangle has x1 > x2 and draws
        // nothing.
        if (x1 <= x2) std::fill(row_ptr(y) + x1, row_ptr(y) + x2 + 1, colour);
    }
};

Plotter plotter(int colour) { return Plotter{clip_rect(), static_cast<std::uint8_t>(colour & 15)}; }

void draw_line(const Plotter& p, int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        p.span(x1, x2, y1);
        return;
    }
    // Bresenham from the first end point; both end points are drawn.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1): dx = 3,
    // dy = -1, err = 2, and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        p.plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The outline points of an ellipse (midpoint algorithm), one quadrant as offsets (dx, dy) with
// dx, dy >= 0; the other quadrants mirror them.
template <typename F>
void ellipse_quadrant(int rx, int ry, F&& point) {
    // With a zero radius the ellipse is a straight stroke, and the midpoint steps below do not
    // apply. Both loops run, so the centre is passed more than once.
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; ++x) point(x, 0);
        for (int y = 0; y <= ry; ++y) point(0, y);
        return;
    }
    // 64 bits are needed: radii of 320 and 240 already make 4 * a2 * b2 about 23.6 billion.
    const std::int64_t a2 = std::int64_t(rx) * rx, b2 = std::int64_t(ry) * ry;
    std::int64_t x = 0, y = ry;
    // Region 1: slope above -1.
    std::int64_t d = 4 * b2 - 4 * a2 * ry + a2;
    // d is four times the ellipse equation at the midpoint between the two candidate pixels, which
    // keeps the halves and quarters in whole numbers. Here x advances on every step and y drops
    // only when d >= 0. Radii 2 and 2 give (0, 2) and (1, 2) in this loop, then (2, 1) and (2, 0)
    // in the next.
    while (b2 * x <= a2 * y) {
        point(int(x), int(y));
        if (d >= 0) {
            d -= 8 * a2 * (y - 1);
            --y;
        }
        d += 4 * b2 * (2 * x + 3);
        ++x;
    }
    // Region 2: from the end of region 1 down to y = 0.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    // The roles swap: y drops on every step and x grows only when d <= 0, so each remaining row
    // gets exactly one point.
    while (y >= 0) {
        point(int(x), int(y));
        if (d <= 0) {
            d += 8 * b2 * (x + 1);
            ++x;
        }
        d += 4 * a2 * (3 - 2 * y);
        --y;
    }
}

// The % operator keeps the sign of v, so a negative angle needs the second step: -90 becomes 270
// for m = 360.
int positive_mod(int v, int m) { return ((v % m) + m) % m; }

// The put operations on eight pixels at once (or on one, in the low byte).
std::uint64_t combine(PutOp op, std::uint64_t dst, std::uint64_t src) {
    switch (op) {
        case XOR_PUT: return dst ^ src;
        case OR_PUT: return dst | src;
        case AND_PUT: return dst & src;
        // NOT_PUT, like a plain copy, ignores what is on the screen and writes the source with its
        // colour bits inverted.
        case NOT_PUT: return src ^ (planar::ONES * 15);
        default: return src;
    }
}

// Assembled byte by byte, so an image buffer needs no alignment and the format stays little-endian
// on any host.
std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void write_u16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

// Touches only the settings; the screen contents and the BIOS cursor stay as they are.
void reset_library_state() { lib = Library{}; }

bool init_graph() {
    // Asked first, so that a refusal leaves the screen, the settings and the cursor unchanged.
    if (!platform::host().enter_graphics()) return false;
    screen::reset();
    screen::get().graphics_mode = true;
    vga::restore_library_state();
    lib = Library{};
    bios::video_set_cursor(0, 0);
    screen::touch();
    return true;
}

void close_graph() {
    platform::host().leave_graphics();
    screen::reset();
    screen::get().graphics_mode = false;
    lib = Library{};
    bios::video_set_cursor(0, 0);
    screen::touch();
}

// Corners may come in either order and may lie off the screen. They are stored unlimited because
// left and top are also the drawing origin; clip_rect does the limiting.
void set_viewport(int left, int top, int right, int bottom, bool clip) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    lib.viewport = Viewport{left, top, right, bottom, clip};
}

Viewport get_viewport() { return lib.viewport; }

void set_colour(int colour) { lib.colour = colour & 15; }
int get_colour() { return lib.colour; }
void set_fill_colour(int colour) { lib.fill_colour = colour & 15; }
int get_fill_colour() { return lib.fill_colour; }

// Uses the colour passed in, not the current drawing colour.
void put_pixel(int x, int y, int colour) {
    plotter(colour).plot(lib.viewport.left + x, lib.viewport.top + y);
    screen::touch();
}

int get_pixel(int x, int y) {
    // Reading through the library re-establishes its register settings (callers rely on it).
    vga::restore_library_state();
    x += lib.viewport.left;
    y += lib.viewport.top;
    // Only the screen limits reading; the viewport's clip flag plays no part.
    if (x < 0 || y < 0 || x >= screen::WIDTH || y >= screen::HEIGHT) return 0;
    return screen::at(x, y);
}

void line(int x1, int y1, int x2, int y2) {
    const int ox = lib.viewport.left, oy = lib.viewport.top;
    draw_line(plotter(lib.colour), x1 + ox, y1 + oy, x2 + ox, y2 + oy);
    screen::touch();
}

void rectangle(int left, int top, int right, int bottom) {
    const int ox = lib.viewport.left, oy = lib.viewport.top;
    const Plotter p = plotter(lib.colour);
    left += ox, right += ox, top += oy, bottom += oy;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    p.span(left, right, top);
    p.span(left, right, bottom);
    // The corners belong to the two spans, so the sides start one row in and end one row early.
    for (int y = top + 1; y < bottom; ++y) {
        p.plot(left, y);
        p.plot(right, y);
    }
    screen::touch();
}

void bar(int left, int top, int right, int bottom) {
    const int ox = lib.viewport.left, oy = lib.viewport.top;
    const Plotter p = plotter(lib.fill_colour);
    left += ox, right += ox, top += oy, bottom += oy;
    if (top > bottom) std::swap(top, bottom);
    // Limiting the rows here keeps a very tall bar from looping over rows that span would reject.
    // The columns are left to span, which also puts them in order.
    top = std::max(top, p.clip.top);
    bottom = std::min(bottom, p.clip.bottom);
    for (int y = top; y <= bottom; ++y) p.span(left, right, y);
    screen::touch();
}

void draw_poly(int points, const int* xy) {
    if (points <= 0 || !xy) return;
    const int ox = lib.viewport.left, oy = lib.viewport.top;
    const Plotter p = plotter(lib.colour);
    // A single point has no segment, so the loop below would draw nothing for it.
    if (points == 1) p.plot(xy[0] + ox, xy[1] + oy);
    for (int i = 1; i < points; ++i)
        draw_line(p, xy[2 * i - 2] + ox, xy[2 * i - 1] + oy, xy[2 * i] + ox, xy[2 * i + 1] + oy);
    screen::touch();
}

// The whole outline is walked for any arc, and points outside the angles are dropped. Equal angles
// do not mean a full ellipse: 0 to 360 draws all of it, 90 to 90 only the points around the top.
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    const Plotter p = plotter(lib.colour);
    const int cx = x + lib.viewport.left, cy = y + lib.viewport.top;
    const int rx = std::abs(x_radius), ry = std::abs(y_radius);
    const bool full = end_angle - start_angle >= 360 || start_angle - end_angle >= 360 ||
                      (start_angle != end_angle && positive_mod(start_angle, 360) == positive_mod(end_angle, 360));
    const int from = positive_mod(start_angle, 360), to = positive_mod(end_angle, 360);
    // dy is negated because screen rows count downwards while angles run counter-clockwise.
    // Scaling by the opposite radius turns the point into its parametric angle: with radii 20 and
    // 10, the offset (14, -7) compares 7 * 20 with 14 * 10 and gives 45 degrees. The lower limit
    // of 1 keeps a zero radius from wiping out the other coordinate.
    auto in_arc = [&](int dx, int dy) {
        if (full) return true;
        // The parametric angle of the point, as the end points of an arc are placed.
        double a = std::atan2(double(-dy) * std::max(rx, 1), double(dx) * std::max(ry, 1)) * 180.0 / std::numbers::pi;
        if (a < 0) a += 360.0;
        // Half a degree of slack at both ends keeps rounded pixels near the end points. An arc
        // from -90 to 90 has from = 270 and to = 90, so it passes through 0 and takes the second
        // test.
        if (from <= to) return a >= from - 0.5 && a <= to + 0.5;
        return a >= from - 0.5 || a <= to + 0.5;
    };
    auto point = [&](int dx, int dy) {
        const int px[4] = {dx, -dx, -dx, dx}, py[4] = {-dy, -dy, dy, dy};
        for (int q = 0; q < 4; ++q)
            if (in_arc(px[q], py[q])) p.plot(cx + px[q], cy + py[q]);
    };
    ellipse_quadrant(rx, ry, point);
    screen::touch();
}

void fill_ellipse(int x, int y, int x_radius, int y_radius) {
    const int cx = x + lib.viewport.left, cy = y + lib.viewport.top;
    const int rx = std::abs(x_radius), ry = std::abs(y_radius);
    // Widest outline offset per row, so the fill meets the outline without gaps.
    std::vector<int> half_width(std::size_t(ry) + 1, -1);
    // Several dx fall on one row where the outline is flat, hence the maximum. Radii 2 and 2 give
    // half widths 2, 2 and 1 for dy = 0, 1 and 2.
    ellipse_quadrant(rx, ry, [&](int dx, int dy) { half_width[std::size_t(dy)] = std::max(half_width[std::size_t(dy)], dx); });
    const Plotter fill = plotter(lib.fill_colour);
    for (int dy = 0; dy <= ry; ++dy) {
        const int w = half_width[std::size_t(dy)];
        if (w < 0) continue;
        fill.span(cx - w, cx + w, cy - dy);
        fill.span(cx - w, cx + w, cy + dy);
    }
    // Drawn after the fill, which covers the outline's pixels as well.
    const Plotter outline = plotter(lib.colour);
    ellipse_quadrant(rx, ry, [&](int dx, int dy) {
        outline.plot(cx + dx, cy - dy);
        outline.plot(cx - dx, cy - dy);
        outline.plot(cx - dx, cy + dy);
        outline.plot(cx + dx, cy + dy);
    });
    screen::touch();
}

// Four header bytes plus four planes per row, each rounded up to whole bytes. An image 10 wide and
// 2 high takes 4 + 2 * 4 * 2 = 20 bytes.
unsigned image_size(int left, int top, int right, int bottom) {
    const unsigned w = unsigned(std::abs(right - left) + 1), h = unsigned(std::abs(bottom - top) + 1);
    return 4 + (w + 7) / 8 * 4 * h;
}

// The buffer must hold at least image_size bytes for the same corners. Viewport clipping does not
// limit what is read.
void get_image(int left, int top, int right, int bottom, void* buffer) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int w = right - left + 1, h = bottom - top + 1;
    const std::size_t bytes = std::size_t(w + 7) / 8;
    auto* out = static_cast<std::uint8_t*>(buffer);
    write_u16(out, unsigned(w));
    write_u16(out + 2, unsigned(h));
    out += 4;
    const int sx = left + lib.viewport.left;
    // Keeps the used bits of the last byte in each plane row. For w = 10 two bits are used: 0xFF00
    // >> 2 has the low byte 0xC0. A width divisible by 8 shifts by 8 and keeps all of them.
    const auto pad = static_cast<std::uint8_t>(0xFF00u >> (w % 8 ? w % 8 : 8));
    for (int r = 0; r < h; ++r, out += 4 * bytes) {
        const int sy = top + lib.viewport.top + r;
        // A row off the screen is still written, as zeros, so that the rows after it stay at their
        // expected offsets.
        const bool row_on_screen = sy >= 0 && sy < screen::HEIGHT;
        const std::uint8_t* row = row_on_screen ? row_ptr(sy) : nullptr;
        for (std::size_t b = 0; b < bytes; ++b) {
            const int x = sx + int(8 * b);
            std::uint64_t px = 0;
            // The eight-pixel load is used only when the whole group is on the screen; otherwise
            // it would read past the row's ends.
            if (row && x >= 0 && x + 7 < screen::WIDTH) {
                px = planar::load8(row + x);
            } else if (row) {
                for (int i = 0; i < 8; ++i)
                    if (x + i >= 0 && x + i < screen::WIDTH) px |= std::uint64_t{row[x + i]} << (8 * i);
            }
            for (int p = 0; p < 4; ++p) out[std::size_t(p) * bytes + b] = planar::plane_byte(px, p);
        }
        // Padding bits past the width are part of the format: keep them clear.
        for (int p = 0; p < 4; ++p) out[std::size_t(p) * bytes + bytes - 1] &= pad;
    }
}

void put_image(int left, int top, const void* buffer, PutOp op) {
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const int w = read_u16(in), h = read_u16(in + 2);
    in += 4;
    if (w <= 0 || h <= 0) return;
    const std::size_t bytes = std::size_t(w + 7) / 8;
    const Clip clip = clip_rect();
    const int sx = left + lib.viewport.left, sy0 = top + lib.viewport.top;
    // Image columns [i0, i1] land inside the clip rectangle.
    const int i0 = std::max(0, clip.left - sx), i1 = std::min(w - 1, clip.right - sx);
    // The image lies wholly beside the clip rectangle. Leaving here also keeps a negative i1 out
    // of the group arithmetic below.
    if (i0 > i1) return;
    const int b0 = i0 / 8, b1 = i1 / 8;
    for (int r = 0; r < h; ++r, in += 4 * bytes) {
        const int sy = sy0 + r;
        // Skipping a row still advances the source pointer, because that step stands in the loop
        // header.
        if (sy < clip.top || sy > clip.bottom) continue;
        std::uint8_t* row = row_ptr(sy);
        for (int b = b0; b <= b1; ++b) {
            const std::size_t k = std::size_t(b);
            const std::uint64_t src = planar::pixels_of(in[k], in[bytes + k], in[2 * bytes + k], in[3 * bytes + k]);
            // An image 10 wide placed at screen column -3 has i0 = 3 and i1 = 9: group 0 draws its
            // pixels 3 to 7, starting at screen column 0, and group 1 draws pixels 8 and 9.
            const int first = std::max(8 * b, i0), last = std::min(8 * b + 7, i1);
            const int x = sx + 8 * b;  // screen column of the group's first pixel
            if (first == 8 * b && last == 8 * b + 7) {
                planar::store8(row + x, combine(op, planar::load8(row + x), src));
                continue;
            }
            // A group cut by the clip edge or the image's last column: pixel by pixel.
            for (int i = first - 8 * b; i <= last - 8 * b; ++i)
                row[x + i] = static_cast<std::uint8_t>(combine(op, row[x + i], (src >> (8 * i)) & 0xFF));
        }
    }
    screen::touch();
}

// Red is in the lowest byte: 0x002A3F sets red 63, green 42, blue 0. Bits above the six of each
// component are dropped, and an index outside 0 to 15 is ignored.
void remap_palette(int index, std::uint32_t value) {
    if (index < 0 || index > 15) return;
    screen::get().palette[std::size_t(index)] = screen::Rgb6{
        static_cast<std::uint8_t>(value & 63), static_cast<std::uint8_t>((value >> 8) & 63),
        static_cast<std::uint8_t>((value >> 16) & 63)};
    screen::touch();
}

void remap_all_palette(const std::uint32_t values[16]) {
    for (int i = 0; i < 16; ++i) remap_palette(i, values[i]);
}

void set_text_window(int first_row, int first_column, int last_row, int last_column) {
    first_row = std::clamp(first_row, 1, ROWS);
    last_row = std::clamp(last_row, 1, ROWS);
    first_column = std::clamp(first_column, 1, COLUMNS);
    last_column = std::clamp(last_column, 1, COLUMNS);
    // Tested after the clamping, so a window partly off the grid is cut to fit, while an inverted
    // one leaves the old window and cursor alone.
    if (first_row > last_row || first_column > last_column) return;
    lib.window = TextWindow{first_row, first_column, last_row, last_column};
    // Must follow the assignment, since the position is worked out from lib.window.
    set_text_position(1, 1);
}

TextWindow get_text_window() { return lib.window; }

// Converts from 1-based window coordinates to the 0-based BIOS cursor: row 1 in a window starting
// at row 5 is cursor row 4. The result is limited to the grid, not to the window, so a position
// outside the window is possible.
void set_text_position(int row, int column) {
    const int r = std::clamp(lib.window.first_row - 1 + row - 1, 0, ROWS - 1);
    const int c = std::clamp(lib.window.first_column - 1 + column - 1, 0, COLUMNS - 1);
    bios::video_set_cursor(r, c);
}

int text_row() {
    int r, c;
    bios::video_get_cursor(r, c);
    // The inverse of set_text_position: cursor row 4 in a window starting at row 5 gives 1. A
    // cursor above the window gives zero or less.
    return r - (lib.window.first_row - 1) + 1;
}

int text_column() {
    int r, c;
    bios::video_get_cursor(r, c);
    return c - (lib.window.first_column - 1) + 1;
}

void text_newline() {
    int r, c;
    bios::video_get_cursor(r, c);
    const TextWindow& w = lib.window;
    // r counts from 0 and last_row from 1. In the full window, r = 28 still moves down to 29, and
    // r = 29 scrolls.
    if (r + 1 > w.last_row - 1) {
        // At the window's last row the window scrolls up and the cursor stays on that row.
        bios::video_scroll(true, 1, 0, w.first_row - 1, w.first_column - 1, w.last_row - 1, w.last_column - 1);
        bios::video_set_cursor(w.last_row - 1, w.first_column - 1);
        return;
    }
    bios::video_set_cursor(r + 1, w.first_column - 1);
}

KeptSettings::KeptSettings(unsigned what)
    : what_(what),
      viewport_(get_viewport()),
      text_window_(get_text_window()),
      colour_(get_colour()),
      fill_colour_(get_fill_colour()) {}

// All four settings were saved, but only those named in what_ are put back; the others keep their
// latest values. The saved viewport and window had already been put in order and limited, so the
// setters accept them unchanged.
KeptSettings::~KeptSettings() {
    if (what_ & KEEP_VIEWPORT)
        set_viewport(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom, viewport_.clip);
    if (what_ & KEEP_TEXT_WINDOW)
        set_text_window(text_window_.first_row, text_window_.first_column, text_window_.last_row,
                        text_window_.last_column);
    if (what_ & KEEP_DRAWING_COLOUR) set_colour(colour_);
    if (what_ & KEEP_FILL_COLOUR) set_fill_colour(fill_colour_);
}

}  // namespace gfx
