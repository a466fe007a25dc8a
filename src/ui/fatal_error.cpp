#include "ui/fatal_error.h"

#include <cstdio>
#include <cstring>

#include "ems/ems_buffer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/ui_state.h"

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
// and the two lines in its text window. A kept block adds two rows that name its file, between
// the reason and the end.
void draw_box(int column, int row, const FatalBox& box, const char* kept) {
    const int rows = box.rows + (kept ? 2 : 0);
    const int x = 8 * column, y = 16 * row, width = 8 * box.columns, height = 16 * rows;
    gfx::set_viewport(x, y, x + width, y + height);
    gfx::set_text_window(row + 2, column + 3, row + rows - 1, column + box.columns - 1);
    clear_cells(column, row, column + box.columns - 1, 2, row + rows - 1);
    gfx::set_colour(15);
    gfx::rectangle(4, 4, width - 4, height - 4);
    gfx::set_text_position(2, 1);
    draw_text(box.first);
    if (kept) {
        // Centred in the text window, which is three columns narrower than the box.
        auto centred = [&](int text_row, const char* text) {
            const int free = box.columns - 3 - int(std::strlen(text));
            gfx::set_text_position(text_row, 1 + (free > 0 ? free / 2 : 0));
            draw_text(text);
        };
        centred(4, "Block gesichert in");
        centred(5, kept);
    }
    gfx::set_text_position(kept ? 7 : 5, 1);
    draw_text(box.second);
}

const char* keep_nothing() { return nullptr; }

}  // namespace

FatalLinks fatal_links{keep_nothing};

void reset_fatal_links() { fatal_links = FatalLinks{keep_nothing}; }

const char* keep_unsaved_block() {
    // Keeping the block must not come back here: a box from inside it ends without keeping.
    static bool keeping = false;
    if (keeping) return nullptr;
    struct Keeping {
        Keeping() { keeping = true; }
        ~Keeping() { keeping = false; }
    } guard;
    return fatal_links.rescue();
}

void print_kept_block(const char* kept) {
    if (!kept) return;
    char text[80];
    std::snprintf(text, sizeof text, "Ungespeicherte Zahlungen wurden in %s gesichert.\n", kept);
    dos::print(text);
}

void fatal_error(int column, int row, int kind) {
    const char* kept = keep_unsaved_block();
    text_colour = 11;
    background_colour = 4;
    set_main_palette();  // visible even while start-up still shows black
    hide_pointer();
    if (kind == FATAL_MEMORY) draw_box(column, row, MEMORY_BOX, kept);
    else if (kind == FATAL_INTERNAL) draw_box(column, row, INTERNAL_BOX, kept);
    wait_for_release();
    show_pointer();
    wait_for_key_or_click();
    gfx::close_graph();
    if (ems_in_use) ems_release();
    dos::exit_program(-1);
}
