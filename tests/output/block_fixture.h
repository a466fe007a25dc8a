// Payment blocks for the DTAUS and slip tests, written into the one global block.
#pragma once

#include <string>
#include <vector>

#include "block/payment_block.h"
#include "master_records/records.h"
#include "platform/cp437.h"
#include "tests/support/record_text.h"

namespace output_test {

// Tests fill this by position in braces, so the order of the members matters. The pointers are not
// owned; set_block reads the texts while it runs.
struct Payment {
    std::int16_t kind;
    const char* name;
    const char* place;
    const char* account;
    const char* bank_code;
    const char* amount;
    std::int16_t text_key = 51;
    // The default applies only when the whole list is left out. A shorter list such as {"Miete"}
    // leaves null pointers in the other places, so callers give all three texts.
    const char* purpose[3] = {"", "", ""};
};

using test_support::set;

// The DTAUS conformance test expects this bank code, account and the name in capitals in its A
// lines, so a change here must be made there too.
inline void set_originator() {
    OriginatorRecord& o = payment_block.originator;
    set(o.name, "Muster GmbH");
    set(o.street, "Hauptstraße 1"_cp);
    set(o.place, "12345 Musterstadt");
    set(o.bank_name, "Sparkasse Musterstadt");
    set(o.bank_code, "37050198");
    set(o.account_number, "1234567");
    set(payment_block.reference_number, " 3950000 1");
}

// Slots 0 ... n - 1 hold the payments (texts in code page 437); save_index is n - 1.
inline void set_block(const std::vector<Payment>& payments) {
    set_originator();
    int i = 0;
    for (const Payment& p : payments) {
        // Resetting comes before filling, as a later reset could undo the fields set below.
        reset_slot(i);
        PaymentRecord& r = payment_block.slots[i];
        r.kind = p.kind;
        r.text_key = p.text_key;
        set(r.name, p.name);
        set(r.place, p.place);
        set(r.account_number, p.account);
        set(r.bank_code, p.bank_code);
        set(r.amount, p.amount);
        for (int k = 0; k < 3; ++k) set(r.purpose[k], p.purpose[k]);
        ++i;
    }
    // With three payments both indexes are 2; with none, save_index is -1 while last_index stays
    // at 0.
    payment_block.save_index = static_cast<std::int16_t>(i - 1);
    payment_block.last_index = static_cast<std::int16_t>(i > 0 ? i - 1 : 0);
}

using test_support::blanks;
using test_support::left;

}  // namespace output_test
