// The diskette accompanying slip ("Disketten-Begleitzettel") of each logical file of a transfer.
#pragma once

#include <cstdint>

#include "master_records/records.h"
#include "output/dtaus_writer.h"
#include "printer_output/printer_output.h"

// The left margin of the slips for a pitch setting: 11 at 10 cpi, 18 at 12 cpi, else 0.
int slip_margin(int pitch);

// The slips of a file as pages, one slip each: those of the credit file, then those of the debit
// file, each followed by its duplicate when duplicate is 1; with the file's date (DDMMYY), the E
// record texts of each logical file, the originator, and the amounts' currency.
Printout transfer_slips(const DtausContents& contents, const char (&date6)[7], const OriginatorRecord& originator,
                        bool euro, int duplicate);

// The slips of a transfer of the payment block as one printout, a paper prompt before each. 0
// when the user abandoned the printing.
int print_transfer_slips(const DtausContents& contents, const char (&date6)[7]);
// Slips made so, printed the same way.
int print_slips(const Printout& slips);
