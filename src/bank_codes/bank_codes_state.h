// The bank-code directory's run-time state and its reset to the start-up values: "BTree.BLZ"
// closed, no node read, no bank information loaded, no account taken against its check digits.
#pragma once

void reset_bank_codes_state();
