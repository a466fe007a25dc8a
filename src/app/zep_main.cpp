#include "app/zep_main.h"

#include "app/command_table.h"
#include "app/event_loop.h"
#include "app/layer_links.h"
#include "app/rescue_note.h"
#include "app/reset_program.h"
#include "app/startup_checks.h"
#include "app/startup_notes.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"
#include "block/payment_block.h"
#include "dos/critical_error.h"
#include "ems/ems_buffer.h"
#include "form/field_editor.h"
#include "form/form_startup.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "platform/bios/printer.h"
#include "platform/host.h"
#include "search/search_dialog.h"
#include "sepa/sepa_notes.h"
#include "settings/printer_settings.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/palette.h"
#include "ui/style_painter.h"

namespace {

// The block is not saved here: only the user's save commands write it.
void shut_down() {
    close_bank_code_index();
    if (payees_modified) save_payees();
    if (mandates_modified) save_mandates();  // the payees' SEPA data an import brought
    paint::graphics_off();
    if (ems_in_use) ems_release();
}

// A signal to end (a shutdown, a logout, a closed terminal, Ctrl+C) asks nothing: unsaved
// payments go to the rescue file, which the next start names, and the program ends as after the
// quit command.
void end_on_signal(int) {
    const char* kept = keep_unsaved_block();
    shut_down();
    print_kept_block(kept);
}

// From the state a fresh process has, everything the main screen relies on, in a fixed order;
// the screen is built under the black palette and shown at once at the end.
void start_up() {
    reset_program();
    link_layers();
    platform::set_termination_step(end_on_signal);
    take_program_directory();
    check_memory();
    check_required_files();
    remove_stale_temporaries();
    bios::printer_init(0);
    install_critical_error_handler();
    reset_search_criteria();
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    enter_graphics_mode();
    mouse_init();
    load_settings();
    load_sepa_settings();
    load_printer_settings();
    load_button_images();
    set_black_palette();
    show_form_picture();
    load_payees();
    load_mandates();
    load_originators();
    load_default_originator();
    draw_menu_bar();
    show_pointer();
    setup_button_rects();
    start_form_block();
    open_bank_code_index();
    if (!load_bank_info()) show_bank_info_note();
    set_event_handlers(form_key_handler, menu_bar_handler, button_bar_handler);
    show_rescue_note();
    show_sepa_notes();
    show_startup_notes();
}

}  // namespace

int zep_main() {
    start_up();
    run_event_loop();
    shut_down();
    return 0;
}
