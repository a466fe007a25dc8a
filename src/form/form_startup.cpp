#include "form/form_startup.h"

#include <cstdio>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/currency_label.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_mode.h"
#include "form/form_paging.h"
#include "platform/dos/dos.h"
#include "settings/sepa_settings.h"
#include "ui/palette.h"
#include "ui/text.h"

void show_form_picture() {
    load_form_picture();
    if (amounts_in_euro()) show_currency_label();
    setup_form_fields(1);
    load_font();
    capture_cell_backgrounds();
    form_editor.field_count = PAYMENT_FIELD_COUNT;
}

void date_text_of(int day, int month, int year, char out[15]) {
    std::snprintf(out, 15, "%d.%d.%d", day, month, year % 100);
    for (int i = 0; out[i]; ++i)
        if (out[i] == '0') out[i] = 'O';
}

void start_form_block() {
    form_editor.current_field = 0;
    form_editor.cursor = 0;
    draw_cursor(CURSOR_DRAW);
    choose_startup_block();
    payment_block.current_index = 0;
    page_form(0);
    platform::Date today = dos::get_date();
    date_text_of(today.day, today.month, today.year, payment_block.date_text);
    draw_block_title();
    show_originator();
    text_colour = 9;
    set_main_palette();
    // A new block starts as a credit form. A loaded one (all nine subdivisions in use) keeps the
    // kind and key of the slot it shows, so that storing that slot does not change them.
    const PaymentRecord& shown = payment_block.slots[payment_block.current_index];
    if (slot_is_fresh(payment_block.current_index)) set_credit_mode(1);
    else if (shown.kind == KIND_DEBIT) set_debit_mode(0);
    else set_credit_mode(0);
}
