// The three master-data files, each given the same bytes.
#include "app/reset_program.h"
#include "fuzz/fuzz_support.h"
#include "master_data/master_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    for (const char* name : {"Empfang.DTB", "Auftrag.DTB", "OAuftrag.DTB"}) fuzz::write_file(name, data, size);
    load_payees();
    load_originators();
    load_default_originator();
    return 0;
}
