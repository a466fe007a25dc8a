#include "form/form_paging.h"

#include <cstring>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "form/amount_entry.h"
#include "form/duplicate_check.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_mode.h"
#include "form/form_state.h"
#include "form/payment_check.h"
#include "platform/cp437.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

PaymentBlock& block() { return payment_block; }
PaymentRecord& current_slot() { return payment_block.slots[payment_block.current_index]; }

// Takes the amount out of the total (credits count positive, debits negative) or puts it in.
void count_amount(const char* amount, int kind, int sign) {
    if (!amount_has_comma(amount)) return;
    double value = amount_text_pfennigs(amount);
    block().total += sign * (kind == KIND_DEBIT ? -value : value);
}

// The form's fields into a payment, the kind and text key with them.
void read_form(PaymentRecord& r) {
    read_field(FIELD_NAME, 0, r.name);
    read_field(FIELD_PLACE, 0, r.place);
    read_field(FIELD_ACCOUNT, 2, r.account_number);
    read_field(FIELD_BANK_CODE, 2, r.bank_code);
    read_field(FIELD_BANK_NAME, 0, r.bank_name);
    read_field(FIELD_AMOUNT, 0, r.amount);
    read_field(FIELD_PURPOSE1, 0, r.purpose[0]);
    read_field(FIELD_PURPOSE2, 0, r.purpose[1]);
    read_field(FIELD_PURPOSE3, 0, r.purpose[2]);
    r.kind = block().entry_kind;
    r.text_key = block().entry_text_key;
}

void store_form() {
    PaymentRecord& slot = current_slot();
    count_amount(slot.amount, slot.kind, -1);
    read_form(slot);
    count_amount(slot.amount, block().entry_kind, +1);
}

// Shows the current slot; amount (when given) stands in the amount field instead of the slot's.
void show_slot(const char* amount = nullptr) {
    PaymentRecord& slot = current_slot();
    block().entry_text_key = slot.text_key;
    if (slot.kind == KIND_DEBIT) set_debit_mode(0);
    else set_credit_mode(0);
    show_payment_number();
    text_colour = 9;
    fill_field(FIELD_NAME, slot.name);
    fill_field(FIELD_PLACE, slot.place);
    fill_field(FIELD_ACCOUNT, slot.account_number);
    fill_field_right_aligned(FIELD_BANK_CODE, slot.bank_code);
    fill_field(FIELD_BANK_NAME, slot.bank_name);
    fill_field_right_aligned(FIELD_AMOUNT, amount ? amount : slot.amount);
    fill_field(FIELD_PURPOSE1, slot.purpose[0]);
    fill_field(FIELD_PURPOSE2, slot.purpose[1]);
    fill_field(FIELD_PURPOSE3, slot.purpose[2]);
    form_editor.current_field = 0;
    form_editor.cursor = 0;
    draw_cursor(CURSOR_DRAW);
}

// Takes the form off the screen before another slot is shown; a duplicate taken over for the
// slot left is forgotten.
void erase_form() {
    forget_taken_duplicate();
    FormEditor& e = form_editor;
    // The whole amount field is erased, whatever was typed there.
    e.fields[FIELD_AMOUNT].last = std::int16_t(e.fields[FIELD_AMOUNT].length - 1);
    draw_cursor(CURSOR_ERASE);
    clear_form_fields();
}

void no_reconcile(int) {}

// The links before link_layers, and after a reset.
constexpr PagingLinks UNLINKED{no_reconcile};

}  // namespace

PagingLinks paging_links = UNLINKED;

void reset_paging_links() { paging_links = UNLINKED; }

bool form_payment(PaymentRecord& out) {
    if (form_editor.text_mode) return false;
    out = current_slot();
    read_form(out);
    // The amount as the form check would store it; one the check refuses stays as typed.
    const FormField& amount = form_editor.fields[FIELD_AMOUNT];
    const AmountCheck check = check_form_amount(false, false, amount.cells, amount.last, 0.0, 0.0);
    if (check.code == 0) std::memcpy(out.amount, check.normal, sizeof check.normal);
    return true;
}

