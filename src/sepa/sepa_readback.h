// A SEPA file read back after writing: parsed again from the drive and counted, so that a fault
// in the writer, the stand-in or the medium does not reach the bank unseen.
#pragma once

#include <cstddef>
#include <cstdint>

struct SepaFileTotals {
    int count = 0;            // transactions in the file
    std::int64_t cents = 0;   // the sum of their amounts
};

// Parses the XML text. True when it is well formed, its root holds the namespace given, and the
// number of transactions and the control sum of its group header and of every payment part
// agree with the transactions they hold; totals then hold the transactions' count and sum.
bool check_sepa_text(const char* text, std::size_t length, const char* expected_namespace,
                     SepaFileTotals& totals);
// The same for a file (a DOS name); false too when it cannot be read.
bool check_sepa_file(const char* dos_path, const char* expected_namespace, SepaFileTotals& totals);
