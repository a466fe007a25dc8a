/*
 * Holds the node-read counter and puts the index, counter, bank information and account check back
 * to their start values.
 */
#include "bank_codes/bank_codes_state.h"

#include "bank_codes/account_check.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_code_index_test_seam.h"
#include "bank_codes/bank_info.h"

constinit std::uint32_t bank_code_node_reads = 0;

void reset_bank_codes_state() {
    close_bank_code_index();
    bank_code_node_reads = 0;
    reset_bank_info();
    reset_account_check();
}
