// The cursor line under the current cell. The pixels under it are saved in screen coordinates,
// so that it can be taken off again whatever viewport is set by then.
#include "form/field_editor.h"
#include "ui/input.h"
#include "ui/style_painter.h"

void draw_cursor(int mode) {
    FormEditor& e = form_editor;
    const FormField& f = e.fields[e.current_field];
    const int cell_x = f.x + e.cursor * e.CELL_WIDTH;
    hide_pointer();
    if (e.cursor_shown) {
        paint::put_back_line(e.cursor_x, e.cursor_y, e.cursor_width, e.cursor_pixels);
        e.cursor_shown = 0;
    }
    if (mode != CURSOR_ERASE) {
        const paint::ScreenPoint at = paint::on_screen(cell_x, f.y + e.CELL_HEIGHT - 1);
        e.cursor_x = std::int16_t(at.x);
        e.cursor_y = std::int16_t(at.y);
        e.cursor_width = std::int16_t(e.CELL_WIDTH);
        paint::keeping_line(e.cursor_x, e.cursor_y, e.cursor_width, e.cursor_colour, e.cursor_pixels);
        e.cursor_shown = 1;
    }
    if (mode != CURSOR_MOVE_VERTICAL) {
        e.remembered_field = e.current_field;
        e.remembered_cell = e.cursor;
        e.remembered_x = std::int16_t(cell_x);
    }
    show_pointer();
}
