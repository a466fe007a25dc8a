/*
 * Joins the bank-code index and the loaded bank records into one pair of function pointers.
 */
#include "bank_codes/bank_data.h"

#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"

namespace {

int listed_in_index(std::uint32_t code) { return find_bank_code(code, BTREE_ROOT); }

}  // namespace

BankData program_bank_data() { return BankData{listed_in_index, find_bank_info}; }
