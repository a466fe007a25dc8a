/*
 * Turns keys and mouse clicks into changes of the current field's cells and of the cursor. A key
 * is sorted into a movement, a deletion or a character; characters are filtered by the field's
 * class, then room is made at the cursor before the character is stored. Everything works on the
 * shared form_editor, where last marks the end of a field's text and is -1 when it is empty. The
 * cursor line has to come off the screen before cells change and is drawn again afterwards.
 */
#include "form/field_editor.h"

#include "block/payment_block.h"
#include "form/bank_fields.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

// Looks the field up at the time of the call; a reference taken earlier still means the old field
// after move_to.
FormField& current() { return form_editor.fields[form_editor.current_field]; }

// Drops trailing blanks: last moves down to the last character that is not a blank.
void drop_trailing_blanks(FormField& f) {
    while (f.last >= 0 && f.cells[f.last] == ' ') --f.last;
}

// Stores the character into the cell and shows it there.
void set_cell(int cell, char c) {
    // redraw_cell draws at the editor's cursor, so the cursor is moved to the cell for the call
    // and put back afterwards.
    FormEditor& e = form_editor;
    std::int16_t cursor = e.cursor;
    e.cursor = std::int16_t(cell);
    current().cells[cell] = c;
    redraw_cell(static_cast<unsigned char>(c));
    e.cursor = cursor;
}

// Removes the character at the cursor; the text behind it closes up.
void delete_at_cursor() {
    FormField& f = current();
    int cursor = form_editor.cursor;
    if (cursor > f.last) return;
    // Runs left to right so that each character is read before it is overwritten: "ABCD" with the
    // cursor on cell 1 becomes "ACDD", and blanking the last cell leaves "ACD". A cursor behind
    // the text deletes nothing.
    for (int i = cursor; i < f.last; ++i) set_cell(i, f.cells[i + 1]);
    set_cell(f.last, ' ');
    --f.last;
    drop_trailing_blanks(f);
}

// Makes room at the cursor for a typed character; a full field loses its last character.
void insert_at_cursor() {
    FormField& f = current();
    int cursor = form_editor.cursor;
    if (cursor > f.last) return;
    if (f.last < f.length - 1) ++f.last;
    // Runs right to left for the same reason: "ABC" with the cursor on cell 1 becomes "ABBC", and
    // type_char then overwrites the first B. In a full field last cannot grow, so the last
    // character is overwritten.
    for (int i = f.last; i > cursor; --i) set_cell(i, f.cells[i - 1]);
    drop_trailing_blanks(f);
}

// Sets the position only: callers pass a valid field and cell and redraw the cursor.
void move_to(int field, int cell) {
    form_editor.current_field = std::int16_t(field);
    form_editor.cursor = std::int16_t(cell);
}

int help_item(int field) {
    if (field <= FIELD_AMOUNT) return field + 3;
    if (field <= FIELD_PURPOSE3) return 9;
    return field == FIELD_ORIGINATOR ? 10 : 11;
}

// Returns 1 for a known key even when it had no effect, such as F1 in a dialog or Left in the very
// first cell; 0 leaves the key to the caller.
int extended_key(int scan) {
    FormEditor& e = form_editor;
    switch (scan) {
        case KEY_LEFT: edit_op(EDIT_LEFT); return 1;
        case KEY_RIGHT: edit_op(EDIT_RIGHT); return 1;
        case KEY_UP: edit_op(EDIT_UP); return 1;
        case KEY_DOWN: edit_op(EDIT_DOWN); return 1;
        case KEY_HOME: edit_op(EDIT_HOME); return 1;
        case KEY_END: edit_op(EDIT_END); return 1;
        case KEY_DEL: edit_op(EDIT_DELETE); return 1;
        case KEY_SHIFT_TAB: edit_op(EDIT_PREVIOUS_FIELD); return 1;
        case KEY_F1:
            if (!e.text_mode) show_help(5, help_item(e.current_field), 0, payment_block.entry_kind);
            return 1;
        default: return 0;
    }
}

}  // namespace

