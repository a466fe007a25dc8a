// "Ausdrucken": the printed list of the block's credit transfers or direct debits with a total.
#pragma once

#include <cstdint>

inline constexpr int PAYMENTS_PER_PAGE = 11;

// The list for KIND_CREDIT or KIND_DEBIT over slots 0 ... save_index. 1 when the list was printed
// or there was nothing to print, 0 when the user cancelled a paper prompt or a printer error box.
int print_payment_list(std::int16_t kind);

// The command: the credit list, then the debit list whatever the first one answered.
void print_payment_lists();
