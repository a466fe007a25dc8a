// reset_program gives every subsystem the state the program has before any of its code runs:
// each global is compared with its bytes as this binary found them at load time.
#include "app/reset_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/command_table_test_seam.h"
#include "app/window_caption.h"
#include "app/zep_main.h"
#include "bank_codes/bank_code_index_test_seam.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/saved_block.h"
#include "ems/ems_buffer.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "master_data/payee_picker.h"
#include "output/dtaus_writer.h"
#include "output/payment_list.h"
#include "output/reprint.h"
#include "platform/bios/keyboard.h"
#include "platform/ems/ems.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/mouse/mouse.h"
#include "platform/platform_test_seam.h"
#include "printer_output/printer_output.h"
#include "printer_output/printer_output_state.h"
#include "search/archive_scan.h"
#include "search/search_dialog.h"
#include "sepa/sepa_export.h"
#include "sepa/sepa_test_seam.h"
#include "settings/printer_settings.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/support/program_dir.h"
#include "tools/replace_purpose.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/text.h"
#include "ui/window_title.h"

namespace {

// One watched variable. The untyped address and the size let the test both overwrite and reread it
// without knowing its type; the name serves the failure message.
struct Global {
    const char* name;
    void* at;
    std::size_t size;
    std::string at_load;  // its bytes before main
};

// Copies the raw bytes, zeros included, because the length is given and no terminator is looked
// for. Two such copies are equal only if the whole object matches, so for a text array the bytes
// behind the terminator count too.
std::string bytes_of(const void* at, std::size_t size) { return std::string(static_cast<const char*>(at), size); }

// The argument is used as written: its spelling becomes the name, so a failure reads
// payment_block.total and not just total. It has to be an lvalue, and for an array sizeof takes in
// every element. The bytes are copied at the moment the entry is built.
#define GLOBAL(g) Global{#g, &(g), sizeof(g), bytes_of(&(g), sizeof(g))}

// The state is constant-initialised, so these copies, made while the test binary is loaded,
// hold the program's start values. Structs with padding are taken field by field.
const std::vector<Global> GLOBALS = {
    GLOBAL(mouse_present), GLOBAL(pointer_show_count), GLOBAL(virtual_pointer_x),
    GLOBAL(virtual_pointer_y), GLOBAL(text_colour), GLOBAL(background_colour), GLOBAL(hot_colour),
    GLOBAL(label_colour), GLOBAL(dialog_rect), GLOBAL(bar_buttons), GLOBAL(menu_bar), GLOBAL(menu_bar_links),
    GLOBAL(ems_in_use), GLOBAL(ems_handle), GLOBAL(ems_frame),
    GLOBAL(payment_block.slots), GLOBAL(payment_block.current_index), GLOBAL(payment_block.last_index),
    GLOBAL(payment_block.save_index), GLOBAL(payment_block.total), GLOBAL(payment_block.entry_kind),
    GLOBAL(payment_block.entry_text_key), GLOBAL(payment_block.block_file_name),
    GLOBAL(payment_block.block_title), GLOBAL(payment_block.reference_number),
    GLOBAL(payment_block.date_text), GLOBAL(payment_block.originator), GLOBAL(saved_block),
    GLOBAL(block_links),
    GLOBAL(settings.month_break), GLOBAL(settings.drive), GLOBAL(settings.manual_feed),
    GLOBAL(settings.pitch), GLOBAL(settings.discount_default), GLOBAL(settings.duplicate),
    GLOBAL(margin), GLOBAL(dtaus_date6), GLOBAL(bank_code_node_reads),
    GLOBAL(payee_table), GLOBAL(payee_last), GLOBAL(originator_table), GLOBAL(originator_last),
    GLOBAL(default_originator), GLOBAL(payees_modified), GLOBAL(payee_matches), GLOBAL(payee_match_count),
    GLOBAL(form_editor), GLOBAL(dialog_column), GLOBAL(dialog_row), GLOBAL(paging_links),
    GLOBAL(replace_search_text), GLOBAL(replace_with_text), GLOBAL(replace_confirm),
    GLOBAL(search_criteria), GLOBAL(search_blocks), GLOBAL(search_block_count), GLOBAL(search_hits),
    GLOBAL(search_hit_last), GLOBAL(quit_requested), GLOBAL(last_command),
    GLOBAL(sepa_settings.output), GLOBAL(sepa_settings.version), GLOBAL(sepa_settings.currency),
    GLOBAL(sepa_settings.creditor_id), GLOBAL(sepa_settings.debit_kind), GLOBAL(sepa_settings.lead_days),
    GLOBAL(sepa_settings_notes.count), GLOBAL(sepa_settings_notes.lines), GLOBAL(mandate_count),
    GLOBAL(mandates_modified), GLOBAL(mandate_notes.count), GLOBAL(mandate_notes.lines),
    GLOBAL(mandate_file_incomplete), GLOBAL(sepa_credits.count),
    GLOBAL(sepa_debits.count), GLOBAL(sepa_file_written),
    GLOBAL(printer_settings.print_to), GLOBAL(printer_settings.printer), GLOBAL(printer_settings.pdf_folder),
    GLOBAL(printer_settings_notes.count), GLOBAL(printer_settings_notes.lines), GLOBAL(announced_results.text),
    GLOBAL(announced_results.count), GLOBAL(announced_results.command_has_one),
    GLOBAL(window_caption), GLOBAL(printout_name), GLOBAL(printout_title), GLOBAL(printer_output_links),
    GLOBAL(payment_list_links), GLOBAL(last_transfer.kind), GLOBAL(last_transfer.euro), GLOBAL(last_transfer.count),
    GLOBAL(last_transfer.due_moved),
    GLOBAL(last_transfer.files), GLOBAL(last_transfer.block.slots), GLOBAL(last_transfer.block.originator),
    GLOBAL(last_transfer.block.block_file_name),
};

// Runs the program so that its resources are in use, spoils the watched globals, resets, and then
// compares. Globals are checked by their bytes; the platform's own state is asked through its
// functions.
TEST(ResetProgram, GivesEveryGlobalAndTheMachineTheirStartValues) {
    {
        // Declared before the session, so the directory is destroyed after it. The inner block
        // ends before the comparisons, which therefore see the state that remains once the session
        // is gone as well.
        test_support::ProgramDir dir;
        headless::Session s;
        // The program ends with the pull-down open: its stores, the font, the button pictures,
        // the cells' backgrounds, the bank-code file and the expanded memory are all in use.
        s.type("Adler").key("Alt+D");
        EXPECT_EQ(s.run(zep_main), 0);
        // Pages must still be taken here. Otherwise the later check that all pages are free would
        // pass without reset_program having released anything.
        EXPECT_LT(ems::free_pages(), ems::DEFAULT_PAGES);
        // A global that the run never changed would still hold its start value, and a reset that
        // forgot it would go unnoticed. After the fill, a forgotten two-byte number reads 0xA5A5.
        // Handles such as ems_handle are overwritten as well, so the reset must free the pages
        // without relying on them. Entries have to be types that bear a raw overwrite; a
        // std::string in the list would be ruined by it.
        for (const Global& g : GLOBALS) std::memset(g.at, 0xA5, g.size);

        // Called while the session and the directory still exist, directly after the fill, so
        // nothing else has a chance to repair a global first.
        reset_program();
    }
    // EXPECT and not ASSERT: one run lists every global that differs, each by its name.
    for (const Global& g : GLOBALS) EXPECT_EQ(bytes_of(g.at, g.size), g.at_load) << g.name;

    EXPECT_EQ(bios::keys_queued(), 0u);
    EXPECT_FALSE(mouse::pointer_visible());
    // Both start at 0, which is not the expected position, so a call that left them unset would
    // fail. The expected 320, 240 is the middle of a 640 by 480 screen.
    int x = 0, y = 0;
    mouse::pointer_position(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    EXPECT_EQ(ems::free_pages(), ems::DEFAULT_PAGES) << "nothing allocated";
    // The corners are inclusive: 639 and 479 are the last column and row of 640 by 480.
    const gfx::Viewport v = gfx::get_viewport();
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(v.bottom, 479);
    EXPECT_FALSE(screen::get().graphics_mode);
    // A sample of the pixel store: index 640 * 100 + 100 = 64100 is column 100 of row 100, with
    // 640 pixels to a row.
    EXPECT_EQ(screen::get().pixels[640 * 100 + 100], 0);
}

}  // namespace
