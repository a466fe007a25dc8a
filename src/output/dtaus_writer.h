// The DTAUS exchange file "dtaus1.txt" in the root of the chosen diskette drive: credits as one
// logical file (A record "GK"), then debits as another ("LK"), each with its C records and E record.
#pragma once

#include <cstddef>

#include "layouts/dtaus_records.h"

// Sums of one logical file, as the E record states them.
struct ControlTotals {
    int count = 0;
    double amount_sum = 0.0;
    double account_sum = 0.0;
    double bank_code_sum = 0.0;
};

// The four E record texts kept for the slip: 7, 13, 17 and 17 characters, zero-padded.
struct ControlTotalTexts {
    char count[NUMBER_TEXT_SIZE];
    char amount_sum[NUMBER_TEXT_SIZE];
    char account_sum[NUMBER_TEXT_SIZE];
    char bank_code_sum[NUMBER_TEXT_SIZE];
};

// a-z and the code page 437 letters ü ä ö to upper case (ß and all else as they are); copies at
// most size - 1 characters.
void dtaus_upper(char* out, std::size_t size, const char* text);
// Every "0" before the first other character becomes a blank.
void blank_leading_zeros(char* text);
// A text field read as a number: the longest numeric prefix of at most size - 1 characters.
double field_number(const char* field, std::size_t size);
// The text key a C record gets for a slot's kind and text key: credits 51 or 53 (51 for any other
// value), debits 04 or 05 (05 for any other value).
int dtaus_text_key(int kind, int text_key);
// The amount text in pfennigs: the digits around the comma joined (1234,56 gives 123456).
// False when the text has no comma.
bool dtaus_amount_pfennigs(const char* amount, double& pfennigs);

// Today as DDMMYY, built once per run for the A records; the slips print the same date.
extern char dtaus_date6[7];

// What a complete file holds: which logical files, and the E record texts of each.
struct DtausContents {
    bool has_credits = false;
    bool has_debits = false;
    ControlTotalTexts credits{};
    ControlTotalTexts debits{};
};

// Writes "dtaus1.txt" from slots 0 ... save_index of the payment block and then prints the slips.
// Reports every failure itself; ends the program on an internal error.
void write_dtaus_file();
// The file alone, without the slips: true when it is complete and read back the same as the
// block. Every value is first checked against its field: a block that cannot be written (a
// damaged slot: a value too wide, an amount without a comma, a kind of neither sort) writes
// nothing and names the payment; a file that reads back otherwise is removed.
bool write_dtaus_records(DtausContents& contents);
// The slot whose values do not fit the file, -1 when the A or E record cannot take the
// originator's values or the sums, DTAUS_WRITABLE when everything fits.
inline constexpr int DTAUS_WRITABLE = -2;
int dtaus_unwritable_slot();
