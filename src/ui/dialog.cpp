/*
 * Draws framed windows over the screen and takes them away again, and draws the buttons, radio
 * buttons and check boxes used in them. open_frame saves the covered pixels in a ScreenStore,
 * paints the frame and narrows viewport and text window to the client area; the closing functions
 * copy the pixels back before they release the store. The plain dialog and the nested frame have a
 * store each, and dialog_rect tells the nested frame which viewport to return to. Button pictures
 * must be loaded before draw_button can show more than corner pixels, and stay until
 * reset_dialog_state frees them.
 */
#include "ui/dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "ems/ems_buffer.h"
#include "platform/bios/wait.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/screen_store.h"
#include "ui/style_painter.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr PixelRect WHOLE_SCREEN = {0, 0, 639, 479};

ScreenStore dialog_store;

// The frame over an open dialog, with the text window it found.
struct NestedFrame {
    ScreenStore store;
    PixelRect rect;
    gfx::TextWindow text_window;
};
NestedFrame nested;

// The screen under a frame at rect back from its store.
void put_back_covered(ScreenStore& store, const PixelRect& rect) {
    // The title bar reaches 6 pixels above rect.top, and open_frame saved from there, so the
    // viewport must start there too for the picture to land at (0, 0).
    gfx::set_viewport(rect.left, rect.top - 6, rect.right, rect.bottom);
    gfx::put_image(0, 0, screen_store_data(store), gfx::COPY_PUT);
}

// [image][state]; each buffer holds one picture in the library's image layout.
std::uint8_t* button_pictures[BUTTON_IMAGES][2] = {};

unsigned picture_bytes(int image) {
    const ButtonSize s = BUTTON_SIZES[image];
    // A 4-byte header, then four planes of rows rounded up to whole bytes: 86 x 22 gives 4 + 11 *
    // 4 * 22 = 972. Over all images and both states this adds up to BUTTON_FILE_SIZE.
    return 4 + unsigned(s.width + 7) / 8 * 4 * unsigned(s.height);
}

// The picture header as the image copy reads it: a damaged file then still draws a picture of
// the right size instead of reading past its buffer.
void set_picture_header(std::uint8_t* picture, int image) {
    const ButtonSize s = BUTTON_SIZES[image];
    // Width, then height, each low byte first.
    picture[0] = std::uint8_t(s.width & 0xFF);
    picture[1] = std::uint8_t(s.width >> 8);
    picture[2] = std::uint8_t(s.height & 0xFF);
    picture[3] = std::uint8_t(s.height >> 8);
}

}  // namespace

void draw_window_frame(int width_columns, int frame_width, int frame_height, const char* title) {
    KeepColours keep;
    paint::window_title_bar(frame_width);

    // The title centred in a line of width_columns cells, on the grey title bar.
    char line[96];
    const int capacity = int(sizeof line) - 1;
    const int columns = width_columns < capacity ? width_columns : capacity;
    const int length = int(std::strlen(title));
    int n = 0;
    // A title of 28 characters in 50 columns gets 11 spaces on each side. For a title longer than
    // the line the count is negative and no space is written; the text is then cut only at the
    // buffer's 95 characters.
    for (int i = 0; i < (columns - length) / 2 && n < capacity; ++i) line[n++] = ' ';
    for (int i = 0; i < length && n < capacity; ++i) line[n++] = title[i];
    while (n < columns) line[n++] = ' ';
    line[n] = 0;
    gfx::set_text_position(1, 1);
    text_colour = 4;
    background_colour = 7;
    draw_text(line);
    paint::window_bevel(frame_width, frame_height);
}

PixelRect open_frame(ScreenStore& store, int slot, int column, int row, int width, const char* title,
                     int height) {
    const int x = 8 * column, y = 16 * row, W = 8 * width, H = 16 * height;
    // The size must match the get_image below: column 15, row 7, width 50 and height 12 cover x
    // 120 to 520 and y 106 to 304, both ends included.
    std::uint8_t* area = open_screen_store(store, slot, gfx::image_size(x, y - 6, x + W, y + H), 15, 15);
    // Hidden before the copy, or the pointer would be saved as part of the background and come
    // back as a stray picture on closing.
    hide_pointer();

    gfx::set_viewport(x, y - 6, x + W, y + H);
    gfx::get_image(0, 0, W, H + 6, area);

    // Text windows count from 1, so this one starts on the frame's first row, where the title
    // goes; enter_frame narrows it to the client area afterwards.
    gfx::set_text_window(row + 1, column + 1, row + height - 1, column + width - 1);
    clear_cells(column, row, column + width - 1, 2, row + height - 1);
    draw_window_frame(width, W, H + 6, title);

    enter_frame(column, row, width, height);
    gfx::set_colour(background_colour == 15 ? 4 : 15);
    return PixelRect{std::int16_t(x), std::int16_t(y), std::int16_t(x + W), std::int16_t(y + H)};
}

void open_dialog(int column, int row, int width, const char* title, int height) {
    dialog_rect = WHOLE_SCREEN;  // while the store is obtained
    dialog_rect = open_frame(dialog_store, SLOT_DIALOG, column, row, width, title, height);
}

