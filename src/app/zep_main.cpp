#include "app/zep_main.h"

#include <cstdio>
#include <cstring>

#include "app/event_loop.h"
#include "app/startup_checks.h"
#include "block/payment_block.h"
#include "dos/ems_buffer.h"
#include "platform/bios/printer.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/text.h"

std::int16_t quit_requested = 0;

namespace {

// "%d.%d.%d" of today with every digit 0 written as the letter O.
void build_date_text() {
    platform::Date d = dos::get_date();
    char* text = payment_block.date_text;
    std::memset(text, 0, sizeof payment_block.date_text);
    std::snprintf(text, sizeof payment_block.date_text, "%d.%d.%d", d.day, d.month, d.year % 100);
    for (char* p = text; *p; ++p)
        if (*p == '0') *p = 'O';
}

// Stands in for the command table until it exists: Alt+E ends the program.
int provisional_quit_handler(int key, int extended_key) {
    if (key == 0 && extended_key == 0x12) {
        quit_requested = 1;
        return 1;
    }
    return key == 0 ? 1 : 0;
}

void start_up() {
    check_memory();
    check_required_files();
    bios::printer_init(0);
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    enter_graphics_mode();
    mouse_init();
    set_black_palette();
    load_font();
    show_pointer();
    build_date_text();
    text_colour = 9;
    set_main_palette();
    set_event_handlers(nullptr, nullptr, provisional_quit_handler);
}

void shut_down() {
    gfx::close_graph();
    if (ems_in_use) ems_release();
}

}  // namespace

int zep_main() {
    start_up();
    run_event_loop();
    shut_down();
    return 0;
}
