// After "Diskette": the file just written is read back with the reader and compared with the
// block, payment by payment and total by total, so that a fault of the writer, the drive or the
// medium does not reach the bank unseen.
#pragma once

#include <cstddef>

#include "block/payment_block.h"
#include "dtaus_reader/dtaus_reader.h"
#include "output/dtaus_writer.h"

// What the comparison found. kind READBACK_SAME: the file holds exactly the block.
inline constexpr int READBACK_SAME = 0;
inline constexpr int READBACK_UNREADABLE = 1;  // the file could not be read at all
inline constexpr int READBACK_BROKEN = 2;      // the reader refuses it: error says where
inline constexpr int READBACK_PAYMENT = 3;     // a payment differs from its slot
inline constexpr int READBACK_FILE = 4;        // a logical file's A or E record differs
inline constexpr int READBACK_CHARACTER_SET = 5;  // a character a bank refuses: error says where

struct ReadBackFinding {
    int kind = READBACK_SAME;
    int slot = -1;           // the slot of a differing payment
    int logical_file = 0;    // from 1, for READBACK_FILE
    const char* field = "";  // what differs (code page 437)
    dtaus::ReadError error;  // for READBACK_BROKEN and READBACK_CHARACTER_SET
};

// Compares the bytes of a DTAUS file with what the writer makes of the block and the values of
// its run: payment by payment, then each logical file's A and E record.
ReadBackFinding compare_dtaus_file(const unsigned char* data, std::size_t size, const PaymentBlock& block,
                                   const dtaus::RunValues& run);
// The same for slots 0 ... last of the payment block, its originator and reference number, the
// settings' currency and the date date6 (DDMMYY).
ReadBackFinding compare_with_block(const unsigned char* data, std::size_t size, int last,
                                   const char* date6);

// Reads the file at path (a DOS name or a host path) back and compares it; a file that differs
// is removed. Nothing is shown.
ReadBackFinding read_back_dtaus(const char* path, const PaymentBlock& block, const dtaus::RunValues& run);
// What the program says of a finding other than READBACK_SAME (code page 437):
// "Diskettendatei fehlerhaft (Zahlung 1, Betrag) und gelöscht!".
void read_back_message(const ReadBackFinding& finding, char* out, std::size_t size);
// That message in its error box.
void show_read_back_finding(const ReadBackFinding& finding);

// Reads the file at dos_name back and compares it with the payment block; on any difference
// shows the error, removes the file and answers false.
bool read_back_dtaus_file(const char* dos_name, int last, const char* date6);
