// For the targets that check payments as the program does: the program directory with its data
// files, the bank-code directory and the bank information opened there once, as at start-up.
#pragma once

#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline void enter_program_dir_with_banks() {
    enter_program_dir(true);
    static const bool banks = [] {
        open_bank_code_index();
        return load_bank_info() != 0;
    }();
    (void)banks;
}

}  // namespace fuzz