bool slot_is_fresh(int index) {
    const PaymentRecord& r = payment_block.slots[index];
    return !r.name[0] && !r.place[0] && !r.account_number[0] && !r.bank_code[0] &&
           !r.bank_name[0] && !r.amount[0] && !r.purpose[0][0] && !r.purpose[1][0] &&
           !r.purpose[2][0];
}

int form_is_empty() {
    for (int i = 0; i < form_editor.field_count; ++i)
        if (form_editor.fields[i].last != -1) return 0;
    return 1;
}

void page_form(int step) {
    FormEditor& e = form_editor;
    const std::int16_t field = e.current_field, cursor = e.cursor;
    bool onto_fresh = false;
    if (step != 0) store_form();
    if (step != 0 && step != 2) {
        if (current_slot().name[0]) paging_links.reconcile_payee(block().current_index);
        int next = block().current_index + 1;
        onto_fresh = step > 0 && block().current_index < SLOT_COUNT - 1 && slot_is_fresh(next);
    }
    if (step != 2) {
        erase_form();
        block().current_index = std::int16_t(block().current_index + step);
    }
    show_total();
    if (step == 2) {
        e.current_field = field;
        e.cursor = cursor;
        return;
    }
    if (onto_fresh) {
        current_slot().text_key = block().entry_text_key;
        current_slot().kind = block().entry_kind;
    }
    show_slot();
}

void delete_current_payment() {
    PaymentBlock& b = block();
    count_amount(current_slot().amount, current_slot().kind, -1);
    int last = b.last_index;
    for (int i = b.current_index; i < last; ++i) b.slots[i] = b.slots[i + 1];
    if (b.current_index < b.last_index) --b.last_index;
    if (last >= 0) reset_slot_for_entry(last);
}

int settle_form() {
    PaymentBlock& b = block();
    if (b.current_index < b.last_index && form_is_empty()) {
        delete_current_payment();
        page_form(0);
    }
    b.save_index = b.last_index;
    if (b.current_index == b.last_index && form_is_empty()) {
        --b.save_index;
        return b.save_index >= 0 ? 1 : 0;
    }
    if (validate_form() != 0) return 0;
    page_form(2);
    restore_amount_field();
    // As when paging: a payment without a name has no payee to compare, and a "yes" here
    // would put a nameless payee into the master data.
    if (b.slots[b.current_index].name[0]) paging_links.reconcile_payee(b.current_index);
    return 1;
}

void page_next() {
    PaymentBlock& b = block();
    if (b.current_index >= SLOT_COUNT - 1) return;
    if (!form_is_empty()) {
        if (validate_form() != 0) return;
        page_form(+1);
        if (b.current_index > b.last_index) b.last_index = b.current_index;
    } else if (b.current_index < b.last_index) {
        delete_current_payment();
        page_form(0);
    }
}

void page_previous() {
    PaymentBlock& b = block();
    if (b.current_index <= 0) return;
    if (b.current_index == b.last_index && form_is_empty()) {
        page_form(-1);
        // The dropped slot holds the defaults again, so no old discount base or accepted bank
        // code carries over to a payment typed there later.
        reset_slot_for_entry(b.last_index);
        --b.last_index;
    } else if (form_is_empty()) {
        delete_current_payment();
        --b.current_index;
        page_form(0);
    } else {
        if (validate_form() != 0) return;
        page_form(-1);
    }
}

void jump_to_slot(int index) {
    PaymentBlock& b = block();
    if (index < 0 || index >= SLOT_COUNT || index == b.current_index) return;
    if (b.current_index == b.last_index && form_is_empty()) {
        // The emptied last slot leaves the block: a payment stored in it before leaves the total
        // with it, so the total stays the sum of the slots that belong to the block.
        count_amount(current_slot().amount, current_slot().kind, -1);
        reset_slot_for_entry(b.current_index);
        --b.last_index;
    }
    b.current_index = std::int16_t(index);
    page_form(0);
}

