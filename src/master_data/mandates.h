// The payees' SEPA data, kept in "SEPA-Mandate.csv" beside "Empfang.DTB" and keyed by account
// number and bank code: an IBAN where it differs from the one computed from them, a BIC, and the
// direct-debit mandate (reference, date of signature, sequence, the day it was last collected on).
// Semicolon-separated UTF-8 with a header line, so that an association can bring its members'
// mandates from a spreadsheet.
#pragma once

#include <cstdint>
#include <string>

#include "bank_codes/iban.h"
#include "platform/host.h"
#include "printer_output/file_error.h"

inline constexpr int MANDATE_CAPACITY = 1000;
inline constexpr int IBAN_TEXT_SIZE = 35;  // any country's IBAN: 34 characters and the terminator
inline constexpr int IBAN_GROUPED_SIZE = 43;  // 34 characters in groups of four, and the terminator
inline constexpr int MANDATE_REFERENCE_SIZE = 36;   // 35 characters and the terminator

// The sequence of a direct debit under its mandate.
inline constexpr std::int16_t SEQUENCE_NONE = -1;
inline constexpr std::int16_t SEQUENCE_FIRST = 0;      // FRST
inline constexpr std::int16_t SEQUENCE_RECURRING = 1;  // RCUR
inline constexpr std::int16_t SEQUENCE_ONE_OFF = 2;    // OOFF
inline constexpr std::int16_t SEQUENCE_FINAL = 3;      // FNAL
inline constexpr const char* SEQUENCE_CODES[4] = {"FRST", "RCUR", "OOFF", "FNAL"};

inline constexpr const char* MANDATE_FILE = "SEPA-Mandate.csv";
inline constexpr const char* MANDATE_HEADER =
    "Kontonummer;Bankleitzahl;IBAN;BIC;Mandatsreferenz;Unterschrift;Sequenz;Letzte Nutzung";
// The header of the files written before mandates kept their last use; such a file reads, and is
// written back with the new column.
inline constexpr const char* MANDATE_HEADER_WITHOUT_LAST_USE =
    "Kontonummer;Bankleitzahl;IBAN;BIC;Mandatsreferenz;Unterschrift;Sequenz";

struct Mandate {
    char account_number[11];
    char bank_code[9];
    char iban[IBAN_TEXT_SIZE];  // upper case, no blanks; empty: the one computed from account and code
    char bic[BIC_SIZE];    // empty: the one the bank list gives
    char reference[MANDATE_REFERENCE_SIZE];  // empty: no mandate
    std::int16_t signed_day, signed_month, signed_year;  // 0 without a mandate
    std::int16_t sequence;                               // SEQUENCE_NONE without a mandate
    // The collection date of the last debit on it that went out; 0: never used.
    std::int16_t used_day, used_month, used_year;
};

extern Mandate mandate_table[MANDATE_CAPACITY];
extern int mandate_count;
extern std::int16_t mandates_modified;

// What reading the file found wrong, one line each (code page 437), for the note at start.
inline constexpr int MANDATE_NOTE_LINES = 6;
inline constexpr int MANDATE_NOTE_SIZE = 72;
struct MandateNotes {
    int count = 0;    // lines found wrong, also beyond those kept
    int dropped = 0;  // of them, lines not taken: what a save of the table would lose
    char lines[MANDATE_NOTE_LINES][MANDATE_NOTE_SIZE]{};
};
extern MandateNotes mandate_notes;
// 1 when the file read last held lines that were not taken: its next save keeps the old file
// aside first.
extern std::int16_t mandate_file_incomplete;

// Reads the file into the table; bad lines are left out and noted. A missing file is an empty
// table without a note.
void load_mandates();
// Writes the table; a file with lines the loader did not take is kept aside as
// "SEPA-Mandate.csv.defekt" first. Reports its own failures. True when it was written.
bool save_mandates();
// The same without a message, for the tools: NONE or the error, and the name the old file was
// kept as in kept (empty when it was not).
FileError write_mandates(std::string& kept);
// The table as the file holds it, and a table from a file's text (notes into notes). Lines end
// in CR-LF, LF or a lone CR; line numbers start at 1. A mandate signed after today, when given,
// is noted and kept: the transfer does not use it before that day.
int mandate_file_text(const Mandate* table, int count, char* out, int size);
int parse_mandates(const char* text, int length, Mandate* table, int capacity, MandateNotes& notes,
                   const platform::Date* today = nullptr);

// The entry for an account and a bank code (leading zeros of the account do not count); -1.
int find_mandate(const char* account_number, const char* bank_code);

// A table of entries handed to what works without the program's globals (the SEPA files).
struct Mandates {
    const Mandate* entries;
    int count;
};
// The program's table as loaded.
Mandates program_mandates();
// The entry of the table for an account and a bank code, as find_mandate; nullptr for none.
const Mandate* find_mandate(const Mandates& mandates, const char* account_number, const char* bank_code);
// The IBAN and BIC a SEPA file names an account by: those of its entry in the table, else the
// IBAN made from account and bank code and the bank list's BIC (for the IBAN of that same bank
// code only). False when neither gives an IBAN; iban and bic are then empty.
bool account_iban_bic(const Mandates& mandates, const BankData& banks, const char* account_number,
                      const char* bank_code, char (&iban)[IBAN_TEXT_SIZE], char (&bic)[BIC_SIZE]);
// Puts the entry in place of the one with its key, or appends it; an entry with nothing in it
// removes the key. False when the table is full.
bool store_mandate(const Mandate& mandate);
bool mandate_empty(const Mandate& mandate);
// 1 when a debit on the mandate has gone out (its last use is filled).
int mandate_used(const Mandate& mandate);
// An entry replacing another keeps its last use while it is the same mandate (reference and
// signature); another reference or signature is a new mandate, never used.
void carry_last_use(const Mandate& before, Mandate& after);

// Checks of the fields as the file and the dialog take them (upper case, no blanks).
int bic_well_formed(const char* bic);
int mandate_reference_well_formed(const char* reference);
int date_valid(int day, int month, int year);
// "TT.MM.JJJJ" into its three numbers; false when it is no such date.
bool parse_date(const char* text, int length, int& day, int& month, int& year);
// The IBAN in groups of four for people: "DE89 3704 0044 0532 0130 00".
void grouped_iban(const char* iban, char (&out)[IBAN_GROUPED_SIZE]);
// A typed or read IBAN or BIC: blanks dropped, letters raised; false when it does not fit.
bool normalise_code(const char* text, int length, char* out, int size);
