// A transfer's printout again: the DTAUS file's slips, or the SEPA files' list, made from the
// files the transfer wrote to the drive, not from the block, which may have changed since. What
// the files do not hold (the originator's street, place and bank for the slips, the amounts in
// DM, the dates the rule moved and the date the pre-notifications named for the list) is kept
// from the moment of the transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "block/payment_block.h"
#include "output/dtaus_load.h"
#include "printer_output/printer_output.h"

inline constexpr std::int16_t TRANSFER_NONE = 0;
inline constexpr std::int16_t TRANSFER_DTAUS = 1;  // "dtaus1.txt" and its slips
inline constexpr std::int16_t TRANSFER_SEPA = 2;   // the SEPA files and their list
inline constexpr int TRANSFER_FILES = 2;
inline constexpr int TRANSFER_PATH_SIZE = 64;

// A file as the transfer left it on the drive: its DOS name ("A:\dtaus1.txt"), size and digest.
struct TransferFile {
    char path[TRANSFER_PATH_SIZE];
    std::uint64_t size;
    std::uint64_t digest;
};

// The last transfer of this run, and the block as it was transferred.
struct LastTransfer {
    std::int16_t kind;
    std::int16_t euro;  // the amounts were euro
    int count;          // files
    bool due_moved[2];  // SEPA: the rule moved the requested date of the credits, of the debits
    bool debits_announced;  // SEPA: the debits fall due on the date their pre-notifications named
    TransferFile files[TRANSFER_FILES];
    PaymentBlock block;
};
extern LastTransfer last_transfer;  // output_state.cpp

// A transfer of the payment block is under way: whatever the last one wrote may be replaced.
void forget_transfer();
// The transfer of the payment block wrote these files (DOS names) and read them back: each is
// read from the drive once more and kept by its digest, with the block and its currency. Nothing
// is kept when one of them cannot be read.
void remember_transfer(std::int16_t kind, const std::string* paths, int count, bool euro);
// The last transfer was of the block open now (the same file name).
bool transfer_of_open_block();

// The transfer's files as they are on the drive now: true when each is there and unchanged, its
// bytes in files; otherwise the error box says which is missing or changed ("A:\dtaus1.txt ist
// nicht mehr auf der Diskette!").
bool transfer_files_on_drive(LoadedFile (&files)[TRANSFER_FILES]);
// A message about them in the same box (code page 437).
void show_transfer_files_message(const char* message);

// The slips of a DTAUS file: its date, its currency and the totals of its E records, with the
// originator (who signs them) and duplicate as the settings give it. False when the file is not
// a sound DTAUS file.
bool dtaus_file_slips(const unsigned char* data, std::size_t size, const OriginatorRecord& originator, int duplicate,
                      Printout& slips);

// "Ausdrucken" after a DTAUS transfer: the slips of the file on the drive, printed as the
// transfer printed them; a file gone or changed is said so. 1 when they were printed.
int print_dtaus_slips_again();
