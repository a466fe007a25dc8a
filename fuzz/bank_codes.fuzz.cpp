// "BTree.BLZ": lookups of a few codes, and of one the input names in its last four bytes.
#include <cstring>

#include "app/reset_program.h"
#include "bank_codes/bank_code_index.h"
#include "fuzz/fuzz_support.h"
#include "layouts/btree_node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("BTree.BLZ", data, size);
    open_bank_code_index();
    std::uint32_t own = 0;
    if (size >= 4) std::memcpy(&own, data + size - 4, 4);
    for (std::uint32_t code : {0u, 10000000u, 37050198u, 60050101u, 99999999u, own}) find_bank_code(code, 0);
    close_bank_code_index();
    return 0;
}
