// Storing the form into its slot of the payment block and moving between the slots.
#pragma once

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

// A slot is fresh when all nine of its text fields are empty.
bool slot_is_fresh(int index);
