// The one text-entry mechanism of the program: it edits the fields of the FormEditor table, the
// payment form's or, in text mode, a dialog's. Always insert mode; the cursor may stand behind
// the end of the text.
#pragma once

#include <cstdint>

#include "form/form_layout.h"
#include "modal/modal_dialog.h"

// Editing steps of edit_op.
inline constexpr int EDIT_LEFT = 0;
inline constexpr int EDIT_RIGHT = 1;
inline constexpr int EDIT_UP = 2;
inline constexpr int EDIT_DOWN = 3;
inline constexpr int EDIT_HOME = 4;
inline constexpr int EDIT_END = 5;
inline constexpr int EDIT_DELETE = 6;
inline constexpr int EDIT_BACKSPACE = 7;
inline constexpr int EDIT_INSERT = 8;
inline constexpr int EDIT_NEXT_FIELD = 9;
inline constexpr int EDIT_PREVIOUS_FIELD = 10;

// Modes of draw_cursor.
inline constexpr int CURSOR_DRAW = 0;
inline constexpr int CURSOR_ERASE = 1;
inline constexpr int CURSOR_MOVE = 2;
inline constexpr int CURSOR_MOVE_VERTICAL = 3;  // keeps the remembered column

// key: the character, 0 for an extended key (then scan is its code), -1 for mouse polling.
// 1 when the editor used the event.
int form_key_handler(int key, int scan);
void edit_op(int op);
void type_char(unsigned char character);
int click_field(int x, int y);
void draw_cursor(int mode);
int vertical_target(int keep_column);
// The vertical steps of edit_op: current_field and cursor set for the new place; 0 when the
// cursor cannot move (Down in the last field, Up in field 0).
int move_down();
int move_up();

// 1 when the character class takes the code page 437 character.
int char_accepted(int char_class, unsigned char character);
// The cell behind the text: last + 1, the last cell of a full field, 0 when empty.
int end_of_text_cell(const FormField& field);

// The form's field contents while a dialog borrows the editor.
struct FormFieldState {
    char cells[FIELD_CAPACITY][FIELD_CELLS];
    std::int16_t last[FIELD_CAPACITY];
    std::int16_t field_count, current_field, cursor;
};

// Saves the form's fields into saved, erases the form's cursor and installs the dialog's fields
// (cells blank, last -1, cursor in field 0, cell 0) in text mode with 8 x 16 cells. The dialog
// sets dialog_column and dialog_row first and draws the cursor when its contents are drawn.
void begin_text_mode(FormFieldState& saved, const FieldGeometry* fields, int count,
                     int cursor_colour);
// After close_dialog: puts the form's fields back, text mode off (setup_form_fields (0)),
// cursor at field 0, cell 0, drawn.
void end_text_mode(const FormFieldState& saved);

// A dialog opened over a dialog that has the editor: the whole editor state is kept in saved
// (the outer dialog's fields and cursor, which is erased) and the new fields are installed as
// begin_text_mode does. end_nested_text_mode, after the inner window closed, puts it all back
// and draws the outer cursor again.
void begin_nested_text_mode(FormEditor& saved, const FieldGeometry* fields, int count, int cursor_colour);
void end_nested_text_mode(const FormEditor& saved);

// The modal runner's hooks for a dialog in text mode: the keys and clicks its buttons do not
// take go to the field editor, and the dialog goes on.
int field_dialog_key(int key, int extended, void* context);
int field_dialog_click(int x, int y, void* context);

// A dialog in text mode for the modal runner: its buttons (shown pressed when chosen), what
// ends it and the hooks for what its buttons do not take, the field editor's unless it has its
// own. F10 chooses the first button, Esc the cancel button; Enter moves to the next field where
// it does not confirm.
struct FieldDialog {
    int origin_x, origin_y;  // the screen pixel that clicks are made relative to
    const modal::Button* buttons;
    int button_count;
    void* context = nullptr;
    int (*chosen)(int button, void* context) = nullptr;
    int (*on_key)(int key, int extended, void* context) = field_dialog_key;
    int (*on_click)(int x, int y, void* context) = field_dialog_click;
    int (*on_pointer)(const MouseState& mouse, void* context) = nullptr;
    bool enter_confirms = false;
    int first_cell = 0;  // the cursor's cell in the first field
};
// Puts the cursor into the first field, draws it, shows the pointer and runs the dialog to its
// result.
int run_field_dialog(const FieldDialog& dialog);
