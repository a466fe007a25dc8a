// Keeping the payee table in step with the forms: a payee the table does not know can be
// inserted, a known one whose data differ can be updated. Nothing changes without a yes.
#pragma once

#include <cstdint>

#include "master_records/records.h"

// Compares the payee data of the slot with the payee table and offers to insert or update.
void reconcile_payee(int slot_index);
// Inserts at the sorted place and returns the index; -1 (after the full box) when the table
// is full.
int insert_payee(const PayeeRecord& candidate);

struct PaymentRecord;
// The candidate taken from a payment, and the sum of its characters that marks it as handled.
PayeeRecord payee_candidate(const PaymentRecord& slot);
std::int16_t payee_checksum_of(const PayeeRecord& candidate);
