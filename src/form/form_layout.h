// The payment form on the screen: the picture "formula.fmg", the field table that the field
// editor works on, and the cells the form's characters are drawn into and erased from.
#pragma once

#include <cstdint>

inline constexpr int FORM_ORIGIN_X = 8;
inline constexpr int FORM_ORIGIN_Y = 44;

inline constexpr int FORM_PICTURE_SIZE = 153600;  // 480 rows of 4 planes x 80 bytes
inline constexpr int FORM_ROW_BYTES = 320;

// Character classes of the field editor.
inline constexpr std::int16_t CLASS_TEXT = 0;
inline constexpr std::int16_t CLASS_AMOUNT = 1;
inline constexpr std::int16_t CLASS_DIGITS = 2;
// A folder of the host: every printable character of code page 437 (a path holds ~ _ : and more).
inline constexpr std::int16_t CLASS_PATH = 3;

// The payment form's fields, in the order of Tab, Enter and Shift+Tab.
inline constexpr int FIELD_NAME = 0;
inline constexpr int FIELD_PLACE = 1;
inline constexpr int FIELD_ACCOUNT = 2;
inline constexpr int FIELD_BANK_CODE = 3;
inline constexpr int FIELD_BANK_NAME = 4;
inline constexpr int FIELD_AMOUNT = 5;
inline constexpr int FIELD_PURPOSE1 = 6;
inline constexpr int FIELD_PURPOSE2 = 7;
inline constexpr int FIELD_PURPOSE3 = 8;
inline constexpr int FIELD_ORIGINATOR = 9;
inline constexpr int FIELD_ORIGINATOR_ACCOUNT = 10;

inline constexpr int FIELD_CAPACITY = 11;
inline constexpr int PAYMENT_FIELD_COUNT = 9;  // the fields the user edits on the form
inline constexpr int FIELD_CELLS = 60;
inline constexpr int CELL_BACKGROUND_BYTES = 152;  // 19 rows x 4 planes x 2 bytes

struct FormField {
    std::int16_t x, y;  // first cell; in text mode relative to the dialog's origin
    std::int16_t length;
    std::int16_t char_class;
    std::int16_t hit_left, hit_top, hit_right, hit_bottom;  // screen pixels, inclusive
    char cells[FIELD_CELLS];  // blank-filled
    std::int16_t last;        // last cell of the text, -1 when empty
};

// Where a field sits, how long it is, what it takes and where a click hits it: one row of a
// field table (the form's, or a dialog's with x, y relative to the dialog's origin).
struct FieldGeometry {
    int x, y, length, char_class;
    int hit_left, hit_top, hit_right, hit_bottom;
};

// Gives the field its place, length, class and hit rectangle; its cells are left alone.
void place_field(FormField& field, const FieldGeometry& layout);
// How many characters a field of the payment form holds (FIELD_NAME ... FIELD_PURPOSE3): what a
// payment that does not come from typing (a file read in) may put into it.
int payment_field_length(int field);

struct FormEditor {
    FormField fields[FIELD_CAPACITY];
    std::int16_t field_count;
    std::int16_t current_field;
    std::int16_t cursor;     // cell in the current field
    std::int16_t text_mode;  // 1 while a dialog uses the editor
    std::int16_t CELL_WIDTH;
    std::int16_t CELL_HEIGHT;
    std::int16_t cursor_colour;
    // The cursor line on the screen and the pixels under it.
    std::int16_t cursor_shown;
    std::int16_t cursor_x, cursor_y;  // viewport pixels of the line's left end
    std::int16_t cursor_width;
    std::uint8_t cursor_pixels[16];
    // The last placement that was not a vertical move; Up and Down aim at its pixel x.
    std::int16_t remembered_field, remembered_cell, remembered_x;
};

extern FormEditor form_editor;

// The origin of the open dialog in text cells; text-mode fields are placed relative to it.
extern std::int16_t dialog_column;
extern std::int16_t dialog_row;

// Draws "formula.fmg" into the (black) screen, plane by plane.
void load_form_picture();
// Fills the payment form's table (11 fields). full = 1: blank all cells, every last -1, cursor
// at field 0, cell 0. full = 0 (a dialog closed): field_count 9, cells kept.
void setup_form_fields(int full);
// Saves the picture under every cell of every field, once, right after the picture is drawn.
// The saved backgrounds are kept apart from the field table, so that a dialog installing its
// own table cannot lose them.
void capture_cell_backgrounds();

// Puts the saved picture back under one cell whose top-left corner is (x, y).
void erase_cell(int x, int y, int field, int cell);
// Draws the character into the cursor cell: erasing it first, or (draw_cell) onto a cleared one.
void redraw_cell(unsigned char character);
void draw_cell(unsigned char character);

// Makes the field current and writes the text into cells 0, 1, ...; the cursor ends behind it.
void fill_field(int field, const char* text);
// Writes the text so that its last character lands in the field's last cell (bank code, amount).
void fill_field_right_aligned(int field, const char* text);
// fill_field in place of what the field holds: its cells are erased on the screen first.
void refill_field(int field, const char* text);
// Copies cells 0 ... last into buffer (room for length + 1 bytes) and terminates it.
// Mode 0 as typed, 1 without leading blanks, 2 without any blanks.
void read_field(int field, int mode, char* buffer);
// Erases the active fields on the screen and blanks their cells.
void clear_form_fields();

// The originator line and account number in fields 9 and 10.
void show_originator();
// The slot number as four form-font characters with "O" for every zero.
void show_payment_number();
// The block's title (at most 14 characters) in its box.
void draw_block_title();
// The box behind a display: a bar in colour over screen pixels (left, top)-(right, bottom); the
// fill colour stays as it was.
void display_box(int colour, int left, int top, int right, int bottom);

// The texts behind the two displays, for the screen and for tests.
// name, street, place joined by ", "; the street is left out when all three would not fit.
void originator_line(char out[51]);
void payment_number_text(int number, char out[5]);
