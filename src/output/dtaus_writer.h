// The DTAUS exchange file "dtaus1.txt" in the root of the chosen diskette drive: credits as one
// logical file (A record "GK"), then debits as another ("LK"), each with its C records and E record.
// The file itself is a pure function of a block and the values of its run (dtaus::write); the
// command writes it to the drive, reads it back and prints the slips.
#pragma once

#include <cstddef>
#include <string>

#include "block/payment_block.h"
#include "layouts/dtaus_records.h"
#include "platform/host.h"

// Sums of one logical file, as the E record states them: doubles, as the block's amounts are
// (PaymentRecord), exact for every sum 280 payments can reach (below 2^53).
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

// A text field of a block (size bytes, terminated or full) as the records hold it: in the DTAUS
// character set, small letters as capitals, other letters spelt (letters::dtaus_text), at most 27
// characters.
void dtaus_field_text(const char* field, std::size_t size, char (&out)[28]);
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

// The date of the file the program wrote last, DDMMYY (empty before the first).
extern char dtaus_date6[7];

// What a complete file holds: which logical files, and the E record texts of each.
struct DtausContents {
    bool has_credits = false;
    bool has_debits = false;
    ControlTotalTexts credits{};
    ControlTotalTexts debits{};
};

// The slot whose values do not fit the file, or DTAUS_ORIGINATOR_UNFIT when the A record cannot
// take the originator's values, DTAUS_SUMS_UNFIT when an E record's fields cannot take the count or
// a sum (13 digits for the amounts, 17 for accounts and bank codes), DTAUS_WRITABLE when
// everything fits.
inline constexpr int DTAUS_WRITABLE = -2;
inline constexpr int DTAUS_ORIGINATOR_UNFIT = -1;
inline constexpr int DTAUS_SUMS_UNFIT = -3;

// The slots of a block that go into its file: 0 ... save_index, at most 280.
int last_payment_slot(const PaymentBlock& block);

namespace dtaus {

// What a file takes from outside its payments: the variant, the day it is written on, and the
// block's reference number and originator as the records take them.
struct RunValues {
    bool euro;  // the euro variant: currency mark "1", amounts in the euro fields
    char date6[7];  // DDMMYY
    char reference_number[11];
    double originator_bank_code;
    double originator_account;
    char originator_name27[28];
    char originator_place27[28];
};

// The values of a run for a block written in the variant on the day given.
RunValues run_values(const PaymentBlock& block, bool euro, const platform::Date& day);

// The file of a block's payments, or what keeps it from being one: a value that does not fit its
// field, an amount without a comma, a kind of neither sort. Then bytes is empty and failed_slot
// names the slot (-1: the A or E record cannot take the originator or the sums).
struct WrittenFile {
    std::string bytes;
    int failed_slot = DTAUS_WRITABLE;
    DtausContents contents;  // the logical files and their E record texts, for the slips
    bool ok() const { return failed_slot == DTAUS_WRITABLE; }
};
WrittenFile write(const PaymentBlock& block, const RunValues& run);

}  // namespace dtaus

// Writes "dtaus1.txt" from slots 0 ... save_index of the payment block and then prints the slips.
// Reports every failure itself; ends the program on an internal error.
void write_dtaus_file();
// The file alone, without the slips: true when it is complete and read back the same as the
// block. Every value is first checked against its field: a block that cannot be written writes
// nothing and names the payment; a file that reads back otherwise is removed. The file's date is
// kept in dtaus_date6.
bool write_dtaus_records(DtausContents& contents);
// The check alone, for today's file of the payment block: DTAUS_WRITABLE or the failing slot.
int dtaus_unwritable_slot();
// The same before the diskette is asked for: false, with its one message shown, when the file
// cannot be written.
bool dtaus_block_writable();
