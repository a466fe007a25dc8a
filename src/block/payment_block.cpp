/*
 * Gives payment slots their empty state and turns amount texts into signed sums. The functions
 * that take an index work on the global payment_block, the others on the record or block handed
 * in. Sums are computed afresh from the texts at each call and stored nowhere here.
 */
#include "block/payment_block.h"

#include <cstdlib>
#include <cstring>

void clear_payment(PaymentRecord& r, std::int16_t kind, std::int16_t text_key) {
    r.name[0] = r.place[0] = r.account_number[0] = r.bank_code[0] = r.bank_name[0] = 0;
    r.amount[0] = r.purpose[0][0] = r.purpose[1][0] = r.purpose[2][0] = 0;
    r.gross_amount = -1.0;
    r.net_amount = -1.0;
    r.accepted_bank_code = -1;
    r.payee_checksum = -1;
    r.kind = kind;
    r.text_key = text_key;
}

void reset_slot(int index) { reset_payment(payment_block.slots[index]); }

void reset_payment(PaymentRecord& record) { clear_payment(record, KIND_CREDIT, DEFAULT_TEXT_KEY); }

void reset_slot_for_entry(int index) {
    clear_payment(payment_block.slots[index], payment_block.entry_kind,
                  payment_block.entry_text_key);
}

bool amount_has_comma(const char* amount) { return std::strchr(amount, ',') != nullptr; }

double amount_text_pfennigs(const char* amount) {
    const char* comma = std::strchr(amount, ',');
    if (!comma) return 0.0;
    char marks[24]{};
    std::size_t n = std::size_t(comma - amount);
    // At most 23 characters are copied, so the zero-filled buffer stays terminated for atof.
    if (n >= sizeof marks) n = sizeof marks - 1;
    std::memcpy(marks, amount, n);
    // "1234,56" gives 1234 * 100 + 56 = 123456.
    return std::atof(marks) * 100.0 + std::atof(comma + 1);
}

double slot_amount_pfennigs(int index) {
    return amount_text_pfennigs(payment_block.slots[index].amount);
}

double block_total(const PaymentBlock& block) {
    double total = 0.0;
    // last_index -1 adds nothing; the second limit keeps a larger index inside the array.
    for (int i = 0; i <= block.last_index && i < SLOT_COUNT; ++i) {
        const PaymentRecord& slot = block.slots[i];
        const double value = amount_has_comma(slot.amount) ? amount_text_pfennigs(slot.amount) : 0.0;
        total += slot.kind == KIND_DEBIT ? -value : value;
    }
    return total;
}

int debit_count(const PaymentBlock& block, int last) {
    int count = 0;
    for (int i = 0; i <= last && i < SLOT_COUNT; ++i) count += block.slots[i].kind == KIND_DEBIT;
    return count;
}
