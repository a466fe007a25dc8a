// The most common cause of a payment made twice: the same payment typed twice into a block.
// A payment to store that equals another of the block in account number, bank code, amount and
// first purpose line is asked about once.
#pragma once

#include "block/payment_block.h"

// The 1-based number of the first other payment of the block (slots 0 ... last_index but
// `own`) equal to the four fields, or 0. The amount in its stored form.
int duplicate_number(const char* account_number, const char* bank_code, const char* amount,
                     const char* purpose, int own);
// The same among the payments of any block.
int duplicate_number(const PaymentBlock& block, const char* account_number, const char* bank_code,
                     const char* amount, const char* purpose, int own);

// Part of the form check, after the amount and the bank code passed (amount: the form's amount
// in its stored form): "Diese Zahlung ist schon im Block (Nr. n)!" with "Übernehmen" and
// "Abbruch" when the form's payment equals another one. Not asked when the current slot already
// holds these four fields, nor again for the same fields once taken over while the form stays
// on the slot. 1: go on; 0: refused.
int confirm_duplicate(const char* amount);
// The form went to another slot (or showed its slot again): a taking-over is forgotten.
void forget_taken_duplicate();
