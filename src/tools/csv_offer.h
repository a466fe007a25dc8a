// A CSV file on its way into a block: the table it holds, its rows made payments (or each with
// the reason it is none) and what they add up to; the payee's SEPA data a row brings, as they go
// into the payees' table once the row's payment is taken; and how the import went, row by row.
// "CSV einlesen" and zep-block read files through it and report with the same words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bank_codes/bank_data.h"
#include "csv/csv_table.h"
#include "csv_payments/csv_payments.h"
#include "form/payment_check.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "tools/payment_import.h"

struct CsvOffer {
    std::size_t size = 0;  // the file's bytes
    csv::Table table;
    csv::Error error;
    bool sound = false;    // read as a table; else error says where it breaks
    std::string missing;   // what the header lacks for any row to be a payment (code page 437)
    std::vector<CsvCandidate> rows;
    long payments = 0;             // rows that are payments
    long kinds[2] = {0, 0};        // of them credits, debits
    double sums[2] = {0.0, 0.0};   // their amounts: doubles of hundredths, as the block's total
    long adjusted = 0;             // payments whose texts were cut or had characters replaced
    int first_adjusted = -1;       // the row of the first of them
};
// Reads the file's bytes once: the table, the rows, the sums.
void examine_csv_file(std::string_view bytes, const CsvImportOptions& options, CsvOffer& offer);
// Why no row of the file can be taken, one line each (code page 437): "Die Datei entspricht nicht
// dem CSV-Format:" and the place, or the columns missing; empty when the rows can be looked at.
std::vector<std::string> csv_refusal_lines(const CsvOffer& offer);

// The payee's entry in the SEPA data once the row's payment is taken: the table's entry for the
// account and bank code, with what the row brings put in: its IBAN where its IBAN cell holds one
// (none when the IBAN is the one account and code make), its BIC where its BIC cell holds one (none
// when it is the bank list's BIC for that IBAN, which applies anyway), its mandate where it has one;
// the rest as it was. changed: it differs from what the table holds.
Mandate sepa_entry_of_row(const CsvOffer& offer, int row, const Mandates& table, const BankData& banks, bool& changed);
// Whether the program's table has room for the entry (a new one may find it full).
bool sepa_entry_fits(const Mandate& entry);
// The payments of the file that would make or change their payee's entry.
long sepa_changes(const CsvOffer& offer, const Mandates& table, const BankData& banks);

// How an import went: the rows taken, and each row not taken with its reason.
struct CsvTally {
    struct NotTaken {
        int row;
        long line;
        std::string reason;  // code page 437
    };
    long rows = 0;                  // data rows of the file
    long taken = 0;
    int first_slot = 0, last_slot = 0;  // where the first and the last payment taken went
    long sepa_stored = 0;           // payees' SEPA entries made or changed
    std::vector<NotTaken> not_taken;    // in row order
};
inline constexpr const char* CSV_NO_ROOM = "kein Platz mehr im Block";
inline constexpr const char* CSV_NOT_READ = "nicht eingelesen, das Einlesen wurde abgebrochen";
// A row's payment left out by the form's check, and why ("Prüfziffer der Kontonummer falsch!").
std::string form_refusal_text(const PaymentCheck& check);
inline constexpr const char* CSV_NO_SEPA_ROOM = "kein Platz mehr in den SEPA-Daten der Empfänger"_cp;

// The closing words (code page 437): the summary ("27 von 30 Zeilen übernommen; Zeilen 4, 9, 17
// nicht:", where the payments stand, the SEPA data stored) and a reason for each row, or for
// each run of rows in a row with the same one ("Zeilen 283 bis 302: kein Platz mehr im Block").
struct CsvReport {
    std::vector<std::string> summary;
    std::vector<std::string> reasons;
};
CsvReport csv_report(const CsvTally& tally);

// The rows into a block without a screen (zep-block): each payment through take_into_block, what
// the program would ask about left out unless im.accepted takes it, as far as the block has room;
// the SEPA entries of the rows taken go into the program's table (tally.sepa_stored counts them).
// notes gets what became of the texts and codes of the rows taken ("Zeile 5: Name gekürzt").
void take_csv_rows(const CsvOffer& offer, BlockImport& im, CsvTally& tally, std::vector<std::string>& notes);
