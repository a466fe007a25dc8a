/*
 * Collects text lines in a fixed buffer and shows them in a dialog whose height follows their
 * number. Callers fill a Lines object through add_line, add_wrapped and add_room_line, then pass
 * it to show_lines, which waits for a button and returns its result. Lines beyond MAX_LINES are
 * dropped and the caller is not told.
 */
#include "tools/import_window.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/form_paging.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

constexpr int WINDOW_COLUMN = 9, WINDOW_ROW = 5, WINDOW_WIDTH = LINE_WIDTH + 4;

}  // namespace

void add_line(Lines& lines, const char* format, ...) {
    if (lines.count == MAX_LINES) return;
    char* out = lines.text[lines.count++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, LINE_SIZE, format, args);
    va_end(args);
    if (std::strlen(out) > std::size_t(LINE_WIDTH)) out[LINE_WIDTH] = 0;
}

void add_wrapped(Lines& lines, const char* text) {
    while (std::strlen(text) > std::size_t(LINE_WIDTH) && lines.count < MAX_LINES) {
        // Starting at index 58 lets a word that ends exactly at the margin stay on the line.
        // Without a blank to break at, the text is split after 58 characters.
        int cut = LINE_WIDTH;
        while (cut > 0 && text[cut] != ' ') --cut;
        if (cut == 0) cut = LINE_WIDTH;
        add_line(lines, "%.*s", cut, text);
        text += cut;
        while (*text == ' ') ++text;
    }
    add_line(lines, "%s", text);
}

void add_room_line(Lines& lines, long payments) {
    // An empty form does not use up its slot: with last_index 4, five slots count as used, or four
    // while the form is empty.
    const long free_slots = SLOT_COUNT - (payment_block.last_index + 1 - form_is_empty());
    if (payments <= free_slots)
        add_line(lines, "%s", payments == 1 ? "Die Zahlung passt in den Block." : "Alle Zahlungen passen in den Block.");
    else
        add_line(lines, "Nur %ld der %ld Zahlungen passen noch in den Block.", free_slots, payments);
}

int show_lines(const char* title, const Lines& lines, bool ask) {
    KeepColours keep;
    background_colour = 3;
    text_colour = 15;
    const int height = lines.count + 6;
    open_dialog(WINDOW_COLUMN, WINDOW_ROW, WINDOW_WIDTH, title, height);
    for (int n = 0; n < lines.count; ++n) text_at(n + 2, 1, lines.text[n]);
    // With 8 lines the window is 14 rows high, the text fills rows 2 to 9 and the buttons start at
    // pixel 16 * 11 + 12 = 188.
    const int centre = (WINDOW_WIDTH / 2) * 8, y = 16 * (lines.count + 3) + 12;
    const modal::Button buttons[2] = {
        ask ? picture_button(centre - 96, y, BUTTON_ACCEPT, 1) : picture_button(centre - 43, y, BUTTON_OK, 1),
        picture_button(centre + 10, y, BUTTON_CANCEL, 0)};
    // Without ask the second button is neither drawn nor counted in the call to modal::run.
    for (int i = 0; i < (ask ? 2 : 1); ++i) draw_dialog_button(buttons[i].x, buttons[i].y, buttons[i].image);
    show_pointer();
    const int result = modal::run(modal::Dialog{&dialog_input, 8 * WINDOW_COLUMN, 16 * WINDOW_ROW, buttons,
                                                ask ? 2 : 1, CONFIRM_KEYS, 2,
                                                press_picture_button});
    close_dialog();
    return result;
}
