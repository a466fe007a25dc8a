// Parsing a CSV file of payments once: the table and its rows made payments, everything an
// import does before the first payment goes into the block. The baseline of the imports'
// benchmarks.
#pragma once

#include <string>

#include "csv/csv_table.h"
#include "csv_payments/csv_payments.h"

namespace bench {

// The number of the file's rows that are payments; -1 when it is no table.
inline int parse_once(const std::string& bytes, const CsvImportOptions& options) {
    csv::Table table;
    csv::Error error;
    if (!csv::read_table(bytes, table, error)) return -1;
    int payments = 0;
    for (const CsvCandidate& c : payments_from_table(table, options)) payments += c.refusal.empty();
    return payments;
}

}  // namespace bench
