// A CSV file taken into a block without a screen (zep-block import): what it offers or why not,
// each row through the form's check, the payees' SEPA entries of the rows taken, the closing
// words. The block then holds exactly the payments taken, its total is theirs, every row is taken
// or named, and the block written out as a table reads back as the same payments.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "csv_payments/csv_payments.h"
#include "fuzz/bank_files.h"
#include "master_data/mandates.h"
#include "settings/sepa_settings.h"
#include "tools/csv_offer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir_with_banks();
    mandate_count = 0;
    const platform::Date today{9, 3, 1995};
    const CsvImportOptions options{std::int16_t(size % 3 == 0 ? CURRENCY_EURO : CURRENCY_DM), size % 2 == 1,
                                   std::int16_t(size % 5 == 0 ? KIND_DEBIT : KIND_CREDIT), &today};
    const auto offer = std::make_unique<CsvOffer>();
    examine_csv_file(std::string_view(reinterpret_cast<const char*>(data), size), options, *offer);
    if (!csv_refusal_lines(*offer).empty()) return 0;

    const auto block = std::make_unique<PaymentBlock>();
    for (PaymentRecord& slot : block->slots) reset_payment(slot);
    block->last_index = block->save_index = -1;
    // Some sizes take what the form would ask about, the others leave it out.
    BlockImport im{block.get(), program_bank_data(),
                   size % 4 < 2 ? QUESTION_BANK_CODE | QUESTION_CHECK_DIGITS | QUESTION_DUPLICATE : 0};
    CsvTally tally;
    std::vector<std::string> notes;
    take_csv_rows(*offer, im, tally, notes);
    csv_report(tally);
    if (block->last_index != tally.taken - 1 || block->total != block_total(*block) ||
        tally.taken + long(tally.not_taken.size()) != long(offer->rows.size()))
        __builtin_trap();

    const std::string table = block_csv(*block, block->last_index + 1, program_mandates(), program_bank_data(),
                                        options.currency == CURRENCY_EURO ? "EUR" : "DM");
    const auto again = std::make_unique<CsvOffer>();
    examine_csv_file(table, options, *again);
    if (again->payments != tally.taken) __builtin_trap();
    for (int i = 0; i < block->last_index + 1; ++i) {
        const PaymentRecord &a = block->slots[i], &b = again->rows[std::size_t(i)].payment;
        if (std::strcmp(a.name, b.name) != 0 || std::strcmp(a.account_number, b.account_number) != 0 ||
            std::strcmp(a.bank_code, b.bank_code) != 0 || std::strcmp(a.amount, b.amount) != 0 || a.kind != b.kind ||
            a.text_key != b.text_key)
            __builtin_trap();
        for (int k = 0; k < 3; ++k)
            if (std::strcmp(a.purpose[k], b.purpose[k]) != 0) __builtin_trap();
    }
    return 0;
}
