// Dialogs borrow the field editor for their one or two entry fields and give it back.
#include <cstring>
#include <iterator>

#include "form/field_editor.h"
#include "modal/modal_dialog.h"
#include "ui/dialog.h"
#include "ui/input.h"

namespace {

// The dialog's fields in text mode, blank, the cursor at the start of the first.
void install_fields(const FieldGeometry* fields, int count, int cursor_colour) {
    FormEditor& e = form_editor;
    // A larger count is cut, not refused: fields past FIELD_CAPACITY are dropped, and field_count
    // below gets the cut value.
    if (count > FIELD_CAPACITY) count = FIELD_CAPACITY;
    for (int i = 0; i < count; ++i) {
        FormField& f = e.fields[i];
        place_field(f, fields[i]);
        std::memset(f.cells, ' ', FIELD_CELLS);
        f.last = -1;
    }
    e.field_count = std::int16_t(count);
    e.current_field = 0;
    e.cursor = 0;
    e.text_mode = 1;
    // Text cells are 8 x 16 pixels. The Up and Down code measures fields with CELL_WIDTH, so here
    // a field of 10 cells at x = 80 ends at 160.
    e.CELL_WIDTH = 8;
    e.CELL_HEIGHT = 16;
    e.cursor_colour = std::int16_t(cursor_colour);
}

}  // namespace

void begin_text_mode(FormFieldState& saved, const FieldGeometry* fields, int count,
                     int cursor_colour) {
    FormEditor& e = form_editor;
    // The erase comes first, while the editor still holds the form's geometry and cell size;
    // install_fields overwrites both.
    draw_cursor(CURSOR_ERASE);
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        std::memcpy(saved.cells[i], e.fields[i].cells, FIELD_CELLS);
        saved.last[i] = e.fields[i].last;
    }
    saved.field_count = e.field_count;
    saved.current_field = e.current_field;
    saved.cursor = e.cursor;
    install_fields(fields, count, cursor_colour);
}

// For a dialog opened above another user of the editor: the whole editor is copied, geometry, mode
// and cell size included, so the end needs no setup_form_fields. The copy is taken after the
// erase.
void begin_nested_text_mode(FormEditor& saved, const FieldGeometry* fields, int count, int cursor_colour) {
    draw_cursor(CURSOR_ERASE);
    saved = form_editor;
    install_fields(fields, count, cursor_colour);
}

void end_nested_text_mode(const FormEditor& saved) {
    // The inner cursor went with the inner window.
    form_editor = saved;
    form_editor.cursor_shown = 0;
    draw_cursor(CURSOR_DRAW);
}

void end_text_mode(const FormFieldState& saved) {
    FormEditor& e = form_editor;
    // The dialog's cursor went with the dialog's window.
    e.cursor_shown = 0;
    e.text_mode = 0;
    // The saved state holds texts but no geometry, so the form's fields are set up anew first and
    // the texts copied in afterwards. The cursor then goes to cell 0 of field 0.
    setup_form_fields(0);
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        std::memcpy(e.fields[i].cells, saved.cells[i], FIELD_CELLS);
        e.fields[i].last = saved.last[i];
    }
    e.current_field = 0;
    e.cursor = 0;
    draw_cursor(CURSOR_DRAW);
}

int field_dialog_key(int key, int extended, void*) {
    form_key_handler(key, extended);
    return modal::GO_ON;
}

// The position is ignored: a click reaches the form's handler as key -1, and the dialog stays
// open.
int field_dialog_click(int, int, void*) {
    form_key_handler(-1, 0);
    return modal::GO_ON;
}

// Needs the dialog's fields installed beforehand by one of the begin functions, since it places
// and draws the cursor in field 0 at once.
int run_field_dialog(const FieldDialog& f) {
    form_editor.current_field = 0;
    form_editor.cursor = std::int16_t(f.first_cell);
    draw_cursor(CURSOR_DRAW);
    show_pointer();
    const modal::Key* keys = f.enter_confirms ? CONFIRM_KEYS : FIELD_DIALOG_KEYS;
    // The count must follow the same condition as the table above, or the dialog would read past
    // the shorter one.
    const int key_count = f.enter_confirms ? int(std::size(CONFIRM_KEYS)) : int(std::size(FIELD_DIALOG_KEYS));
    modal::Dialog d{&dialog_input, f.origin_x, f.origin_y, f.buttons, f.button_count, keys, key_count,
                    press_picture_button};
    d.chosen = f.chosen;
    d.on_key = f.on_key;
    d.on_click = f.on_click;
    d.on_pointer = f.on_pointer;
    d.context = f.context;
    return modal::run(d);
}
