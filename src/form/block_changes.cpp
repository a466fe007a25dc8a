#include "form/block_changes.h"

#include "block/payment_block.h"
#include "block/rescue_file.h"
#include "block/saved_block.h"
#include "form/form_paging.h"

namespace {

// The block as settle_form would leave it, without settling: slots 0 ... last, where the slot
// `removed` (an emptied form in the middle) is skipped and the current slot is read from the
// form when `from_form`.
struct SettledView {
    int last;
    int removed = -1;
    bool from_form = false;
    PaymentRecord form{};
};

SettledView settled_view() {
    const PaymentBlock& b = payment_block;
    SettledView v{b.last_index};
    if (form_payment(v.form)) {
        if (!form_is_empty()) {
            v.from_form = true;
        } else {
            if (b.current_index < b.last_index) v.removed = b.current_index;
            --v.last;
        }
    } else if (v.last >= 0 && slot_is_fresh(v.last)) {
        --v.last;  // a dialog has the field editor: the slots as stored
    }
    return v;
}

// The record of slot i as saving it now would write it.
const PaymentRecord& settled_slot(const SettledView& v, int i) {
    const PaymentBlock& b = payment_block;
    const int from = v.removed >= 0 && i >= v.removed ? i + 1 : i;
    return v.from_form && from == b.current_index ? v.form : b.slots[from];
}

}  // namespace

bool block_differs_from(const SavedBlock& saved) {
    const PaymentBlock& b = payment_block;
    const SettledView v = settled_view();
    if (v.last != saved.last_index) return true;
    if (saved.has_file && !same_originator(b.originator, saved.originator)) return true;
    for (int i = 0; i <= v.last; ++i)
        if (!same_payment(settled_slot(v, i), saved.slots[i])) return true;
    return false;
}

bool block_has_unsaved_changes() { return block_differs_from(saved_block); }

void note_block_as_it_stands(SavedBlock& out) {
    const SettledView v = settled_view();
    out.has_file = 1;
    out.originator = payment_block.originator;
    out.last_index = std::int16_t(v.last);
    for (int i = 0; i <= v.last && i < SLOT_COUNT; ++i) out.slots[i] = settled_slot(v, i);
}

void settle_form_quietly() {
    PaymentBlock& b = payment_block;
    const SettledView v = settled_view();
    if (v.from_form && amount_has_comma(v.form.amount)) b.slots[b.current_index] = v.form;
    if (v.removed >= 0) delete_current_payment();
    b.save_index = std::int16_t(v.removed >= 0 ? b.last_index : v.last);
    while (b.save_index >= 0 && slot_is_fresh(b.save_index)) --b.save_index;
}

const char* rescue_unsaved_block() {
    if (!block_has_unsaved_changes()) return nullptr;
    settle_form_quietly();
    return write_rescue_file();
}
