#include "ui/fatal_error.h"

#include "dos/ems_buffer.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "platform/cp437.h"

void fatal_error(int column, int row, int kind) {
    int x = 8 * column, y = 16 * row;
    text_colour = 11;
    background_colour = 4;
    set_main_palette();  // visible even while start-up still shows black
    hide_pointer();
    if (kind == FATAL_MEMORY) {
        gfx::set_viewport(x, y, x + 288, y + 112);
        gfx::set_text_window(row + 2, column + 3, row + 6, column + 35);
        clear_cells(column, row, column + 35, 2, row + 6);
        gfx::set_colour(15);
        gfx::rectangle(4, 4, 284, 108);
        gfx::set_text_position(2, 1);
        draw_text("Speicherkapazität ist erschöpft!"_cp);
        gfx::set_text_position(5, 1);
        draw_text("     ZEP.EXE wird beendet!"_cp);
    } else if (kind == FATAL_INTERNAL) {
        gfx::set_viewport(x, y, x + 192, y + 96);
        gfx::set_text_window(row + 2, column + 3, row + 5, column + 23);
        clear_cells(column, row, column + 23, 2, row + 5);
        gfx::set_colour(15);
        gfx::rectangle(4, 4, 188, 92);
        gfx::set_text_position(2, 1);
        draw_text("  Interner Fehler!"_cp);
        gfx::set_text_position(5, 1);
        draw_text("ZEP.EXE wird beendet!"_cp);
    }
    wait_for_release();
    show_pointer();
    while (!mouse_button_down() && !bios::key_ready()) {
    }
    if (bios::key_ready()) bios::read_keystroke();  // consumed, so it does not reach the prompt
    wait_for_release();
    gfx::close_graph();
    if (ems_in_use) ems_release();
    dos::exit_program(-1);
}
