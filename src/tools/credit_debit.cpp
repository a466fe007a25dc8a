/*
 * Flips the form's mode by entry_kind; whatever is not KIND_CREDIT becomes credit.
 */
#include "tools/credit_debit.h"

#include "block/payment_block.h"
#include "form/form_mode.h"

void toggle_kind() {
    if (payment_block.entry_kind == KIND_CREDIT) set_debit_mode(1);
    else set_credit_mode(1);
}
