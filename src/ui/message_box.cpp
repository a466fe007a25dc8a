#include "ui/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ems/ems_buffer.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"
#include "ui/help.h"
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

constexpr int BUTTON_RESULTS[3] = {1, 0, 2};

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

// F1 or the right button: the box's help text over it. The bubble leaves the viewport at the
// dialog's, and the box puts back what it covered through its own.
void show_box_help(const void* context) {
    KeepColours keep(KEEP_VIEWPORT | KEEP_TEXT_WINDOW | KEEP_DRAWING_COLOURS);
    show_help(HELP_QUESTIONS, *static_cast<const int*>(context), HELP_FROM_MENU, FORM_CREDIT);
}
int help_key(int, int extended, void* context) {
    if (extended != KEY_F1) return modal::GO_ON;
    show_box_help(context);
    return modal::NEXT_TURN;
}
int help_button(const MouseState& mouse, void* context) {
    if (mouse.right && !mouse.left) show_box_help(context);
    return modal::GO_ON;
}

}  // namespace

int MessageBox(int column, int row, int background, int button_set, const char* title,
               const char* text) {
    return MessageBoxLines(column, row, background, button_set, title, &text, 1, -1);
}

int MessageBox(int column, int row, int background, int button_set, const char* title,
               const char* text, int help_item) {
    return MessageBoxLines(column, row, background, button_set, title, &text, 1, help_item);
}

void MessageBoxNotes(const char* heading, const char (*lines)[72], int kept, int count) {
    constexpr int SHOWN = MESSAGE_MAX_LINES - 2;  // the heading and the count of the rest
    const char* shown[MESSAGE_MAX_LINES];
    char more[40];
    int n = 0;
    shown[n++] = heading;
    for (int i = 0; i < kept && i < SHOWN; ++i) shown[n++] = lines[i];
    if (count > SHOWN) {
        std::snprintf(more, sizeof more, "... und %d weitere", count - SHOWN);
        shown[n++] = more;
    }
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, int(std::strlen(shown[i])));
    MessageBoxLines(std::max(0, (80 - std::min(widest, MESSAGE_MAX_LENGTH) - 6) / 2), 9, 3, BUTTONS_OK, "Hinweis",
                    shown, n);
}

int centred_column(const char* text) {
    const int width = int(std::strlen(text)) + 6;  // the frame and a blank on either side
    return width < 80 ? (80 - width) / 2 : 0;
}

int MessageBoxLines(int column, int row, int background, int button_set, const char* title,
                    const char* const* lines, int count, int help_item) {
    if (count < 1) count = 1;
    if (count > MESSAGE_MAX_LINES) count = MESSAGE_MAX_LINES;
    int length = 0;
    for (int i = 0; i < count; ++i) length = std::max(length, int(std::strlen(lines[i])));
    length = std::min(length, MESSAGE_MAX_LENGTH);
    const int extra = count - 1;  // rows below the first line of text
    const int W = length + 6;
    const int x = 8 * column, y = 16 * row;
    const int frame_height = 102 + 16 * extra;
    const ButtonSet buttons =
        button_set >= 0 && button_set < int(std::size(BUTTON_SETS)) ? BUTTON_SETS[button_set] : ButtonSet{0, {}};
    int lefts[3] = {};
    button_lefts(button_set, (W / 2) * 8, lefts);

    KeepColours keep(KEEP_TEXT_WINDOW);
    text_colour = 15;
    background_colour = std::int16_t(background);

    ScreenStore store;
    std::uint8_t* saved = open_screen_store(store, SLOT_MESSAGE,
                                            gfx::image_size(x, y - 6, x + 8 * W, y + frame_height - 6), 24, 9);
    hide_pointer();
    gfx::set_viewport(x, y - 6, x + 8 * W, y + frame_height - 6);
    gfx::get_image(0, 0, 8 * W, frame_height, saved);

    gfx::set_text_window(row + 1, column + 1, row + 5 + extra, column + W - 1);
    clear_cells(column, row, column + W - 1, 2, row + 5 + extra);
    draw_window_frame(W, 8 * W, frame_height, title);
    text_colour = 15;
    background_colour = std::int16_t(background);

    for (int i = 0; i < count; ++i) {
        char line[MESSAGE_MAX_LENGTH + 1];
        std::snprintf(line, sizeof line, "%s", lines[i]);
        gfx::set_text_position(3 + i, 4);
        draw_text(line);
    }
    gfx::set_colour(background_colour);
    const int button_top = BUTTON_TOP + 16 * extra;
    // Without a button of the set, Enter and F10 still end the box with 1.
    modal::Button choices[3] = {modal::key_choice(1)};
    for (int i = 0; i < buttons.count; ++i) {
        choices[i] = picture_button(lefts[i], button_top, buttons.images[i], BUTTON_RESULTS[i]);
        draw_button(lefts[i], button_top, buttons.images[i], 0);
    }
    show_pointer();

    // Enter and F10 choose the first button, Esc the last one (the only one of set 0, "Abbruch"
    // or "Nein" in the others; a box without buttons ignores it); where the box asks yes or no,
    // J and N answer "Ja" and "Nein".
    const bool yes_no = button_set == BUTTONS_YES_NO || button_set == BUTTONS_YES_NO_CANCEL;
    const modal::Key keys[4] = {{KEY_ENTER, 0, 0}, {0, KEY_F10, 0}, {'J', 0, 0}, {'N', 0, 1}};
    modal::Dialog box{&dialog_input, x, y - 6, choices, buttons.count > 0 ? buttons.count : 1, keys, yes_no ? 4 : 2,
                      press_picture_button};
    box.upper_case = true;
    box.escape = buttons.count > 0 ? buttons.count - 1 : modal::ESC_IS_A_KEY;
    if (help_item >= 0) {
        box.on_key = help_key;
        box.on_pointer = help_button;
        box.context = &help_item;
    }
    const int result = modal::run(box);

    hide_pointer();
    gfx::put_image(0, 0, screen_store_data(store), gfx::COPY_PUT);
    gfx::set_viewport(dialog_rect.left, dialog_rect.top, dialog_rect.right, dialog_rect.bottom);
    close_screen_store(store);
    show_pointer();
    return result;
}
