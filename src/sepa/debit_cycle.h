// The life of direct debits beyond one file, kept by the export and the pre-notifications alike:
// the collection date the payers were told, and mandates that age. Once a debit on a mandate has
// gone out, FRST becomes RCUR and the collection date is its last use; an OOFF or FNAL mandate
// used once takes no further debit; a mandate whose last use (or, never used, its signature) lies
// more than 36 months before the collection date has lapsed.
#pragma once

#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/host.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_document.h"

// The first collection date a file made today can ask for under the bank's rule for the kind of
// debit (DEBIT_CORE, DEBIT_B2B), without any lead of our own.
platform::Date first_collection_date(std::int16_t debit_kind, const platform::Date& today);

// Whether a mandate takes a debit collected on a day.
inline constexpr int MANDATE_USABLE = 0;
inline constexpr int MANDATE_ONE_OFF_USED = 1;  // OOFF, used
inline constexpr int MANDATE_FINAL_USED = 2;    // FNAL, used
inline constexpr int MANDATE_LAPSED = 3;        // unused for more than 36 months
int mandate_use(const Mandate& mandate, const platform::Date& collection);
// The day 36 months after a mandate's last use (or signature): the last one it can be collected on.
platform::Date mandate_valid_until(const Mandate& mandate);

// The mandate of a payment, by its account and bank code; nullptr when it has none (also an
// entry without a reference).
const Mandate* payment_mandate(const Mandates& mandates, const PaymentRecord& payment);

// What keeps the debits of a block from being collected on their date, into problems, and the
// date itself into debits: the announced date when the block's pre-notifications named one (it
// must still be reachable), else the one build_sepa set. Each debit's mandate must take it. Runs
// at the end of build_sepa.
void check_debit_cycle(const PaymentBlock& block, const SepaExportValues& values, SepaMessage& debits,
                       SepaProblems& problems);
// Checks the mandates of the block's debits (slots 0 ... last) for a collection on a day, one
// problem line each; also a second debit on one OOFF or FNAL mandate.
void check_mandate_uses(const PaymentBlock& block, int last, const Mandates& mandates,
                        const platform::Date& collection, SepaProblems& problems);

// After the debits went out (written and read back): each mandate used takes the collection date
// as its last use, a FRST one becomes RCUR. The number of debits recorded.
int record_debit_use(const SepaMessage& debits, const PaymentBlock& block, Mandate* table, int count);
