// "Diskette" with SEPA chosen: the block's credit transfers and direct debits as SEPA files on
// the drive, "SEPA-Ueberweisungen-<block>.xml" and "SEPA-Lastschriften-<block>.xml", read back
// after writing, and the SEPA accompanying list. Nothing is written while anything a bank needs
// is missing; the block is never changed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_document.h"
#include "sepa/sepa_readback.h"

// The two messages of the program's last export: the credit transfers and the direct debits.
extern SepaMessage sepa_credits;
extern SepaMessage sepa_debits;

// Builds both messages of the payment block with the SEPA settings, the mandates and the bank
// data the program has loaded, as of the date and time given, as the day's export message_number.
// True when nothing is missing.
bool build_sepa_messages(const platform::Date& today, const platform::Time& now, SepaProblems& problems,
                         int message_number = 1);

// "SEPA-Zaehler.txt kann nicht geschrieben werden!" (code page 437): the day's export number
// could not be kept, so nothing is exported.
const char* sepa_counter_message();

// What became of the files of an export.
inline constexpr int SEPA_DONE = 0;
inline constexpr int SEPA_NOT_CREATED = 1;  // a file cannot be created
inline constexpr int SEPA_NOT_WRITTEN = 2;  // the medium is full
inline constexpr int SEPA_READ_BACK = 3;    // a file read back otherwise (finding)

struct SepaOutcome {
    int result = SEPA_DONE;
    SepaFinding finding;
    int files = 0;  // the files written
    std::string paths[2];
};

// Writes the file of each message that holds a payment into place ("A:\", or a folder's host
// path ending in "/"), each the safe way under its final name; then reads each back from there
// and compares it with its message. On any failure no file of the transfer stays. The temporary
// files of transfers to the same place that were cut off go first.
SepaOutcome write_sepa_files(const SepaMessage& credits, const SepaMessage& debits, const std::string& place,
                             const char* block_file_name);

// The message of an outcome other than SEPA_DONE, as the program shows it (code page 437).
void sepa_outcome_message(const SepaOutcome& outcome, char* out, std::size_t size);

// The one box of what keeps files or letters from being made: the heading, the first problems and
// how many more.
void show_sepa_problems(const char* title, const char* heading, const SepaProblems& problems);

// The command: checks, asks for the diskette, writes, reads back, prints the list. Runs after
// settle_form answered 1.
void transfer_sepa();
