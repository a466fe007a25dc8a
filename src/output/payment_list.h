// "Ausdrucken": the printed list of the block's credit transfers or direct debits with a total.
#pragma once

#include <cstdint>

#include "block/payment_block.h"
#include "printer_output/printer_output.h"

inline constexpr int PAYMENTS_PER_PAGE = 11;

// The list of the block's payments of kind (slots 0 ... save_index) as pages of eleven payments,
// the heading on the first, the total on the last; amounts in euro or DM. No page when the block
// holds no payment of the kind. damaged, when given, tells whether a payment's amount has no
// comma (a damaged block): the list then counts it as nothing.
Printout payment_list(const PaymentBlock& block, std::int16_t kind, bool euro, bool* damaged = nullptr);

// What the list takes from a layer above: the GiroCodes of the payment block's credit transfers,
// which a PDF of the credit list ends with (asked only for a PDF). Handed in at start-up; until
// then none.
struct PaymentListLinks {
    pdf::Codes (*credit_codes)();
};
extern PaymentListLinks payment_list_links;
void reset_payment_list_links();  // output_state.cpp: unlinked

// The list for KIND_CREDIT or KIND_DEBIT of the payment block. 1 when the list was printed or
// there was nothing to print, 0 when the user cancelled a paper prompt or a printer error box.
int print_payment_list(std::int16_t kind);
// The blanks before every line of the lists and letters for the settings' pitch (the slip has its
// own, slip_margin).
int list_margin(int pitch);

// The command: the credit list, then the debit list whatever the first one answered.
void print_payment_lists();
