// What the bank files tell about a bank code, handed to the checks and the SEPA files that do
// their work without a screen: whether "BTree.BLZ" lists the code, and its record of
// "Banken.BLZ". The program hands in the files it has open; a test or a tool may hand in others.
#pragma once

#include <cstdint>

#include "layouts/bank_info_file.h"

struct BankData {
    int (*listed)(std::uint32_t code);                   // 1 when the directory lists it
    const BankInfoRecord* (*info)(std::uint32_t code);   // nullptr when none is known
};

// The program's: "BTree.BLZ" as open_bank_code_index opened it, "Banken.BLZ" as load_bank_info
// read it.
BankData program_bank_data();
