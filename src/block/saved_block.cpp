/*
 * Copies the originator and the used slots of payment_block into saved_block and compares records
 * field by field instead of as raw bytes. What stands behind a text's terminator therefore makes
 * no difference.
 */
#include "block/saved_block.h"

#include <cmath>
#include <cstring>

namespace {

template <std::size_t N>
bool same_text(const char (&a)[N], const char (&b)[N]) {
    // Stops at the terminator, or after N characters when a field has none.
    return std::strncmp(a, b, N) == 0;
}

// Amounts are pfennigs or -1; a NaN can come only from a damaged file, and stays the same NaN.
bool same_amount(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void remember_saved_block(int last_index) {
    const PaymentBlock& b = payment_block;
    SavedBlock& s = saved_block;
    s.has_file = 1;
    s.originator = b.originator;
    // Held to 279 at most; -1 copies no slot. Slots after last_index keep older contents, so a
    // comparison must not go beyond it.
    s.last_index = std::int16_t(last_index < SLOT_COUNT ? last_index : SLOT_COUNT - 1);
    for (int i = 0; i <= s.last_index; ++i) s.slots[i] = b.slots[i];
}

void forget_saved_block() {
    // The originator and slots stay as they were and mean nothing while has_file is 0.
    saved_block.has_file = 0;
    saved_block.last_index = -1;
}

bool same_payment(const PaymentRecord& a, const PaymentRecord& b) {
    return same_text(a.name, b.name) && same_text(a.place, b.place) &&
           same_text(a.account_number, b.account_number) && same_text(a.bank_code, b.bank_code) &&
           same_text(a.bank_name, b.bank_name) && same_text(a.amount, b.amount) &&
           same_text(a.purpose[0], b.purpose[0]) && same_text(a.purpose[1], b.purpose[1]) &&
           same_text(a.purpose[2], b.purpose[2]) && a.kind == b.kind && a.text_key == b.text_key &&
           same_amount(a.gross_amount, b.gross_amount) && same_amount(a.net_amount, b.net_amount);
}

bool same_originator(const OriginatorRecord& a, const OriginatorRecord& b) {
    return same_text(a.name, b.name) && same_text(a.street, b.street) && same_text(a.place, b.place) &&
           same_text(a.bank_name, b.bank_name) && same_text(a.bank_code, b.bank_code) &&
           same_text(a.account_number, b.account_number);
}
