// What the block's file holds, as the block last read or wrote it, so that the block knows
// whether it differs from its file. A new block that was never saved has no file: it differs
// as soon as it holds a payment.
#pragma once

#include <cstdint>

#include "block/payment_block.h"
#include "master_records/records.h"

struct SavedBlock {
    std::int16_t has_file;  // 0: a new block
    OriginatorRecord originator;
    std::int16_t last_index;  // -1: no payment
    PaymentRecord slots[SLOT_COUNT];
};

extern SavedBlock saved_block;

// After the block was read or written: its file holds the originator and slots 0 ... last_index
// as they are in memory now.
void remember_saved_block(int last_index);
// A new block: nothing saved yet.
void forget_saved_block();

// Two payments are the same when everything the user typed or chose is: the nine texts, the
// kind, the text key and the amounts of a cash discount. The bank-code check and the payee
// comparison only remember what they found (accepted_bank_code, payee_checksum), which is no
// change of the payment.
bool same_payment(const PaymentRecord& a, const PaymentRecord& b);
bool same_originator(const OriginatorRecord& a, const OriginatorRecord& b);
