// The Bundesbank's list as zep-blz reads it, and the two bank files made of what it accepts.
#include <string>
#include <vector>

#include "bank_lists/bank_list.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    fuzz::write_file("blz.txt", data, size);
    std::vector<BankInfoRecord> banks;
    std::string error;
    if (!read_bank_list("blz.txt", banks, error)) return 0;
    std::vector<std::uint32_t> codes;
    for (const BankInfoRecord& b : banks) codes.push_back(b.code);
    bank_code_tree(codes);
    bank_info_file(banks);
    return 0;
}
