// Storing the form into its slot of the payment block and moving between the slots.
#pragma once

#include <cstdint>

#include "form/duplicate_check.h"

struct PaymentRecord;

// page_to's index for the last payment: save_index as settle_form fixes it.
inline constexpr int PAGE_TO_LAST = -2;

// Comparing a stored payment's payee with the master data is the master data's step, handed in
// at start-up; until then storing a payment asks nothing.
struct PagingLinks {
    void (*reconcile_payee)(int slot_index);
};
extern PagingLinks paging_links;

// step 0: show the current slot; 2: store the form and refresh the total only; +1 / -1: store
// the form and show the next / previous slot.
void page_form(int step);
// 1 when a command that hands the whole block on may go on; save_index is then fixed.
int settle_form();
int form_is_empty();
// Removes the slot at current_index; later slots move up. Does not redraw.
void delete_current_payment();

// The paging commands: next, previous, a jump (first, last, the overview's choice), delete.
void page_next();
void page_previous();
void page_to(int index);
// The jump steps of page_to after the caller has settled the form (the overview list).
void jump_to_slot(int index);
void delete_payment_command();

// The current slot as storing the form would leave it, with the amount in the form the form check
// gives it (as typed when the check would refuse it); nothing is asked or drawn. False while a
// dialog has the field editor, whose fields are then not the form's.
bool form_payment(PaymentRecord& out);

// Payments made elsewhere enter the block through the form, as typed ones do: open_slot_at_end
// settles the form and opens a fresh slot behind the last payment; enter_payment then takes one
// payment after the other with the form's check and stores each it accepts in the slot the form
// stands on, which moves on to the next fresh one. A payment the check takes without a word is
// stored without being drawn; one it refuses or asks about is put into the form's fields and
// checked there, its questions and messages on the screen as for a typed payment.
// end_payment_entry then shows the slot the form stands on. The payee is not compared with the
// master data here (that comes when the user pages over the payment).
struct PaymentEntry {
    std::int16_t kind = 0, text_key = 0;  // the form's when the entry began: a fresh slot continues them
    DuplicateKeys keys;                   // of the block's payments before the form's slot
};
// 1 done, 0 when the form is refused (its message has been shown), -1 when no slot is free.
int open_slot_at_end(PaymentEntry& entry);
// 1 stored, 0 refused (the slot is fresh again). The payment's text fields, kind and text key
// are taken; its amount must be in its stored form. After the last slot the form stays on it.
int enter_payment(const PaymentRecord& payment, PaymentEntry& entry);
void end_payment_entry(const PaymentEntry& entry);

// A slot is fresh when all nine of its text fields are empty.
bool slot_is_fresh(int index);
