#include "tools/replace_purpose.h"

#include <cstring>

#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_paging.h"
#include "platform/cp437.h"
#include "search/archive_scan.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"


namespace {

constexpr int COLUMN = 15, ROW = 7, WIDTH = 50, HEIGHT = 12;
constexpr int OK_X = 104, CANCEL_X = 210, BUTTON_Y = 149;
constexpr int BOX_X = 24, BOX_Y = 112;
constexpr int SCAN_ALT_B = 0x30;
// Under the B of "Bestätigen" (text row 7, column 5), its key with Alt.
constexpr int HOT_B_X = 8 * (5 + 1), HOT_B_Y = 16 * 7 + 14;
constexpr int FIELD_LENGTH = 27;
constexpr int LINE_WIDTHS[3] = {27, 27, 20};

constexpr FieldGeometry FIELDS[2] = {
    {152, 48, FIELD_LENGTH, CLASS_TEXT, 8 * COLUMN + 147, 16 * ROW + 43, 8 * COLUMN + 371, 16 * ROW + 64},
    {152, 80, FIELD_LENGTH, CLASS_TEXT, 8 * COLUMN + 147, 16 * ROW + 75, 8 * COLUMN + 371, 16 * ROW + 96},
};

constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

// The check box in the labels' colour, whatever the fields' colour is at the moment.
void draw_confirm_box(int state) {
    KeepColours keep;
    text_colour = 15;
    hide_pointer();
    draw_check_box(BOX_X, BOX_Y, state);
    show_pointer();
}

void toggle_confirm(int& box) {
    box = !box;
    draw_confirm_box(box);
}

// Runs the dialog; true for OK, with the texts and the check box taken over.
bool run_dialog() {
    KeepColours keep;
    FormFieldState form_fields;
    begin_text_mode(form_fields, FIELDS, 2, 0);
    dialog_column = COLUMN;
    dialog_row = ROW;

    background_colour = 3;
    text_colour = 15;
    open_dialog(COLUMN, ROW, WIDTH, "Ersetzen im Verwendungszweck", HEIGHT);
    text_at(3, 1, " Suchen nach");
    text_at(5, 1, " Ersetzen durch");
    text_at(7, 5, "Bestätigen"_cp);
    paint::underline(HOT_B_X, HOT_B_Y, text_colour);  // Alt+B toggles the box
    paint::outline(148, 44, 372, 65, 15);
    paint::outline(148, 76, 372, 97, 15);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
    int confirm = replace_confirm;
    draw_check_box(BOX_X, BOX_Y, confirm);

    text_colour = 6;
    fill_field(0, replace_search_text);
    fill_field(1, replace_with_text);
    // The dialog runs with the cursor at the start of the search field, wherever filling the kept
    // texts left it: in the replacement, a first search text typed would end up in front of
    // every purpose line.
    FieldDialog d{8 * COLUMN, 16 * ROW, BUTTONS, 2};
    d.context = &confirm;
    // Alt+B toggles the check box, as a click on it does; every other key goes to the fields
    // (Enter moves on to the next field).
    d.on_key = [](int key, int extended, void* context) {
        if (key != 0 || extended != SCAN_ALT_B) return field_dialog_key(key, extended, context);
        toggle_confirm(*static_cast<int*>(context));
        return modal::GO_ON;
    };
    d.on_click = [](int x, int y, void* context) {
        if (!(x >= 22 && x <= 120 && y >= 113 && y <= 126)) return field_dialog_click(x, y, context);
        toggle_confirm(*static_cast<int*>(context));
        wait_for_release();
        return modal::GO_ON;
    };
    const int choice = run_field_dialog(d);
    draw_cursor(CURSOR_ERASE);
    if (choice == 1) {
        read_field(0, 0, replace_search_text);
        read_field(1, 0, replace_with_text);
        replace_confirm = std::int16_t(confirm);
    }
    close_dialog();
    end_text_mode(form_fields);
    return choice == 1;
}

// Shows slot i on the form and asks; 1 yes, 0 no, 2 cancel.
int ask(int slot, const char* title, const char* text) {
    payment_block.current_index = std::int16_t(slot);
    page_form(0);
    return MessageBox(10, 10, 3, BUTTONS_YES_NO_CANCEL, title, text);
}

}  // namespace

void replace_at(char* line, int width, int position, int search_length, const char* with) {
    char text[3 * 28];
    const int length = int(std::strlen(line));
    int n = 0;
    for (int i = 0; i < position; ++i) text[n++] = line[i];
    for (int i = 0; with[i]; ++i) text[n++] = with[i];
    for (int i = position + search_length; i < length; ++i) text[n++] = line[i];
    if (n > width) n = width;
    std::memcpy(line, text, std::size_t(n));
    line[n] = 0;
}

void replace_in_block() {
    const int S = int(std::strlen(replace_search_text)), R = int(std::strlen(replace_with_text));
    for (int i = 0; i <= payment_block.save_index; ++i) {
        for (int l = 0; l < 3; ++l) {
            char* line = payment_block.slots[i].purpose[l];
            const int width = LINE_WIDTHS[l];
            if (!line[0]) continue;
            const int position = text_contains(line, replace_search_text);
            if (position < 0) continue;
            int answer = 1;
            if (int(std::strlen(line)) - S + R > width)
                answer = ask(i, "Ersetzen mit Abschneiden", "Feldgröße wird überschritten! Trotzdem ersetzen?"_cp);
            else if (replace_confirm == 1)
                answer = ask(i, "Ersetzen", "Soll der Verwendungszweck ersetzt werden?");
            if (answer == 2) return;
            if (answer == 1) replace_at(line, width, position, S, replace_with_text);
        }
    }
}

int replace_in_purpose() {
    const std::int16_t current = payment_block.current_index;
    if (!run_dialog()) return 0;
    replace_in_block();
    payment_block.current_index = current;
    page_form(0);
    return 1;
}
