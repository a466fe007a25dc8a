// The cursor line under the current cell. The pixels under it are saved in screen coordinates,
// so that it can be taken off again whatever viewport is set by then.
#include "form/field_editor.h"
#include "modal/keep_screen.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"

namespace {

// Runs the drawing with the whole screen as viewport.
template <class F>
void on_screen(F draw) {
    modal::KeepScreen keep{modal::KEEP_VIEWPORT};
    gfx::set_viewport(0, 0, 639, 479, true);
    draw();
}

}  // namespace

void draw_cursor(int mode) {
    FormEditor& e = form_editor;
    const FormField& f = e.fields[e.current_field];
    const int cell_x = f.x + e.cursor * e.CELL_WIDTH;
    hide_pointer();
    gfx::Viewport v = gfx::get_viewport();
    on_screen([&] {
        if (e.cursor_shown) {
            for (int i = 0; i < e.cursor_width; ++i)
                gfx::put_pixel(e.cursor_x + i, e.cursor_y, e.cursor_pixels[i]);
            e.cursor_shown = 0;
        }
        if (mode == CURSOR_ERASE) return;
        e.cursor_x = std::int16_t(v.left + cell_x);
        e.cursor_y = std::int16_t(v.top + f.y + e.CELL_HEIGHT - 1);
        e.cursor_width = std::int16_t(e.CELL_WIDTH);
        for (int i = 0; i < e.cursor_width; ++i) {
            e.cursor_pixels[i] = std::uint8_t(gfx::get_pixel(e.cursor_x + i, e.cursor_y));
            gfx::put_pixel(e.cursor_x + i, e.cursor_y, e.cursor_colour);
        }
        e.cursor_shown = 1;
    });
    if (mode != CURSOR_MOVE_VERTICAL) {
        e.remembered_field = e.current_field;
        e.remembered_cell = e.cursor;
        e.remembered_x = std::int16_t(cell_x);
    }
    show_pointer();
}