int char_accepted(int char_class, unsigned char c) {
    bool digit = c >= '0' && c <= '9';
    switch (char_class) {
        case CLASS_DIGITS: return digit;
        case CLASS_AMOUNT: return digit || c == '.' || c == ',';
        case CLASS_PATH: return c >= 0x20 && c != 0x7F;
        case CLASS_TEXT:
            if (digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
            switch (c) {
                case ' ': case '$': case '%': case '&': case '*': case '+': case ',': case '-':
                case '.': case '/':
                case 0x84: case 0x94: case 0x81: case 0x8E: case 0x99: case 0x9A: case 0xE1:
                    return 1;
                default: return 0;
            }
        default: return 0;
    }
}

int end_of_text_cell(const FormField& f) {
    if (f.last >= f.length - 1) return f.length - 1;
    return f.last + 1;
}

namespace {

// One key or mouse poll for the editor; 1 when it was used.
int edit_key(int key, int scan) {
    FormEditor& e = form_editor;
    if (key == -1) {
        MouseState m = mouse_state();
        if (m.left && !m.right) return click_field(m.x, m.y);
        return 0;
    }
    if (key == 0) return extended_key(scan);
    if (key == KEY_BACKSPACE) {
        edit_op(EDIT_BACKSPACE);
        return 1;
    }
    if (key == KEY_TAB || key == KEY_ENTER) {
        edit_op(EDIT_NEXT_FIELD);
        return 1;
    }
    if (key < 0 || key > 255) return 0;
    unsigned char c = static_cast<unsigned char>(key);
    if (!char_accepted(current().char_class, c)) return 0;
    // Comes after the class check, which has to accept the point first; the amount thus holds
    // commas only as typed separators.
    if (!e.text_mode && e.current_field == FIELD_AMOUNT && c == '.') c = ',';
    // The cursor line is taken off before any cell changes, so that it never puts back
    // pixels of a character that has moved.
    draw_cursor(CURSOR_ERASE);
    edit_op(EDIT_INSERT);
    if (!e.text_mode) text_colour = 9;
    type_char(c);
    draw_cursor(CURSOR_MOVE);
    return 1;
}

}  // namespace

int form_key_handler(int key, int scan) {
    const FormEditor& e = form_editor;
    // Noted before the key is handled, since edit_key may already have moved the cursor to another
    // field.
    const bool on_bank_code = !e.text_mode && e.current_field == FIELD_BANK_CODE;
    const int used = edit_key(key, scan);
    // Whichever way the cursor left the bank-code field, the bank's name may follow the code.
    if (on_bank_code && !e.text_mode && e.current_field != FIELD_BANK_CODE) bank_code_field_left();
    return used;
}

void type_char(unsigned char c) {
    FormEditor& e = form_editor;
    FormField& f = current();
    f.cells[e.cursor] = char(c);
    redraw_cell(c);
    // A blank does not extend the text. After "AB" a typed blank only moves the cursor and last
    // stays 1; a following C in cell 3 sets last to 3, and the blank between then counts as text.
    if (c != ' ' && e.cursor > f.last) f.last = e.cursor;
    // On the last cell the cursor stays put, so further typing replaces that cell's character.
    if (e.cursor < f.length - 1) ++e.cursor;
}

void edit_op(int op) {
    FormEditor& e = form_editor;
    FormField& f = current();
    const int field = e.current_field;
    switch (op) {
        case EDIT_LEFT:
            // From cell 0 this goes to the previous field's last cell, not to the end of its text.
            if (e.cursor > 0) move_to(field, e.cursor - 1);
            else if (field > 0) move_to(field - 1, e.fields[field - 1].length - 1);
            break;
        case EDIT_RIGHT:
            if (e.cursor < f.length - 1) move_to(field, e.cursor + 1);
            else if (field < e.field_count - 1) move_to(field + 1, 0);
            break;
        case EDIT_HOME: move_to(field, 0); break;
        case EDIT_END: move_to(field, end_of_text_cell(f)); break;
        case EDIT_NEXT_FIELD:
            if (field < e.field_count - 1) move_to(field + 1, 0);
            break;
        case EDIT_PREVIOUS_FIELD:
            if (field > 0) move_to(field - 1, 0);
            break;
        case EDIT_UP:
        case EDIT_DOWN:
            // Returns without the usual CURSOR_MOVE, which would overwrite the remembered column
            // that a run of Up and Down steps relies on.
            if (op == EDIT_UP ? move_up() : move_down()) draw_cursor(CURSOR_MOVE_VERTICAL);
            return;
        case EDIT_DELETE:
            draw_cursor(CURSOR_ERASE);
            delete_at_cursor();
            break;
        case EDIT_BACKSPACE:
            // Text never joins the previous field. With the cursor further behind the text,
            // Backspace just steps left, because delete_at_cursor finds nothing there.
            if (e.cursor == 0) return;
            draw_cursor(CURSOR_ERASE);
            --e.cursor;
            delete_at_cursor();
            break;
        case EDIT_INSERT:
            // The caller stores the typed character and redraws the cursor.
            insert_at_cursor();
            return;
        default: return;
    }
    draw_cursor(CURSOR_MOVE);
}

int click_field(int x, int y) {
    FormEditor& e = form_editor;
    for (int i = 0; i < e.field_count; ++i) {
        const FormField& f = e.fields[i];
        if (x < f.hit_left || x > f.hit_right || y < f.hit_top || y > f.hit_bottom) continue;
        // Dialog fields are placed relative to the dialog, so its left edge is taken off the
        // click's x first. A click left of the first cell gives cell 0, one beyond the field its
        // last cell; with cells 8 wide and the field at 40, x = 61 gives cell 2.
        int rx = e.text_mode ? x - 8 * dialog_column : x;
        int cell = rx < f.x ? 0 : (rx - f.x) / e.CELL_WIDTH;
        if (cell > f.length - 1) cell = f.length - 1;
        move_to(i, cell);
        draw_cursor(CURSOR_MOVE);
        // Waits for the release, otherwise the next mouse poll would take the same press as
        // another click.
        while (left_button_down()) {
        }
        return 1;
    }
    return 0;
}
