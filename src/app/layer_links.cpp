/*
 * Fills the link structs of the lower layers with functions from higher ones, so that a lower
 * layer can call upwards through its own header. The initialisers are positional: their order must
 * match the members of each struct.
 */
#include "app/layer_links.h"

#include "app/command_table.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/block_changes.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "master_data/update_prompts.h"
#include "output/payment_list.h"
#include "printer_output/printer_output.h"
#include "sepa/girocode.h"
#include "ui/fatal_error.h"
#include "ui/help.h"
#include "ui/menu_bar.h"

// form_mode returns entry_kind unconverted, so both pairs of constants must stay equal.
static_assert(KIND_CREDIT == FORM_CREDIT && KIND_DEBIT == FORM_DEBIT,
              "the toolkit takes a payment's kind as the form's mode");

namespace {

int form_mode() { return payment_block.entry_kind; }
const char* block_title_text() { return payment_block.block_title; }

}  // namespace

void link_layers() {
    menu_bar_links = MenuBarLinks{form_mode, dispatch_command};
    block_links = BlockLinks{clear_form_fields, show_originator, draw_block_title};
    paging_links = PagingLinks{reconcile_payee};
    fatal_links = FatalLinks{rescue_unsaved_block};
    printer_output_links = PrinterOutputLinks{block_title_text};
    payment_list_links = PaymentListLinks{payment_block_girocodes};
}
