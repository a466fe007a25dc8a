// The SEPA messages of a block, built from explicit values: the block, the SEPA settings, the
// mandates, the bank data and the moment of the export. The export command, zep-block and the
// tests all build them here; nothing is read from the program's globals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bank_codes/bank_data.h"
#include "block/announced_date.h"
#include "block/payment_block.h"
#include "calendar/target_calendar.h"
#include "master_data/mandates.h"
#include "platform/host.h"
#include "sepa/sepa_document.h"
#include "settings/sepa_settings.h"

// What the check found missing, one line each (code page 437): every one is kept, the program's
// box shows the first SEPA_PROBLEMS_SHOWN.
inline constexpr int SEPA_PROBLEM_LINES = 4 * SLOT_COUNT + 4;
inline constexpr int SEPA_PROBLEMS_SHOWN = 5;
inline constexpr int SEPA_PROBLEM_SIZE = 73;  // the message box's longest line and its terminator
struct SepaProblems {
    int count = 0;
    char lines[SEPA_PROBLEM_LINES][SEPA_PROBLEM_SIZE]{};
};

// Adds a line (cut to its size); every line counts, also beyond those kept.
[[gnu::format(printf, 2, 3)]] void add_problem(SepaProblems& problems, const char* format, ...);

// The values an export takes from outside the block.
struct SepaExportValues {
    SepaSettings settings;  // version, currency, creditor identifier, debit kind, lead days
    Mandates mandates;      // IBAN and BIC overrides, the payers' mandates
    BankData banks;         // the BIC of a bank code, for the IBAN made from account and code
    platform::Date today;   // the requested dates count from it; no mandate signed after it
    platform::Time now;     // with today, the message ids and the creation time
    int message_number = 1;  // the day's export in the program directory (1 ... 9999), in the ids
    AnnouncedDate announced;  // the collection date the block's pre-notifications named
};

// Builds the credit transfers and the direct debits of the block's payments (slots 0 ...
// save_index). True when nothing is missing; otherwise problems names every payment and setting
// a bank would refuse, and the messages are not to be written.
bool build_sepa(const PaymentBlock& block, const SepaExportValues& values, SepaMessage& credits,
                SepaMessage& debits, SepaProblems& problems);

// A text field of a record, terminated within its size even when a damaged file left it open.
template <std::size_t N>
void record_text(const char (&field)[N], char (&out)[N]) {
    const std::size_t n = strnlen(field, N - 1);
    std::memcpy(out, field, n);
    out[n] = 0;
}

// The problem line of a creditor identifier that is missing or wrong, when it is.
void check_creditor_id(const SepaSettings& settings, SepaProblems& problems);
// The start of a payment's problem line: "Nr. 3 Meier Hans", its number and its name's beginning.
void payment_label(int slot, const PaymentRecord& payment, char (&out)[32]);
// The IBAN and BIC of an account (zero-terminated, as the records hold them): those of its entry
// in the mandate table, else the ones the bank data give; a BIC from the bank list only for the
// IBAN of that same bank code. False when it has no IBAN.
bool sepa_party_account(const Mandates& mandates, const BankData& banks, const char* account, const char* bank_code,
                        SepaParty& party);

// The date the messages of a kind (KIND_CREDIT, KIND_DEBIT) made today ask the bank for under the
// settings: today + lead days, moved to a TARGET day as the calendar's rule wants it for a credit
// transfer, a CORE or a B2B debit; an instant transfer's is never moved.
calendar::RequestedDate sepa_requested_date(std::int16_t kind, const SepaSettings& settings, const platform::Date& today);

// The file of a message: "SEPA-Ueberweisungen-U3_95_1.xml", "SEPA-Lastschriften-U3_95_1.xml".
inline constexpr const char* SEPA_FILE_PREFIXES[2] = {"SEPA-Ueberweisungen-", "SEPA-Lastschriften-"};
void sepa_file_name(std::int16_t kind, const char* block_file_name, char* out, int size);
