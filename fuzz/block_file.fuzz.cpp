// A block file: the loader, the check that refuses a damaged one, the archive search over it, and
// the check of every value against the DTAUS fields.
#include <cstring>

#include "app/reset_program.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "fuzz/fuzz_support.h"
#include "output/dtaus_writer.h"
#include "search/archive_scan.h"
#include "search/search_dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("U3_95_1", data, size);
    BlockId id{3, 95, 1};
    set_block_names(id);
    if (block_file_state(payment_block.block_file_name) == BLOCK_FILE_ACCEPTED) {
        load_block();
        payment_block.save_index = payment_block.last_index;
        dtaus_unwritable_slot();
    }
    reset_search_criteria();
    std::strcpy(search_criteria.name_pattern, "A");
    scan_archive();
    return 0;
}
