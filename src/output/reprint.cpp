/*
 * Keeps a record of the last transfer and prints its slips again from the file on the drive.
 * Remembering reads each written file back and stores its size and digest with a copy of the
 * block. A reprint loads the files again, goes on only if size and digest still match, and then
 * rebuilds the E record texts from the parsed totals. All of this goes through last_transfer,
 * whose kind decides whether the rest of it counts.
 */
#include "output/reprint.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dtaus_reader/dtaus_reader.h"
#include "layouts/dtaus_records.h"
#include "output/slip.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "ui/message_box.h"

namespace {

// FNV-1a: enough to tell a file from the one the transfer wrote (the size is compared too).
std::uint64_t digest_of(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// The texts get the widths of the E record fields, as the writer's texts have: a count of 3
// becomes "0000003".
void totals_texts(const dtaus::Totals& totals, ControlTotalTexts& texts) {
    namespace e = dtaus::e;
    zero_filled(texts.count, int(e::COUNT.length), std::to_string(totals.count));
    zero_filled(texts.amount_sum, int(e::AMOUNT_SUM.length), std::to_string(totals.amount_sum));
    zero_filled(texts.account_sum, int(e::ACCOUNT_SUM.length), std::to_string(totals.account_sum));
    zero_filled(texts.bank_code_sum, int(e::BANK_CODE_SUM.length), std::to_string(totals.bank_code_sum));
}

}  // namespace

void forget_transfer() { last_transfer.kind = TRANSFER_NONE; }

void remember_transfer(std::int16_t kind, const std::string* paths, int count, bool euro) {
    // The kind is cleared first and set again in the last step, so any early return leaves no
    // transfer remembered, even if some entries of files are already overwritten.
    forget_transfer();
    if (count < 1 || count > TRANSFER_FILES) return;
    for (int i = 0; i < count; ++i) {
        LoadedFile file;
        if (load_dtaus_file(paths[i], file) != LOAD_OK) return;
        TransferFile& kept = last_transfer.files[i];
        std::snprintf(kept.path, sizeof kept.path, "%s", paths[i].c_str());
        kept.size = file.size;
        kept.digest = digest_of(file.data.get(), file.size);
    }
    last_transfer.count = count;
    last_transfer.euro = euro;
    last_transfer.block = payment_block;
    last_transfer.kind = kind;
}

bool transfer_of_open_block() {
    // The kind has to be tested as well, because forget_transfer leaves the old block and its file
    // name in place.
    return last_transfer.kind != TRANSFER_NONE &&
           std::strncmp(last_transfer.block.block_file_name, payment_block.block_file_name,
                        sizeof payment_block.block_file_name) == 0;
}

// Does not look at kind, so the caller must know that a transfer is kept. After false, files may
// be filled only in part.
bool transfer_files_on_drive(LoadedFile (&files)[TRANSFER_FILES]) {
    // Room for a path of up to 63 characters, the sentence after it and the terminator.
    char message[TRANSFER_PATH_SIZE + 48];
    for (int i = 0; i < last_transfer.count && i < TRANSFER_FILES; ++i) {
        const TransferFile& kept = last_transfer.files[i];
        if (load_dtaus_file(kept.path, files[i]) != LOAD_OK) {
            std::snprintf(message, sizeof message, "%s ist nicht mehr auf der Diskette!", kept.path);
            show_transfer_files_message(message);
            return false;
        }
        // Sizes are compared first, so a file of another length is told without computing its
        // digest.
        if (files[i].size != kept.size || digest_of(files[i].data.get(), files[i].size) != kept.digest) {
            std::snprintf(message, sizeof message, "%s wurde seit der Übergabe geändert!"_cp, kept.path);
            show_transfer_files_message(message);
            return false;
        }
    }
    return true;
}

void show_transfer_files_message(const char* message) {
    MessageBox(centred_column(message), 12, 4, BUTTONS_OK, "Fehler", message);
}

bool dtaus_file_slips(const unsigned char* data, std::size_t size, const OriginatorRecord& originator, int duplicate,
                      Printout& slips) {
    dtaus::ReadResult result;
    // At least one logical file is needed, since files[0] below supplies the date and currency for
    // all slips.
    if (!dtaus::read_file(data, size, result) || result.file_count == 0) return false;
    DtausContents contents;
    for (int i = 0; i < result.file_count; ++i) {
        const dtaus::LogicalFile& f = result.files[i];
        const bool credits = f.kind == dtaus::KIND_CREDITS;
        (credits ? contents.has_credits : contents.has_debits) = true;
        totals_texts(f.totals, credits ? contents.credits : contents.debits);
    }
    const dtaus::LogicalFile& first = result.files[0];
    char date6[7];
    std::snprintf(date6, sizeof date6, "%.6s", first.date);
    slips = transfer_slips(contents, date6, originator, first.euro, duplicate);
    return true;
}

int print_dtaus_slips_again() {
    LoadedFile files[TRANSFER_FILES];
    if (!transfer_files_on_drive(files)) return 0;
    Printout slips;
    // A DTAUS transfer's slips come from the first file alone. The originator is the one kept at
    // the transfer, but the number of copies follows the settings as they are now.
    if (!dtaus_file_slips(files[0].data.get(), files[0].size, last_transfer.block.originator, settings.duplicate,
                          slips)) {
        // Only a file other than the one written would be refused, and that is told above.
        show_transfer_files_message("Diskettendatei nicht lesbar!");
        return 0;
    }
    return print_slips(slips);
}
