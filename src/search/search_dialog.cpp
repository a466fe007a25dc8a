#include "search/search_dialog.h"

#include <cstring>

#include "form/field_editor.h"
#include "platform/cp437.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

// In text cells of 8 by 16 pixels; the button positions below are in pixels.
constexpr int COLUMN = 17, ROW = 5, WIDTH = 40, HEIGHT = 20;
constexpr int OK_X = 64, CANCEL_X = 170, BUTTON_Y = 277;
constexpr int LABEL_COLOUR = 15, FIELD_COLOUR = 6, FIELD_BACKGROUND = 3;
constexpr int FIELD_COUNT = 7;
// Index of the date in FIELDS, which criterion reaches through its default case.
constexpr int DATE_FIELD = 6;

// Read-back of a field into its criterion: 1 without leading blanks, 2 without any blanks.
struct FieldLayout {
    const char* label;
    int left, top, right, bottom;  // the outline, relative to the dialog's origin
    int length, char_class, read_mode;
};

// The order must match the cases in criterion, since the same index picks the layout, the editor
// field and the stored text.
constexpr FieldLayout FIELDS[FIELD_COUNT] = {
    {" Name", 76, 44, 300, 65, 27, CLASS_TEXT, 1},
    {" Ort", 76, 76, 252, 97, 21, CLASS_TEXT, 1},
    {" Konto-Nr", 124, 108, 212, 129, 10, CLASS_DIGITS, 2},
    {" BLZ", 140, 140, 212, 161, 8, CLASS_DIGITS, 2},
    {" Endbetrag", 124, 172, 212, 193, 10, CLASS_TEXT, 2},
    {" Zweck", 76, 204, 300, 225, 27, CLASS_TEXT, 1},
    {" Suche ab Datum            (MMJJ)", 172, 236, 212, 257, 4, CLASS_DIGITS, 2},
};

// Client text row of field i's label; the field's text stands on the same row.
int label_row(int i) { return 3 + 2 * i; }

char* criterion(SearchCriteria& c, int field) {
    switch (field) {
        case 0: return c.name_pattern;
        case 1: return c.place_pattern;
        case 2: return c.account_pattern;
        case 3: return c.bank_code_pattern;
        case 4: return c.amount_pattern;
        case 5: return c.purpose_pattern;
        default: return c.since_date;
    }
}

// The last value is the button's result: 1 takes the entries over, 0 drops them.
constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

void draw_contents() {
    for (int i = 0; i < FIELD_COUNT; ++i) text_at(label_row(i), 1, FIELDS[i].label);
    paint::field_boxes(FIELDS, LABEL_COLOUR);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
}

// The date as it would be stored; true when it passes the check (otherwise the user was told).
bool date_accepted() {
    // Read into a local copy, so a refused date does not reach search_criteria.
    char date[sizeof search_criteria.since_date];
    read_field(DATE_FIELD, 2, date);
    if (since_date_is_valid(date)) return true;
    MessageBox(27, 13, 4, BUTTONS_OK, "Eingabe", "Suchdatum ist nicht korrekt!");
    return false;
}

}  // namespace

void reset_search_criteria() { search_criteria = SearchCriteria{}; }

bool since_date_is_valid(const char* text) {
    // An empty date is valid and means no starting month.
    if (!text[0]) return true;
    // The length is checked before the digits, so the loop and the month below find four
    // characters.
    if (std::strlen(text) != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // "0195" gives month 1 and passes; "1395" gives 13 and fails.
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    return month >= 1 && month <= 12;  // every year 00-99 counts (1990-2089)
}

int search_dialog() {
    KeepColours keep;

    FieldGeometry geometries[FIELD_COUNT];
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const FieldLayout& f = FIELDS[i];
        geometries[i] = FieldGeometry{f.left + 4, 16 * label_row(i), f.length, f.char_class,
                                 8 * COLUMN + f.left, 16 * ROW + f.top,
                                 8 * COLUMN + f.right, 16 * ROW + f.bottom};
    }
    // The form's cursor goes before the frame saves the screen under it.
    FormFieldState form_fields;
    begin_text_mode(form_fields, geometries, FIELD_COUNT, 0);
    dialog_column = COLUMN;
    dialog_row = ROW;

    background_colour = FIELD_BACKGROUND;
    text_colour = LABEL_COLOUR;
    open_dialog(COLUMN, ROW, WIDTH, "Suchen", HEIGHT);
    draw_contents();
    text_colour = FIELD_COLOUR;
    for (int i = 0; i < FIELD_COUNT; ++i) fill_field(i, criterion(search_criteria, i));

    FieldDialog d{8 * COLUMN, 16 * ROW, BUTTONS, 2};
    // OK with a date that fails the check keeps the dialog open.
    d.chosen = [](int button, void*) {
        const int result = BUTTONS[button].result;
        return result == 1 && !date_accepted() ? modal::GO_ON : result;
    };
    const int result = run_field_dialog(d);
    if (result == 1)
        for (int i = 0; i < FIELD_COUNT; ++i)
            read_field(i, FIELDS[i].read_mode, criterion(search_criteria, i));
    close_dialog();
    end_text_mode(form_fields);
    return result;
}
