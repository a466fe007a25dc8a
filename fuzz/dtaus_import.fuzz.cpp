// A DTAUS file taken into a block without a screen (zep-block import): what it offers, each
// payment through the form's check, the texts of what is left out and of the report; the block
// then holds exactly the payments taken, its total is theirs, and its file reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "bank_codes/bank_data.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "fuzz/bank_files.h"
#include "tools/payment_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir_with_banks();
    const auto offer = std::make_unique<DtausOffer>();
    examine_dtaus_file(data, size, *offer);
    for (bool euro : {false, true})
        if (offer_refusal(*offer, euro) == OFFER_BROKEN) broken_file_lines(*offer);
    if (!offer->sound) return 0;

    const auto block = std::make_unique<PaymentBlock>();
    for (PaymentRecord& slot : block->slots) reset_payment(slot);
    block->last_index = block->save_index = -1;
    // Odd sizes take what the form would ask about, even ones leave it out.
    BlockImport im{block.get(), program_bank_data(),
                   size % 2 ? QUESTION_BANK_CODE | QUESTION_CHECK_DIGITS | QUESTION_DUPLICATE : 0};
    offer_payments(*offer, take_into_block, &im);
    for (const LeftOut& left : im.left_out) left_out_lines(left);
    for (const KeptBankCode& kept : im.kept_codes) kept_code_line(kept);
    import_report_lines(im.tally, im.tally.offered);

    if (block->last_index != im.tally.taken - 1 || block->total != block_total(*block)) __builtin_trap();
    const std::string bytes = block_file_bytes(*block);
    const auto again = std::make_unique<PaymentBlock>();
    if (read_block(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), *again) != BLOCK_FILE_ACCEPTED ||
        again->last_index != block->last_index ||
        std::memcmp(again->slots, block->slots, sizeof(PaymentRecord) * std::size_t(block->last_index + 1)) != 0)
        __builtin_trap();
    return 0;
}
