// The most common cause of a payment made twice: the same payment typed twice into a block.
// A payment to store that equals another of the block in account number, bank code, amount and
// first purpose line is asked about once.
#pragma once

#include <string>
#include <unordered_map>

#include "block/payment_block.h"

// The 1-based number of the first other payment of the block (slots 0 ... last_index but
// `own`) equal to the four fields, or 0. The amount in its stored form.
int duplicate_number(const char* account_number, const char* bank_code, const char* amount,
                     const char* purpose, int own);
// The same among the payments of any block.
int duplicate_number(const PaymentBlock& block, const char* account_number, const char* bank_code,
                     const char* amount, const char* purpose, int own);

// The keys of a block's payments, each built once: an import that takes payment after payment
// looks each new one up among those before it instead of building every stored payment's key
// again for each.
class DuplicateKeys {
public:
    // The payments in slots 0 ... count - 1 of the block.
    void build(const PaymentBlock& block, int count);
    bool built() const { return built_; }
    // The payment stored in the next slot (as stored: the amount in its stored form).
    void add(const PaymentRecord& payment, int slot);
    // As duplicate_number: the 1-based number of the first equal payment among those, or 0.
    int duplicate_number(const PaymentRecord& payment) const;

private:
    std::unordered_map<std::string, int> first_slot_;
    bool built_ = false;
};

// Part of the form check, after the amount and the bank code passed (amount: the form's amount
// in its stored form): "Diese Zahlung ist schon im Block (Nr. n)!" with "Übernehmen" and
// "Abbruch" when the form's payment equals another one. Not asked when the current slot already
// holds these four fields, nor again for the same fields once taken over while the form stays
// on the slot. 1: go on; 0: refused.
int confirm_duplicate(const char* amount);
// The form went to another slot (or showed its slot again): a taking-over is forgotten.
void forget_taken_duplicate();
