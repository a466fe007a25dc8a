/*
 * Edits one line of text at its end, inside the topmost window. read_line draws the field and runs
 * a modal dialog whose hooks, edit for keys and answer for the closing choice, share one
 * LineField. Both hooks take the cursor off the screen before they do anything else, and edit puts
 * it back after the change.
 */
#include "install/line_editor.h"

#include <array>

#include "install/install_state.h"
#include "install/window.h"
#include "modal/modal_dialog.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int SCAN_LEFT = 0x4B;
constexpr int SCAN_DELETE = 0x53;

// The underline cursor: the two bottom pixel rows of a cell, with what lay under it.
class Cursor {
public:
    // Must not be called twice without hide between, or the cursor itself would be saved as the
    // background. Coordinates are whole-screen pixels: column 20, row 4 gives x 160 to 167, y 78
    // and 79.
    void show(int screen_column, int screen_row) {
        left_ = screen_column * 8;
        top_ = screen_row * 16 + 14;
        gfx::get_image(left_, top_, left_ + 7, top_ + 1, under_.data());
        gfx::set_fill_colour(install_script.cursor_colour);
        gfx::bar(left_, top_, left_ + 7, top_ + 1);
        shown_ = true;
    }
    void hide() {
        if (shown_) gfx::put_image(left_, top_, under_.data(), gfx::COPY_PUT);
        shown_ = false;
    }

private:
    int left_ = 0, top_ = 0;
    bool shown_ = false;
    // 12 bytes: a 4-byte header, then one byte for each of four planes in each of two rows.
    std::array<unsigned char, 4 + 1 * 4 * 2> under_{};  // an 8 x 2 image block
};

bool printable(int ch) { return ch >= 0x20 && ch != 0x7F; }

// The field being edited, for the dialog's hooks.
struct LineField {
    int row, column, room;
    // The caller's own string, so edits stay in it even when the dialog is cancelled.
    std::string& text;
    int screen_column, screen_row;  // the field's first character
    Cursor cursor;
};

// Enter accepts, Esc cancels.
constexpr modal::Button ANSWERS[] = {modal::key_choice(1), modal::key_choice(0)};
constexpr modal::Key KEYS[] = {{KEY_ENTER, 0, 0}};

int answer(int button, void* context) {
    LineField& f = *static_cast<LineField*>(context);
    f.cursor.hide();
    // Only an accepted text loses its trailing blanks; one of blanks alone becomes empty, which
    // target_dialog refuses.
    if (ANSWERS[button].result == 1)
        while (!f.text.empty() && f.text.back() == ' ') f.text.pop_back();
    return ANSWERS[button].result;
}

int edit(int ch, int scan, void* context) {
    LineField& f = *static_cast<LineField*>(context);
    std::string& text = f.text;
    // Hidden before any writing: restoring the saved pixels later would wipe the bottom of a newly
    // drawn character.
    f.cursor.hide();
    // ch == 0 marks a key without a character; keypad 4 with Num Lock shares Cursor-left's scan
    // code but brings '4'.
    if (ch == KEY_BACKSPACE || (ch == 0 && scan == SCAN_LEFT)) {
        if (!text.empty()) {
            text.pop_back();
            // The size is already reduced, so it is the removed character's index: "ZEP" shrinks
            // to 2 and cell 2 is blanked.
            write_text(" ", f.row, f.column + int(text.size()));
        }
    } else if (ch == 0 && scan == SCAN_DELETE) {
        write_text(std::string(text.size(), ' '), f.row, f.column);
        text.clear();
    } else if (ch != 0 && printable(ch) && int(text.size()) < f.room) {
        write_text(std::string(1, char(ch)), f.row, f.column + int(text.size()));
        text.push_back(char(ch));
    }
    // In a full field the cursor stands one cell past its end, so the caller must leave that cell
    // free.
    f.cursor.show(f.screen_column + int(text.size()), f.screen_row);
    return modal::GO_ON;
}

}  // namespace

int read_line(int row, int column, int room, std::string& text) {
    if (int(text.size()) > room) text.resize(std::size_t(room));
    write_text(std::string(std::size_t(room), ' '), row, column);
    write_text(text, row, column);

    // The window's screen cell of the field's first character.
    int origin_column = 0, origin_row = 0;
    window_origin(origin_column, origin_row);
    LineField field{row, column, room, text, origin_column + column, origin_row + row, Cursor{}};
    field.cursor.show(field.screen_column + int(text.size()), field.screen_row);

    modal::Dialog d{&keyboard_input, 0, 0, ANSWERS, 2, KEYS, 1};
    d.chosen = answer;
    d.on_key = edit;
    d.context = &field;
    return modal::run(d);
}
