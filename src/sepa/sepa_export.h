// "Diskette" with SEPA chosen: the block's credit transfers and direct debits as SEPA files on
// the drive, "SEPA-Ueberweisungen-<block>.xml" and "SEPA-Lastschriften-<block>.xml", read back
// after writing, and the SEPA accompanying list. Nothing is written while anything a bank needs
// is missing; the block is never changed.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "sepa/sepa_document.h"

// What the check found missing, one line each (code page 437).
inline constexpr int SEPA_PROBLEM_LINES = 5;
inline constexpr int SEPA_PROBLEM_SIZE = 64;
struct SepaProblems {
    int count = 0;  // also beyond those kept
    char lines[SEPA_PROBLEM_LINES][SEPA_PROBLEM_SIZE]{};
};

// The two messages of one export: the credit transfers and the direct debits of the block.
extern SepaMessage sepa_credits;
extern SepaMessage sepa_debits;

// Builds both messages from slots 0 ... save_index of the block with the settings, the mandates
// and the bank data, as of the date and time given. True when nothing is missing.
bool build_sepa_messages(const platform::Date& today, const platform::Time& now, SepaProblems& problems);

// The date a number of days after another (the calendar's, leap years included).
platform::Date date_after(const platform::Date& date, int days);

// The file of a message on the drive ("A:\SEPA-Ueberweisungen-U3_95_1.xml").
void sepa_file_path(std::int16_t kind, int drive, char* out, int size);

// The command: checks, asks for the diskette, writes, reads back, prints the list. Runs after
// settle_form answered 1.
void transfer_sepa();
