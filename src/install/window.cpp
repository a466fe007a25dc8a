/*
 * Draws the installer's windows as a stack and writes text into the topmost one. open_window saves
 * the pixels it is about to cover and close_window puts them back, so windows must be closed in
 * reverse order of opening. Colours come from install_script at the moment of drawing, which lets
 * error_box borrow the same routines by swapping them for a while. Positions are in cells of 8 x
 * 16 pixels on a 640 x 480 screen.
 */
#include "install/window.h"

#include <algorithm>
#include <new>
#include <string>

#include "install/install_state.h"
#include "modal/keep_values.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"

bool window_heading_flag = false;

namespace {

constexpr int CELL_W = 8;
constexpr int CELL_H = 16;
constexpr int MAX_WINDOWS = 4;  // dialog, progress or completion, and an error box above
constexpr int RUN_TIME_ERROR = 1;

struct Window {
    int column, row;
    int left, top;        // screen pixels
    unsigned char* saved; // the covered area as an image block
};

Window windows[MAX_WINDOWS];
int window_count = 0;

// Prints plain text because a box would need open_window, which may be what failed. open_window
// also comes here when all MAX_WINDOWS places are taken, and it relies on the program ending here.
void out_of_memory() {
    gfx::close_graph();
    dos::print("Freier Speicher zu gering!\n"_cp);
    dos::exit_program(RUN_TIME_ERROR);
}

void hline(int x1, int x2, int y, int colour) {
    gfx::set_colour(colour);
    gfx::line(x1, y, x2, y);
}

void vline(int x, int y1, int y2, int colour) {
    gfx::set_colour(colour);
    gfx::line(x, y1, x, y2);
}

}  // namespace

const modal::Input keyboard_input = {modal::bios_key_waiting, modal::read_bios_key, nullptr};

// The dialog has neither buttons nor keys of its own; the on_key hook alone ends it.
void wait_for_any_key() {
    modal::Dialog d{&keyboard_input, 0, 0, nullptr, 0, nullptr, 0};
    d.on_key = modal::any_key_closes;
    modal::run(d);
}

void open_window(int column, int row, int width, int height) {
    if (window_count == MAX_WINDOWS) out_of_memory();
    const int left = column * CELL_W, top = row * CELL_H;
    // Right and bottom are the last pixels inside: column 10 and width 42 give 80 to 415.
    const int right = left + width * CELL_W - 1, bottom = top + height * CELL_H - 1;
    auto* saved = new (std::nothrow) unsigned char[gfx::image_size(left, top, right, bottom)];
    if (!saved) out_of_memory();
    gfx::set_viewport(0, 0, 639, 479);
    gfx::get_image(left, top, right, bottom, saved);
    // The entry owns the image until close_window or discard_windows frees it.
    windows[window_count++] = Window{column, row, left, top, saved};

    gfx::set_fill_colour(install_script.window_back_colour);
    gfx::bar(left, top, right, bottom);
    // Raised outside: light lines along the top and left, grey along the bottom and right.
    for (int i = 1; i <= 2; ++i) {
        hline(left + i, right - i, top + i, 15);
        vline(left + i, top + i, bottom - i, 15);
        hline(left + i, right - i, bottom - i, 7);
        vline(right - i, top + i, bottom - i, 7);
    }
    // Sunken inside, 8 pixels in.
    hline(left + 8, right - 8, top + 8, 7);
    vline(left + 8, top + 8, bottom - 8, 7);
    hline(left + 8, right - 8, bottom - 8, 15);
    vline(right - 8, top + 8, bottom - 8, 15);
    // The groove lies in pixels 37 to 44, below text row 1 (16 to 31), where the heading is
    // written, and above row 3.
    if (window_heading_flag) {
        hline(left + 9, right - 9, top + 37, 15);
        hline(left + 9, right - 9, top + 44, 7);
        vline(left + 9, top + 37, top + 44, 8);
        vline(right - 9, top + 37, top + 44, 8);
    }
}

void close_window() {
    if (window_count == 0) return;
    Window& w = windows[--window_count];
    gfx::set_viewport(0, 0, 639, 479);
    gfx::put_image(w.left, w.top, w.saved, gfx::COPY_PUT);
    delete[] w.saved;
    w.saved = nullptr;
}

// Draws nothing, unlike close_window: reset_installer has already reset the platform state when it
// gets here, so only the memory is released.
void discard_windows() {
    while (window_count > 0) {
        Window& w = windows[--window_count];
        delete[] w.saved;
        w.saved = nullptr;
    }
}

void reset_window_state() {
    discard_windows();
    window_heading_flag = false;
}

void window_origin(int& column, int& row) {
    column = window_count ? windows[window_count - 1].column : 0;
    row = window_count ? windows[window_count - 1].row : 0;
}

void write_text(std::string_view text, int row, int column) {
    if (window_count == 0) return;
    const Window& w = windows[window_count - 1];
    const int screen_row = w.row + row;
    // Text is clipped at the screen's edges, 30 rows and 80 columns, not at the window's; callers
    // must keep it inside the frame.
    if (screen_row < 0 || screen_row >= 30) return;
    const int back = install_script.window_back_colour & 15;
    const int fore = install_script.window_text_colour & 15;
    gfx::set_viewport(0, 0, 639, 479);
    gfx::set_fill_colour(back);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = w.column + column + int(i);
        if (c < 0 || c >= 80) continue;
        gfx::bar(c * CELL_W, screen_row * CELL_H, c * CELL_W + CELL_W - 1, screen_row * CELL_H + CELL_H - 1);
        // The glyph is XORed onto the filled cell; fore ^ back leaves it in fore.
        bios::video_set_cursor(screen_row, c);
        // Bit 0x80 asks the BIOS for XOR drawing. With fore 15 on back 1 the glyph is drawn in 14,
        // and 14 ^ 1 gives 15. The cast keeps characters above 0x7F from turning negative.
        bios::video_write_char(static_cast<unsigned char>(text[i]), static_cast<std::uint8_t>(0x80 | (fore ^ back)), 1);
    }
}

void error_box(int column, int row, std::string_view text) {
    std::string shown(text);
    if (shown.size() > std::size_t(MAX_BOX_TEXT)) {
        // Keep what names the problem: the start (what) and the end (why).
        const std::size_t keep = MAX_BOX_TEXT - 3;
        // The result is exactly MAX_BOX_TEXT long even when keep is odd: 71 splits into 35 and 36,
        // plus 3 dots makes 74.
        shown = shown.substr(0, keep / 2) + "..." + shown.substr(shown.size() - (keep - keep / 2));
    }
    const int length = int(shown.size());
    if (column == -1) column = (MAX_BOX_TEXT - length) / 2;
    if (row == -1) row = 11;

    // open_window and write_text read these three, so the caller's values are kept while the box
    // uses the error colours and no heading.
    modal::KeepValues keep{install_script.window_text_colour, install_script.window_back_colour,
                           window_heading_flag};
    install_script.window_text_colour = install_script.error_text_colour;
    install_script.window_back_colour = install_script.error_back_colour;
    window_heading_flag = false;
    // Three blank cells on each side and two rows above and below surround the text.
    open_window(column, row, length + 6, 5);
    write_text(shown, 2, 3);
    wait_for_any_key();
    close_window();
}

// The box waits for a key, so the message can be read before the program ends.
void install_error(std::string_view text) {
    error_box(-1, -1, text);
    dos::exit_program(RUN_TIME_ERROR);
}
