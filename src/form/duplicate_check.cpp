/*
 * Decides whether the payment in the form equals another one in the block and, if so, asks once
 * whether to take it over. Four text fields are copied into a zero-filled key, and both the slot
 * search and the hashed lookup compare payments by that key. The check reads the form, passes a
 * payment that its own slot already holds or that was taken over before, then searches the other
 * slots. An accepted duplicate is remembered with its slot, so the memory has to be dropped when
 * the form changes slot.
 */
#include "form/duplicate_check.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

namespace {

// The four fields that make two payments the same; trailing blanks of the purpose line do not
// count.
struct PaymentKey {
    char account_number[11];
    char bank_code[9];
    char amount[20];
    char purpose[28];
};

// The text as far as the key's field holds it; the rest of the field stays zero.
template <std::size_t N>
void copy_field(char (&out)[N], const char* text) {
    // Copies at most N - 1 characters, so the field's last byte stays zero and strcmp finds an end
    // even when the text is longer than the field.
    std::memcpy(out, text, strnlen(text, N - 1));
}

PaymentKey key_of(const char* account_number, const char* bank_code, const char* amount, const char* purpose) {
    PaymentKey k{};
    copy_field(k.account_number, account_number);
    copy_field(k.bank_code, bank_code);
    copy_field(k.amount, amount);
    copy_field(k.purpose, purpose);
    // Overwrites the blanks with zeros instead of only shortening the text, because the hashed
    // form takes in the bytes behind the text too.
    for (std::size_t n = std::strlen(k.purpose); n > 0 && k.purpose[n - 1] == ' '; --n) k.purpose[n - 1] = 0;
    return k;
}

PaymentKey key_of(const PaymentRecord& r) { return key_of(r.account_number, r.bank_code, r.amount, r.purpose[0]); }

// A key's bytes: zero behind each field's text, so that equal keys have equal bytes.
std::string key_bytes(const PaymentRecord& r) {
    const PaymentKey k = key_of(r);
    // Built with an explicit length, so the zeros between the fields are part of the string. The
    // key holds char arrays only and so has no padding with stray bytes: 11 + 9 + 20 + 28 = 68
    // bytes.
    return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

bool same_key(const PaymentKey& a, const PaymentKey& b) {
    return std::strcmp(a.account_number, b.account_number) == 0 && std::strcmp(a.bank_code, b.bank_code) == 0 &&
           std::strcmp(a.amount, b.amount) == 0 && std::strcmp(a.purpose, b.purpose) == 0;
}

// The payment taken over although it equals another: for which slot, with which fields.
struct TakenDuplicate {
    int slot;
    PaymentKey key;
};
constinit TakenDuplicate taken{-1, {}};

}  // namespace

int duplicate_number(const PaymentBlock& block, const char* account_number, const char* bank_code,
                     const char* amount, const char* purpose, int own) {
    const PaymentKey key = key_of(account_number, bank_code, amount, purpose);
    for (int i = 0; i <= block.last_index && i < SLOT_COUNT; ++i)
        if (i != own && same_key(key_of(block.slots[i]), key)) return i + 1;
    return 0;
}

int duplicate_number(const char* account_number, const char* bank_code, const char* amount,
                     const char* purpose, int own) {
    return duplicate_number(payment_block, account_number, bank_code, amount, purpose, own);
}

void DuplicateKeys::build(const PaymentBlock& block, int count) {
    first_slot_.clear();
    for (int i = 0; i < count && i < SLOT_COUNT; ++i) add(block.slots[i], i);
    built_ = true;
}

// emplace leaves an existing entry alone, so the lowest slot wins when slots are added in order:
// with slots 2 and 5 equal, 2 stays and the lookup returns number 3.
void DuplicateKeys::add(const PaymentRecord& payment, int slot) { first_slot_.emplace(key_bytes(payment), slot); }

int DuplicateKeys::duplicate_number(const PaymentRecord& payment) const {
    const auto found = first_slot_.find(key_bytes(payment));
    return found == first_slot_.end() ? 0 : found->second + 1;
}

int confirm_duplicate(const char* amount) {
    char account_number[FIELD_CELLS + 1], bank_code[FIELD_CELLS + 1], purpose[FIELD_CELLS + 1];
    read_field(FIELD_ACCOUNT, 2, account_number);
    read_field(FIELD_BANK_CODE, 2, bank_code);
    read_field(FIELD_PURPOSE1, 0, purpose);
    const int own = payment_block.current_index;
    const PaymentKey key = key_of(account_number, bank_code, amount, purpose);
    if (same_key(key, key_of(payment_block.slots[own]))) return 1;  // stored so before
    if (taken.slot == own && same_key(key, taken.key)) return 1;
    const int number = duplicate_number(account_number, bank_code, amount, purpose, own);
    if (number == 0) return 1;
    char text[48];
    std::snprintf(text, sizeof text, "Diese Zahlung ist schon im Block (Nr. %d)!", number);
    // Any answer but 1 refuses and leaves the remembered duplicate as it was, so the next check of
    // the same fields asks again.
    if (MessageBox(centred_column(text), 11, 4, BUTTONS_ACCEPT_CANCEL, "Achtung!", text) != 1) return 0;
    taken = TakenDuplicate{own, key};
    return 1;
}

void forget_taken_duplicate() { taken.slot = -1; }
