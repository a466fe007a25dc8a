// Payments from a spreadsheet and back. The rows of a CSV table become payments as the form holds
// them, each with the payee's SEPA data the row brings, or the row's reason for being refused;
// a block's payments become such a table. Pure functions over explicit values: what the
// program's settings decide is handed in, and nothing is taken into a block here: each payment
// still has to pass the form's check as a typed one does.
//
//     const std::vector<CsvCandidate> rows = payments_from_table(table, {CURRENCY_EURO, true, KIND_CREDIT});
//     for (const CsvCandidate& row : rows) if (row.refusal.empty()) offer(row.payment, row.sepa);
//
// Texts longer than their form field are cut as the field would take them (whole purpose texts
// are spread over the three purpose lines at blanks first) and the row's notes say so; a row
// whose value cannot be read as what its column stands for is refused, never guessed at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "block/payment_block.h"
#include "csv/csv_table.h"
#include "master_data/mandates.h"
#include "platform/host.h"

struct CsvImportOptions {
    std::int16_t currency;      // the program's amounts: CURRENCY_DM or CURRENCY_EURO
    bool sepa;                  // SEPA files chosen: a payee's foreign IBAN can be paid
    std::int16_t default_kind;  // KIND_CREDIT or KIND_DEBIT, for a row that names none
    // Today: a mandate signed after it is refused (no bank takes a debit under it). nullptr: not
    // checked.
    const platform::Date* today = nullptr;
};

// What became of a row on its way into the form (CsvCandidate::notes).
inline constexpr unsigned NOTE_NAME_CUT = 1u << 0;
inline constexpr unsigned NOTE_PLACE_CUT = 1u << 1;
inline constexpr unsigned NOTE_BANK_CUT = 1u << 2;
inline constexpr unsigned NOTE_PURPOSE_CUT = 1u << 3;
inline constexpr unsigned NOTE_IBAN_DIFFERS = 1u << 4;  // a German IBAN beside another account or code

struct CsvCandidate {
    long line = 0;          // where the row begins in the file
    std::string refusal;    // empty: the row is a payment; else why not (code page 437)
    PaymentRecord payment;  // in the form's characters and field lengths; amount "1234,56"; kind and text key
    // The payee's SEPA data from the row, keyed by the payment's account and bank code: the IBAN
    // where it is not the one they make (a foreign one; a German one beside another account or
    // code), the BIC, the mandate of a direct debit. mandate_empty when the row brings none.
    Mandate sepa;
    // Account and bank code were read off a German IBAN. Where a bank forms its IBANs by a rule of
    // its own, the account the IBAN holds is not the customer's account number, and its check
    // digits may not fit: the check-digit question says so then.
    bool account_from_iban = false;
    unsigned notes = 0;  // NOTE_ flags
    int replaced = 0;    // characters the form does not hold, spelt or given as blanks
};

// One candidate for each data row of the table, in its order.
std::vector<CsvCandidate> payments_from_table(const csv::Table& table, const CsvImportOptions& options);
// What the header lacks for any row to be a payment, for people (code page 437): "Spalte Betrag
// fehlt"; empty when it has Name, Betrag and IBAN or Konto and BLZ.
std::string missing_columns(const csv::Table& table);
// A candidate's notes for people (code page 437): "Name gekürzt, 2 Zeichen ersetzt"; empty for none.
std::string candidate_notes(const CsvCandidate& candidate);

// The payments as a table of the columns in csv::Column order: "Art;Name;...;Sequenz", one row
// each, amounts as the records hold them ("1234,56"). sepa[i] is payment i's IBAN and BIC as the
// SEPA file names them (worked out, not only where they differ) and its mandate (written for a
// direct debit alone). currency: "DM" or "EUR" in every row, "" for none (the reader then takes
// the program's).
std::string payments_csv(const PaymentRecord* payments, const Mandate* sepa, int count, const char* currency);
// The block's payments (slots 0 ... count - 1) so, each with the IBAN and BIC the SEPA files name
// it by (account_iban_bic) and its payee's mandate from the table: "CSV ausgeben" and
// "zep-block show --csv".
std::string block_csv(const PaymentBlock& block, int count, const Mandates& mandates, const BankData& banks,
                      const char* currency);