void close_dialog() {
    hide_pointer();
    // Needs both the store's data and the old dialog_rect, so it comes before the store is closed
    // and the rectangle reset.
    put_back_covered(dialog_store, dialog_rect);
    gfx::set_viewport(0, 0, 639, 479);
    gfx::set_text_window(1, 1, 25, 80);
    show_pointer();
    close_screen_store(dialog_store);
    dialog_rect = WHOLE_SCREEN;
}

void enter_frame(int column, int row, int width, int height) {
    const int x = 8 * column, y = 16 * row;
    gfx::set_viewport(x, y, x + 8 * width, y + 16 * height);
    // From the 0-based row, row + 1 is the title's line and row + 2 the first client line; column
    // + 3 leaves two cells free at the left.
    gfx::set_text_window(row + 2, column + 3, row + height - 1, column + width - 1);
}

void open_nested_frame(int column, int row, int width, const char* title, int height) {
    // Read first, because open_frame replaces the text window.
    nested.text_window = gfx::get_text_window();
    nested.rect = open_frame(nested.store, SLOT_POPUP, column, row, width, title, height);
}

void close_nested_frame() {
    hide_pointer();
    put_back_covered(nested.store, nested.rect);
    gfx::set_viewport(dialog_rect.left, dialog_rect.top, dialog_rect.right, dialog_rect.bottom);
    const gfx::TextWindow& t = nested.text_window;
    gfx::set_text_window(t.first_row, t.first_column, t.last_row, t.last_column);
    show_pointer();
    close_screen_store(nested.store);
}

// Releases memory only and leaves the screen as it is. The picture pointers go back to null
// because load_button_images allocates only where it finds null.
void reset_dialog_state() {
    close_screen_store(dialog_store);
    close_screen_store(nested.store);
    nested = NestedFrame{};
    for (auto& pictures : button_pictures)
        for (std::uint8_t*& picture : pictures) {
            std::free(picture);
            picture = nullptr;
        }
}

void load_button_images() {
    bool failed = false;
    for (int image = 0; image < BUTTON_IMAGES; ++image)
        for (int state = 0; state < 2; ++state) {
            // Cleared, so that a short file leaves black pictures rather than stray bytes; kept
            // for the whole run, so a second load reads into the same buffers.
            std::uint8_t*& picture = button_pictures[image][state];
            if (!picture) picture = static_cast<std::uint8_t*>(std::calloc(picture_bytes(image), 1));
            if (!picture) failed = true;
        }
    if (failed) fatal_error(15, 15, FATAL_MEMORY);

    std::FILE* f = dos::open("Button.img", "rb");
    // The file stores the pictures in its own order, so the second pair read goes to image 3, not
    // 1. Without a file the loop still runs, as each buffer needs its header.
    for (int image : BUTTON_FILE_ORDER)
        for (int state = 0; state < 2; ++state) {
            std::uint8_t* picture = button_pictures[image][state];
            if (f && std::fread(picture, 1, picture_bytes(image), f) != picture_bytes(image)) {
                // A short file is not detected; what was read stays.
            }
            set_picture_header(picture, image);
        }
    if (f) std::fclose(f);
}

void draw_button(int x, int y, int image, int state) {
    if (image < 0 || image >= BUTTON_IMAGES) return;
    if ((state == 0 || state == 1) && button_pictures[image][state])
        gfx::put_image(x, y, button_pictures[image][state], gfx::COPY_PUT);
    // These two keep their square corners.
    if (image == BUTTON_DECREASE || image == BUTTON_INCREASE) return;
    const int w = BUTTON_SIZES[image].width, h = BUTTON_SIZES[image].height;
    const int colour = gfx::get_colour();
    gfx::put_pixel(x, y, colour);
    gfx::put_pixel(x + w - 1, y, colour);
    gfx::put_pixel(x + w - 1, y + h - 1, colour);
    gfx::put_pixel(x, y + h - 1, colour);
}

