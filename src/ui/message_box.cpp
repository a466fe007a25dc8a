#include "ui/message_box.h"

#include <cstring>
#include <iterator>

#include "dos/ems_buffer.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen_store.h"
#include "ui/text.h"

namespace {

struct ButtonSet {
    int count;
    int images[3];
};

constexpr ButtonSet BUTTON_SETS[] = {
    {1, {BUTTON_OK}},
    {2, {BUTTON_OK, BUTTON_CANCEL}},
    {2, {BUTTON_ACCEPT, BUTTON_CANCEL}},
    {2, {BUTTON_YES, BUTTON_NO}},
    {3, {BUTTON_YES, BUTTON_NO, BUTTON_CANCEL}},
};

// Relative to the frame's top edge.
constexpr int BUTTON_TOP = 66;
constexpr int BUTTON_BOTTOM = 87;
constexpr int BUTTON_HIT_WIDTH = 86;

// Left edges relative to the frame's left edge, around the box's middle C.
void button_lefts(int set, int centre, int lefts[3]) {
    if (set == BUTTONS_OK) {
        lefts[0] = centre - 43;
    } else if (set == BUTTONS_YES_NO_CANCEL) {
        lefts[0] = centre - 133;
        lefts[1] = centre - 43;
        lefts[2] = centre + 47;
    } else {
        lefts[0] = centre - 96;
        lefts[1] = centre + 10;
    }
}

}  // namespace

int MessageBox(int column, int row, int background, int button_set, const char* title,
               const char* text) {
    const int length = int(std::strlen(text));
    const int W = length + 6;
    const int x = 8 * column, y = 16 * row;
    const ButtonSet buttons =
        button_set >= 0 && button_set < int(std::size(BUTTON_SETS)) ? BUTTON_SETS[button_set] : ButtonSet{0, {}};
    int lefts[3] = {};
    button_lefts(button_set, (W / 2) * 8, lefts);

    const std::int16_t saved_text = text_colour, saved_background = background_colour;
    text_colour = 15;
    background_colour = std::int16_t(background);

    ScreenStore store;
    std::uint8_t* saved = open_screen_store(store, SLOT_MESSAGE, gfx::image_size(x, y - 6, x + 8 * W, y + 96), 24, 9);
    hide_pointer();
    gfx::set_viewport(x, y - 6, x + 8 * W, y + 96);
    gfx::get_image(0, 0, 8 * W, 102, saved);

    const gfx::TextWindow saved_window = gfx::get_text_window();
    gfx::set_text_window(row + 1, column + 1, row + 5, column + W - 1);
    clear_cells(column, row, column + W - 1, 2, row + 5);
    draw_window_frame(W, 8 * W, 102, title);
    text_colour = 15;
    background_colour = std::int16_t(background);

    gfx::set_text_position(3, 4);
    draw_text(text);
    gfx::set_colour(background_colour);
    for (int i = 0; i < buttons.count; ++i) draw_button(lefts[i], BUTTON_TOP, buttons.images[i], 0);
    show_pointer();

    int chosen = -1;  // index of the button, left to right
    while (chosen < 0) {
        if (key_waiting()) {
            int key, extended;
            read_key_event(key, extended);
            if (key == 13 || (key == 0 && extended == KEY_F10)) chosen = 0;
            else if (key == 27 && button_set == BUTTONS_OK) chosen = 0;
            else if (key == 27 && button_set >= BUTTONS_OK_CANCEL && button_set <= BUTTONS_YES_NO) chosen = 1;
        }
        const MouseState m = mouse_state();
        if (chosen < 0 && m.left) {
            const int rx = m.x - x, ry = m.y - y + 6;
            if (ry >= BUTTON_TOP && ry <= BUTTON_BOTTOM)
                for (int i = 0; i < buttons.count; ++i)
                    if (rx >= lefts[i] && rx <= lefts[i] + BUTTON_HIT_WIDTH - 1) chosen = i;
        }
    }

    hide_pointer();
    text_colour = 15;
    background_colour = 0;
    if (chosen < buttons.count) {
        draw_button(lefts[chosen], BUTTON_TOP, buttons.images[chosen], 1);
        show_pointer();
        wait_for_release();
        hide_pointer();
        draw_button(lefts[chosen], BUTTON_TOP, buttons.images[chosen], 0);
    }
    gfx::put_image(0, 0, screen_store_data(store), gfx::COPY_PUT);
    gfx::set_viewport(dialog_rect.left, dialog_rect.top, dialog_rect.right, dialog_rect.bottom);
    gfx::set_text_window(saved_window.first_row, saved_window.first_column, saved_window.last_row,
                         saved_window.last_column);
    close_screen_store(store);
    show_pointer();
    text_colour = saved_text;
    background_colour = saved_background;
    return chosen == 0 ? 1 : chosen == 1 ? 0 : 2;
}
