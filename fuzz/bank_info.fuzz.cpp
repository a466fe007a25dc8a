// The bank information file "Banken.BLZ": the loader, lookups of a few codes and of one the input
// names in its last four bytes, and the texts of what was found.
#include <cstring>

#include "app/reset_program.h"
#include "bank_codes/bank_info.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("Banken.BLZ", data, size);
    load_bank_info();
    std::uint32_t own = 0;
    if (size >= 4) std::memcpy(&own, data + size - 4, 4);
    for (std::uint32_t code : {0u, 10000000u, 10010010u, 37050198u, 99999999u, own})
        if (const BankInfoRecord* r = find_bank_info(code)) {
            char name[sizeof r->short_name + 1], place[sizeof r->place + 1], bic[sizeof r->bic + 1];
            bank_info_text(r->short_name, name);
            bank_info_text(r->place, place);
            bank_info_text(r->bic, bic);
        }
    return 0;
}
