// What the form shows besides the payment: the originator lines, the payment number and the
// block title.
#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/currency_label.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "settings/sepa_settings.h"
#include "ui/input.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int ORIGINATOR_LINE_MAX = 50;
constexpr int FIELD_TEXT = 28;  // size of a master-data text field

// The separator is written only between two parts, so an empty name or place leaves no stray
// comma.
void append(char* out, const char* part, int n) {
    if (!n) return;
    if (*out) std::strcat(out, ", ");
    std::strncat(out, part, std::size_t(n));
}

}  // namespace

// The street is left out when the whole would not fit; the 4 stands for two separators. Lengths of
// 20, 15 and 11 make exactly 50 and keep it, one character more drops it. Name and place alone can
// still reach 27 + 2 + 27 = 56 and are then cut to 50.
void originator_line(char out[ORIGINATOR_LINE_MAX + 1]) {
    const OriginatorRecord& o = payment_block.originator;
    int name = int(strnlen(o.name, FIELD_TEXT - 1));
    int street = int(strnlen(o.street, FIELD_TEXT - 1));
    int place = int(strnlen(o.place, FIELD_TEXT - 1));
    char line[3 * FIELD_TEXT + 8] = "";
    append(line, o.name, name);
    if (name + street + place + 4 <= ORIGINATOR_LINE_MAX) append(line, o.street, street);
    append(line, o.place, place);
    // At most 50 characters, one per cell of the field.
    std::size_t n = strnlen(line, ORIGINATOR_LINE_MAX);
    std::memcpy(out, line, n);
    out[n] = 0;
}

void show_originator() {
    FormEditor& e = form_editor;
    KeepColours keep;
    e.field_count = FIELD_CAPACITY;
    for (int i = FIELD_ORIGINATOR; i <= FIELD_ORIGINATOR_ACCOUNT; ++i) {
        FormField& f = e.fields[i];
        // Erases every cell rather than only those up to last, so the result does not depend on
        // what the field recorded as its text.
        for (int cell = 0; cell < f.length; ++cell)
            erase_cell(f.x + cell * e.CELL_WIDTH, f.y, i, cell);
        std::memset(f.cells, ' ', sizeof f.cells);
        f.last = -1;
    }
    char line[ORIGINATOR_LINE_MAX + 1];
    originator_line(line);
    char account[sizeof payment_block.originator.account_number];
    // The precision limits how far the account number is read, so it needs no terminating zero
    // within its array.
    std::snprintf(account, sizeof account, "%.*s", int(sizeof account - 1),
                  payment_block.originator.account_number);
    text_colour = 9;
    fill_field(FIELD_ORIGINATOR, line);
    fill_field(FIELD_ORIGINATOR_ACCOUNT, account);
    // fill_field left the account field current, so the editor is put back to the first cell of
    // field 0.
    e.current_field = 0;
    e.cursor = 0;
    // edit_op and click_field go by this count, so restoring it sets the range of fields the user
    // can reach.
    e.field_count = PAYMENT_FIELD_COUNT;
    // The line on the screen follows the cursor, so that the next key lands where it is shown.
    if (e.cursor_shown) draw_cursor(CURSOR_MOVE);
}

void show_currency_label() {
    constexpr int INK = 0, GROUND = 14;  // the picture's black on the form's pale yellow
    const CurrencyLabels& l = CURRENCY_LABELS;
    const std::uint32_t* rows = l.rows[amounts_in_euro() ? 1 : 0];
    hide_pointer();
    paint::screen_bitmap(l.left, l.top, l.width, l.height, rows, INK, GROUND);
    show_pointer();
}

void display_box(int colour, int left, int top, int right, int bottom) {
    paint::fill(left, top, right, bottom, colour);
}

void payment_number_text(int number, char out[5]) {
    // The remainder keeps the number to four digits and so within the 5 bytes. Zeros are then
    // shown as the letter O: 105 becomes "O1O5", 10000 becomes "OOOO". The result is for display
    // and cannot be read back as a number.
    std::snprintf(out, 5, "%04u", unsigned(number) % 10000u);
    for (int i = 0; i < 4; ++i)
        if (out[i] == '0') out[i] = 'O';
}

void show_payment_number() {
    constexpr int X = FORM_ORIGIN_X + 40, Y = FORM_ORIGIN_Y + 58;
    const int w = form_editor.CELL_WIDTH;
    char number[5];
    payment_number_text(payment_block.current_index + 1, number);
    // The box clears the previous number first; the glyphs are then drawn on it. Slots count from
    // 0, the number shown from 1.
    display_box(15, X, Y, X + 4 * w, Y + form_editor.CELL_HEIGHT);
    for (int i = 0; i < 4; ++i)
        draw_glyph(static_cast<unsigned char>(number[i]), X + i * w, Y, 4);
}

void draw_block_title() {
    constexpr int X = FORM_ORIGIN_X + 305, Y = FORM_ORIGIN_Y + 35;
    const int w = form_editor.CELL_WIDTH;
    display_box(15, X, Y, X + 14 * w, Y + form_editor.CELL_HEIGHT);
    const char* title = payment_block.block_title;
    // Stops at the title's end or after 14 characters, the width of the box cleared above; a
    // shorter title leaves the rest of the box empty.
    for (int i = 0; i < 14 && title[i]; ++i)
        draw_glyph(static_cast<unsigned char>(title[i]), X + i * w, Y, 4);
}
