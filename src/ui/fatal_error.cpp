#include "ui/fatal_error.h"

#include "dos/ems_buffer.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "platform/cp437.h"

namespace {

// A box of whole text cells: its two lines and its size.
struct FatalBox {
    const char* first;
    const char* second;
    int columns, rows;
};

constexpr FatalBox MEMORY_BOX = {"Speicherkapazität ist erschöpft!"_cp, "     ZEP.EXE wird beendet!"_cp, 36, 7};
constexpr FatalBox INTERNAL_BOX = {"  Interner Fehler!"_cp, "ZEP.EXE wird beendet!"_cp, 24, 6};

// The box's cells cleared to the red background, a white outline four pixels inside its edges,
// and the two lines in its text window.
void draw_box(int column, int row, const FatalBox& box) {
    const int x = 8 * column, y = 16 * row, width = 8 * box.columns, height = 16 * box.rows;
    gfx::set_viewport(x, y, x + width, y + height);
    gfx::set_text_window(row + 2, column + 3, row + box.rows - 1, column + box.columns - 1);
    clear_cells(column, row, column + box.columns - 1, 2, row + box.rows - 1);
    gfx::set_colour(15);
    gfx::rectangle(4, 4, width - 4, height - 4);
    gfx::set_text_position(2, 1);
    draw_text(box.first);
    gfx::set_text_position(5, 1);
    draw_text(box.second);
}

}  // namespace

void fatal_error(int column, int row, int kind) {
    text_colour = 11;
    background_colour = 4;
    set_main_palette();  // visible even while start-up still shows black
    hide_pointer();
    if (kind == FATAL_MEMORY) draw_box(column, row, MEMORY_BOX);
    else if (kind == FATAL_INTERNAL) draw_box(column, row, INTERNAL_BOX);
    wait_for_release();
    show_pointer();
    // A key is read from the BIOS, so it does not reach the prompt; any mouse button ends it too.
    modal::Dialog box{&bios_input, 0, 0, nullptr, 0, nullptr, 0};
    box.on_key = modal::any_key_closes;
    box.on_pointer = [](const MouseState& m, void*) { return m.left || m.right ? 0 : modal::GO_ON; };
    modal::run(box);
    wait_for_release();
    gfx::close_graph();
    if (ems_in_use) ems_release();
    dos::exit_program(-1);
}
