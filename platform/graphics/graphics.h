// The graphics library of mode 18 (a small BGI-like API on the indexed screen).
// Coordinates are relative to the current viewport; with clipping on, nothing is drawn outside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

enum PutOp { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

struct Viewport {
    int left, top, right, bottom;  // screen pixels, inclusive
    bool clip;
};

// Mode 18 on (false when the front end cannot show graphics); mode 3 back.
// init_graph clears the screen, sets the full viewport, colour 15, fill colour 15, standard palette,
// the text window to the full 80 x 30 grid and the text position to (1, 1).
bool init_graph();
void close_graph();

void set_viewport(int left, int top, int right, int bottom, bool clip = true);
Viewport get_viewport();

void set_colour(int colour);        // drawing colour for lines, outlines, pixels of polylines
int get_colour();
void set_fill_colour(int colour);   // solid fill colour for bar and fill_ellipse
int get_fill_colour();

void put_pixel(int x, int y, int colour);
int get_pixel(int x, int y);        // 0 outside the screen
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);       // filled, no outline
void draw_poly(int points, const int* xy);                // polyline through points (x, y) pairs
// Elliptic arc from start to end angle (degrees, counter-clockwise from 3 o'clock).
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void fill_ellipse(int x, int y, int x_radius, int y_radius);  // outline in colour, inside fill colour

// Screen images: u16 width, u16 height (little-endian, the real pixel counts right - left + 1 and
// bottom - top + 1, not minus one), then per row the four planes (plane 0 first), (width + 7) / 8
// bytes each, MSB leftmost, padding bits clear. get_image reads pixels off the screen as 0;
// put_image clips to the viewport (when clipping) and always to the screen.
unsigned image_size(int left, int top, int right, int bottom);
void get_image(int left, int top, int right, int bottom, void* buffer);
void put_image(int left, int top, const void* buffer, PutOp op);

// Palette: value = blue << 16 | green << 8 | red, 6-bit components.
void remap_palette(int index, std::uint32_t value);
void remap_all_palette(const std::uint32_t values[16]);

// Text window and text position of the graphics library (rows and columns from 1 on the 80 x 30
// grid, bounds inclusive). The text position is the BIOS cursor, relative to the window.
// Setting a window puts the text position at its (1, 1); an empty or inverted window is ignored.
void set_text_window(int first_row, int first_column, int last_row, int last_column);
struct TextWindow {
    int first_row, first_column, last_row, last_column;
};
TextWindow get_text_window();
void set_text_position(int row, int column);   // relative to the window, from 1
int text_row();                                // relative to the window
int text_column();
// The library's own text output of a newline: first column of the next window row; on the
// window's last row the window scrolls up one row (new row in colour 0) instead.
void text_newline();

// The settings a window changes while it is open, noted when it opens and put back, as far as
// `what` names them, when the guard's scope ends: on every way out.
inline constexpr unsigned KEEP_VIEWPORT = 1;
inline constexpr unsigned KEEP_TEXT_WINDOW = 2;  // setting it back puts the text position at (1, 1)
inline constexpr unsigned KEEP_DRAWING_COLOUR = 4;
inline constexpr unsigned KEEP_FILL_COLOUR = 8;
class KeptSettings {
public:
    explicit KeptSettings(unsigned what);
    ~KeptSettings();
    KeptSettings(const KeptSettings&) = delete;
    KeptSettings& operator=(const KeptSettings&) = delete;

private:
    unsigned what_;
    Viewport viewport_;
    TextWindow text_window_;
    int colour_, fill_colour_;
};

}  // namespace gfx