void page_to(int index) {
    if (!settle_form()) return;
    jump_to_slot(index == PAGE_TO_LAST ? block().save_index : index);
}

void delete_payment_command() {
    if (!form_is_empty()) {
        const char* text = block().entry_kind == KIND_DEBIT ? "Aktuelle Lastschrift löschen?"_cp
                                                            : "Aktuelle Überweisung löschen?"_cp;
        if (MessageBox(21, 12, 3, BUTTONS_OK_CANCEL, "Löschen"_cp, text) != 1) return;
    }
    delete_current_payment();
    page_form(0);
}

int open_slot_at_end(PaymentEntry& entry) {
    PaymentBlock& b = block();
    entry.kind = b.entry_kind;
    entry.text_key = b.entry_text_key;
    // An empty block does not settle, and needs not: its one slot is the fresh one.
    if (settle_form() == 0 && !form_is_empty()) return 0;
    if (b.current_index == b.last_index && form_is_empty()) {
        // The emptied last slot is the one to fill; what it held leaves the block, as on a jump.
        count_amount(current_slot().amount, current_slot().kind, -1);
        reset_slot_for_entry(b.current_index);
    } else {
        if (b.last_index >= SLOT_COUNT - 1) return -1;
        b.last_index = std::int16_t(b.last_index + 1);
        b.current_index = b.last_index;
    }
    page_form(0);
    entry.keys.build(b, b.current_index);
    return 1;
}

namespace {

// The payment in the form's fields, checked there with the form's questions, and stored.
bool check_on_the_form(const PaymentRecord& payment) {
    PaymentBlock& b = block();
    PaymentRecord& slot = current_slot();
    // The texts go into the slot and from there into the fields; the amount only into its field,
    // so that the check and the store count it as new.
    std::memcpy(slot.name, payment.name, sizeof slot.name);
    std::memcpy(slot.place, payment.place, sizeof slot.place);
    std::memcpy(slot.account_number, payment.account_number, sizeof slot.account_number);
    std::memcpy(slot.bank_code, payment.bank_code, sizeof slot.bank_code);
    std::memcpy(slot.bank_name, payment.bank_name, sizeof slot.bank_name);
    std::memcpy(slot.purpose, payment.purpose, sizeof slot.purpose);
    slot.kind = payment.kind;
    slot.text_key = payment.text_key;
    erase_form();
    show_total();
    show_slot(payment.amount);
    if (validate_form() != 0) {
        reset_slot_for_entry(b.current_index);
        erase_form();
        show_slot();
        return false;
    }
    page_form(2);
    return true;
}

}  // namespace

int enter_payment(const PaymentRecord& payment, PaymentEntry& entry) {
    PaymentBlock& b = block();
    const int slot = b.current_index;
    const PaymentCheck check = check_payment(payment, b, slot, program_bank_data(), &entry.keys);
    // The form asks about a dissolved bank code's successor too.
    const bool asked = check.refusal != 0 || check.questions != 0 ||
                       (check.successor != 0 && check.successor != check.bank_code);
    if (asked) {
        if (!check_on_the_form(payment)) return 0;
        erase_form();  // the fields stand for the fresh slot the form moves on to
    } else {
        b.slots[slot] = check.stored;
        b.total += check.stored.kind == KIND_DEBIT ? -check.pfennigs : check.pfennigs;
    }
    entry.keys.add(b.slots[slot], slot);
    if (slot < SLOT_COUNT - 1) {
        b.current_index = std::int16_t(slot + 1);
        b.last_index = b.current_index;
        clear_payment(current_slot(), entry.kind, entry.text_key);
    }
    return 1;
}

void end_payment_entry(const PaymentEntry& entry) {
    PaymentRecord& slot = current_slot();
    if (slot_is_fresh(block().current_index)) {
        slot.kind = entry.kind;
        slot.text_key = entry.text_key;
    }
    page_form(0);
}
