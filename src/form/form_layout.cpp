/*
 * Installs the payment form's field geometry into the shared form_editor, which the editing and
 * paging code then works on. setup_form_fields copies the constant table row by row through
 * place_field, blanking the contents or keeping them. payment_field_length reads the same table,
 * so a payment from elsewhere is cut to the lengths the screen uses.
 */
#include "form/form_layout.h"

#include <cstring>

#include "ui/text.h"

namespace {

constexpr int OX = FORM_ORIGIN_X;
constexpr int OY = FORM_ORIGIN_Y;

// Fields 9 and 10 have their hit rectangles in plain screen pixels.
constexpr FieldGeometry PAYMENT_FORM[FIELD_CAPACITY] = {
    {OX + 40, OY + 95, 27, CLASS_TEXT, OX + 29, OY + 85, OX + 315, OY + 115},
    {OX + 328, OY + 95, 21, CLASS_TEXT, OX + 317, OY + 85, OX + 548, OY + 115},
    {OX + 40, OY + 128, 10, CLASS_DIGITS, OX + 29, OY + 117, OX + 221, OY + 148},
    {OX + 432, OY + 128, 8, CLASS_DIGITS, OX + 396, OY + 117, OX + 548, OY + 148},
    {OX + 40, OY + 160, 27, CLASS_TEXT, OX + 29, OY + 150, OX + 548, OY + 182},
    {OX + 392, OY + 192, 12, CLASS_AMOUNT, OX + 321, OY + 186, OX + 548, OY + 212},
    {OX + 40, OY + 229, 27, CLASS_TEXT, OX + 29, OY + 216, OX + 548, OY + 253},
    {OX + 40, OY + 256, 27, CLASS_TEXT, OX + 29, OY + 254, OX + 339, OY + 283},
    {OX + 340, OY + 256, 20, CLASS_TEXT, OX + 340, OY + 254, OX + 548, OY + 283},
    {OX + 40, OY + 295, 50, CLASS_TEXT, 37, 329, 557, 362},
    {OX + 40, OY + 327, 10, CLASS_DIGITS, 40, 366, 229, 394},
};

}  // namespace

void place_field(FormField& f, const FieldGeometry& s) {
    f.x = std::int16_t(s.x);
    f.y = std::int16_t(s.y);
    f.length = std::int16_t(s.length);
    f.char_class = std::int16_t(s.char_class);
    f.hit_left = std::int16_t(s.hit_left);
    f.hit_top = std::int16_t(s.hit_top);
    f.hit_right = std::int16_t(s.hit_right);
    f.hit_bottom = std::int16_t(s.hit_bottom);
}

int payment_field_length(int field) {
    // Rows 9 and 10 have lengths in the table but yield 0 here, as does a negative index.
    return field >= 0 && field < PAYMENT_FIELD_COUNT ? PAYMENT_FORM[field].length : 0;
}

void setup_form_fields(int full) {
    FormEditor& e = form_editor;
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        FormField& f = e.fields[i];
        place_field(f, PAYMENT_FORM[i]);
        if (full) {
            // The blanks carry no terminating zero, so last alone tells where the text ends.
            std::memset(f.cells, ' ', sizeof f.cells);
            f.last = -1;
        }
    }
    e.CELL_WIDTH = 10;
    e.CELL_HEIGHT = 20;
    e.cursor_colour = 4;
    text_colour = 9;
    if (full) {
        // show_form_picture lowers this to nine after capturing the cell backgrounds.
        e.field_count = FIELD_CAPACITY;
        e.current_field = 0;
        e.cursor = 0;
    } else {
        // current_field and cursor keep their values on this path.
        e.field_count = PAYMENT_FIELD_COUNT;
    }
}
