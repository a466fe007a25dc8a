// The look of the program in one place: the shapes its screens share (window frames, the menu's
// panels, separators, outlines, field boxes, a sunken value, the form's bars, a list's frame and
// scroll bar, a one-bit picture, the field cursor) are drawn here, so that a screen says what it shows and this file
// how it looks. Positions are pixels of the current viewport, bounds inclusive, unless a
// function says "screen". Each call draws in the colour it is given and leaves that as the
// graphics library's drawing (or fill) colour, as the library's own calls do.
#pragma once

#include <cstddef>
#include <cstdint>

namespace paint {

// A separator, an edge.
void line(int x1, int y1, int x2, int y2, int colour);
// The hot letter's mark under the 8-pixel cell whose bottom row is y.
void underline(int x, int y, int colour);
// A one-pixel outline: a field's box, a group's frame, an edge.
void outline(int left, int top, int right, int bottom, int colour);
// The boxes of a dialog's entry fields, each an outline; Box has left, top, right and bottom.
template <class Box, std::size_t N>
void field_boxes(const Box (&boxes)[N], int colour) {
    for (const Box& b : boxes) outline(b.left, b.top, b.right, b.bottom, colour);
}
// A filled area without an outline: the form's bars, a title bar, the grey of a pressed button.
void fill(int left, int top, int right, int bottom, int colour);
// A value sunk into its dialog: a dark grey edge, and a white one three pixels inside it.
void sunken_box(int left, int top, int right, int bottom);

// The bevelled frame of a window in a viewport whose origin is the frame's top-left corner,
// frame_width pixels wide and frame_height high: first the white top edge and the grey title bar
// (the title goes on it), then the five rings of the bevel and the separator under the title,
// which frame the title's ends.
void window_title_bar(int frame_width);
void window_bevel(int frame_width, int frame_height);
// The bevel of a pull-down panel on the screen between x1 and x2 from the menu bar down to
// bottom: white on the left, dark grey below and on the right, black outside, and the sunken
// edge inside. first: the panel at the screen's left edge, whose bevel stands one pixel in.
void menu_panel(int x1, int x2, int bottom, bool first);

// A selection list's ground with its outline.
void list_frame(int left, int top, int right, int bottom, int ground, int edge);
// A scroll bar's outline with an arrow box at each end (no position indicator).
void scroll_bar(int left, int top, int right, int bottom, int colour);

// A one-bit picture on the screen at (left, top): rows of 32 bits, the leftmost pixel in the
// highest bit, ink where a bit is set, ground where not. The viewport is left as it was.
void screen_bitmap(int left, int top, int width, int height, const std::uint32_t* rows, int ink, int ground);

// Where a point of the current viewport lies on the screen.
struct ScreenPoint {
    int x, y;
};
ScreenPoint on_screen(int x, int y);
// A line of width pixels on the screen at (x, y) whose pixels under it are kept in under, and
// those pixels put back; the viewport is left as it was. For a cursor that must come off again
// whatever viewport is set by then.
void keeping_line(int x, int y, int width, int colour, std::uint8_t* under);
void put_back_line(int x, int y, int width, const std::uint8_t* under);

// The screen's graphics mode: on (false when the front end cannot show it), and off again, back
// to the text console, before the program ends.
bool graphics_on();
void graphics_off();

}  // namespace paint
