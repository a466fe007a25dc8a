// A block's DTAUS file on its way to the bank, as "Diskette" and zep-block hand it over: every
// value checked against its field before anything is written, the file written the safe way,
// read back from where it was put and compared with the block, and removed when it differs.
// Nothing is shown here: the program puts the outcome into its boxes, zep-block on stderr.
#pragma once

#include <cstddef>

#include "block/payment_block.h"
#include "output/dtaus_readback.h"
#include "output/dtaus_writer.h"

inline constexpr int DTAUS_DONE = 0;
inline constexpr int DTAUS_UNWRITABLE = 1;   // a value does not fit: nothing written (failed_slot)
inline constexpr int DTAUS_NOT_CREATED = 2;  // the file cannot be created
inline constexpr int DTAUS_NOT_WRITTEN = 3;  // the medium is full: an earlier file stays as it was
inline constexpr int DTAUS_READ_BACK = 4;    // the file read back otherwise (finding): removed

struct DtausOutcome {
    int result = DTAUS_DONE;
    int failed_slot = DTAUS_WRITABLE;
    ReadBackFinding finding;
    DtausContents contents;  // what the file holds, for the slips (DTAUS_DONE)
};

// Writes the file of the block to path ("A:\dtaus1.txt", or a host path), then reads it back.
// The temporary files of transfers to the same place that were cut off go too.
DtausOutcome write_dtaus_to(const char* path, const PaymentBlock& block, const dtaus::RunValues& run);

// "Zahlung 3 ist fehlerhaft: keine Diskettendatei geschrieben!" (code page 437), for the slot that
// write found unwritable, or the message for the originator or the sums.
void unwritable_message(int slot, char* out, std::size_t size);
// The message of an outcome other than DTAUS_DONE, as the program shows it (code page 437).
void dtaus_outcome_message(const DtausOutcome& outcome, char* out, std::size_t size);
