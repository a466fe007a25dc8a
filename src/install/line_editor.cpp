#include "install/line_editor.h"

#include <array>

#include "install/install_state.h"
#include "install/window.h"
#include "platform/bios/keyboard.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int SCAN_LEFT = 0x4B;
constexpr int SCAN_DELETE = 0x53;

// The underline cursor: the two bottom pixel rows of a cell, with what lay under it.
class Cursor {
public:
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
    std::array<unsigned char, 4 + 1 * 4 * 2> under_{};  // an 8 x 2 image block
};

bool printable(int ch) { return ch >= 0x20 && ch != 0x7F; }

}  // namespace

int read_line(int row, int column, int room, std::string& text) {
    if (int(text.size()) > room) text.resize(std::size_t(room));
    write_text(std::string(std::size_t(room), ' '), row, column);
    write_text(text, row, column);

    // The window's screen cell of the field's first character.
    int origin_column = 0, origin_row = 0;
    window_origin(origin_column, origin_row);
    origin_column += column;
    origin_row += row;

    Cursor cursor;
    cursor.show(origin_column + int(text.size()), origin_row);
    for (;;) {
        const std::uint16_t key = bios::read_keystroke();
        const int ch = key & 0xFF, scan = key >> 8;
        cursor.hide();
        if (ch == KEY_ENTER) {
            while (!text.empty() && text.back() == ' ') text.pop_back();
            return 1;
        }
        if (ch == KEY_ESCAPE) return 0;
        if (ch == KEY_BACKSPACE || (ch == 0 && scan == SCAN_LEFT)) {
            if (!text.empty()) {
                text.pop_back();
                write_text(" ", row, column + int(text.size()));
            }
        } else if (ch == 0 && scan == SCAN_DELETE) {
            write_text(std::string(text.size(), ' '), row, column);
            text.clear();
        } else if (ch != 0 && printable(ch) && int(text.size()) < room) {
            write_text(std::string(1, char(ch)), row, column + int(text.size()));
            text.push_back(char(ch));
        }
        cursor.show(origin_column + int(text.size()), origin_row);
    }
}
