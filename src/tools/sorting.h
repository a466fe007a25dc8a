// "Sortieren": the block's payments in alphabetical order of payee or payer, credits first.
#pragma once

#include "block/payment_block.h"

// Negative, zero or positive: kind (credit first), then name byte by byte (case-sensitive),
// then purpose line 1 with A-Z read as a-z.
int compare_payments(const PaymentRecord& a, const PaymentRecord& b);

// Sorts slots 0 ... save_index in place and shows the slot at current_index again. Runs after
// settle_form answered 1.
void sort_block();