void press_bar_button(int index) {
    if (index < 0 || index >= BAR_BUTTON_COUNT) return;
    const ButtonRect r = bar_buttons[index];
    // bar_buttons holds screen pixels, so the viewport must start at the screen's corner; it stays
    // that way on return.
    gfx::set_viewport(0, 0, 639, 479);
    const ImageMemory around_memory(gfx::image_size(r.x1 - 3, r.y1 - 3, r.x2 + 3, r.y2 + 3));
    const ImageMemory face_memory(gfx::image_size(r.x1, r.y1, r.x2, r.y2));
    std::uint8_t* around = around_memory.get();
    std::uint8_t* face = face_memory.get();
    if (!around || !face) fatal_error(30, 10, FATAL_MEMORY);

    hide_pointer();
    // Taken with a margin of 3 pixels, which holds everything drawn below: the shifted face
    // reaches 2 pixels out, the grey up to 3. Putting this one picture back therefore undoes it
    // all.
    gfx::get_image(r.x1 - 3, r.y1 - 3, r.x2 + 3, r.y2 + 3, around);
    gfx::get_image(r.x1, r.y1, r.x2, r.y2, face);
    // The button drawn again two pixels right and up; grey paints over what it uncovered.
    gfx::put_image(r.x1 + 2, r.y1 - 2, face, gfx::COPY_PUT);
    // The shifted face ends at y2 - 2 and starts at x1 + 2, which leaves the two lowest rows and
    // the two leftmost columns of the old button to be covered.
    paint::fill(r.x1 - 3, r.y2 - 1, r.x2 + 2, r.y2 + 2, 7);
    paint::fill(r.x1 - 3, r.y1 - 2, r.x1 + 1, r.y2, 7);
    paint::line(r.x1 - 3, r.y1 - 3, r.x2 + 2, r.y1 - 3, 7);
    show_pointer();

    // Chosen by key: keep the pressed look long enough to be seen.
    if (!mouse_button_down()) bios::wait_us(65535);
    wait_for_release();
    hide_pointer();
    gfx::put_image(r.x1 - 3, r.y1 - 3, around, gfx::COPY_PUT);
    show_pointer();
}

void draw_dialog_button(int x, int y, int image) {
    gfx::set_colour(background_colour);
    draw_button(x, y, image, 0);
}

void press_dialog_button(int x, int y, int image) {
    hide_pointer();
    // The corner pixels take the drawing colour, so with the background colour they blend into the
    // dialog and the button looks rounded.
    gfx::set_colour(background_colour);
    draw_button(x, y, image, 1);
    show_pointer();
    wait_for_release();
    hide_pointer();
    gfx::set_colour(background_colour);
    draw_button(x, y, image, 0);
    show_pointer();
}

void press_picture_button(const modal::Button& button) { press_dialog_button(button.x, button.y, button.image); }

void draw_radio(int x, int y, int mode) {
    // Pairs of x and y offsets in a 15 x 15 square. The last point (4, 1) touches the first (5,
    // 0), so the ring has no gap.
    static constexpr int CIRCLE[] = {5, 0,  9, 0,  10, 1,  11, 1,  12, 2,  13, 3,  13, 4,  14, 5,  14, 9,  13, 10,
                                     13, 11, 12, 12, 11, 13, 10, 13, 9, 14, 5, 14,  4, 13,  3, 13,  2, 12,  1, 11,
                                     1, 10, 0, 9,  0, 5,  1, 4,  1, 3,  2, 2,  3, 1,  4, 1};
    // Runs back and forth through rows 4 to 10, so that a single line fills the dot.
    static constexpr int DOT[] = {6, 4, 8, 4, 9, 5, 5, 5, 4, 6, 10, 6, 10, 7,
                                  4, 7, 4, 8, 10, 8, 9, 9, 5, 9, 6, 10, 8, 10};
    const int* shape = mode == 0 ? CIRCLE : mode == 1 ? DOT : nullptr;
    if (!shape) return;
    const int points = mode == 0 ? int(std::size(CIRCLE)) / 2 : int(std::size(DOT)) / 2;
    // Room for the 28 points of CIRCLE, the longer shape; a longer table needs a larger buffer.
    int xy[2 * 28];
    for (int i = 0; i < points; ++i) {
        xy[2 * i] = x + shape[2 * i];
        xy[2 * i + 1] = y + shape[2 * i + 1];
    }
    gfx::draw_poly(points, xy);
}

void draw_check_box(int x, int y, int state) {
    if (state != 0 && state != 1) return;
    // State 0 draws the cross in the background colour, which wipes out an earlier one.
    const int cross = state == 1 ? text_colour : background_colour;
    paint::line(x, y + 1, x + 11, y + 12, cross);
    paint::line(x, y + 12, x + 11, y + 1, cross);
    // Comes last: the cross ends on the box's corners, and erasing it would otherwise leave holes
    // there.
    paint::outline(x, y + 1, x + 11, y + 12, text_colour);
}

void text_at(int row, int column, const char* text) {
    gfx::set_text_position(row, column);
    draw_text(text);
}

void choice_at(int row, int column, const char* text, int hot_index) {
    text_at(row, column, text);
    // The pixel origin of the hot letter's cell, relative to the dialog.
    const int x = 8 * (column + hot_index + 1), y = 16 * row + 14;
    // hot_index counts from 0. Column 5 with index 0 gives x = 48, since text column 1 begins 16
    // pixels into the dialog; row 7 gives y = 126, near the bottom of its 16-pixel cell.
    paint::underline(x, y, text_colour);
}

void draw_radio_button(int x, int y, bool selected) {
    gfx::set_colour(15);
    draw_radio(x, y, 0);
    // The dot is drawn in either case, so deselecting paints over the old one without a redraw of
    // the dialog.
    gfx::set_colour(selected ? 0 : background_colour);
    draw_radio(x, y, 1);
}

void group_frame(int left, int top, int right, int bottom, int label_row, int label_column,
                 const char* label) {
    paint::outline(left, top, right, bottom, 15);
    // Written after the outline, which would otherwise run through the label.
    text_at(label_row, label_column, label);
}
