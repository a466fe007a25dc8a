// The diskette accompanying slip ("Disketten-Begleitzettel") of one logical file.
#pragma once

#include <cstdint>

#include "output/dtaus_writer.h"

// The left margin of the slips for a pitch setting: 11 at 10 cpi, 18 at 12 cpi, else 0.
int slip_margin(int pitch);

// Prints the slip of the logical file of kind (and its duplicate when the settings ask for one),
// with the file's date (DDMMYY) and the E record texts of that file. 0 when the user abandoned
// the printing.
int print_slips(std::int16_t kind, ControlTotalTexts totals, const char (&date6)[7]);

// The slips of a transfer as one printout: those of the credit file, then those of the debit
// file, with the file's date. 0 when the user abandoned the printing.
int print_transfer_slips(const DtausContents& contents, const char (&date6)[7]);
