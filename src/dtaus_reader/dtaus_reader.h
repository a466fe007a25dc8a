// Reading a DTAUS exchange file: the mirror of the writer, over the same record tables. Strict on
// everything the format fixes — record lengths and types, digits where digits belong, dates that
// are days of the calendar, the kinds, the currency marks, the extension parts, the E record's
// count and sums against the C records, the character set of the texts — and exact about where a
// file breaks it. A pure function over a byte buffer: it
// touches nothing but what it is given, reads no byte outside the buffer and keeps no state, so
// every caller (the read-back after a transfer, the import, zep-dtaus, a fuzzer) holds the whole
// file in memory and hands it in.
//
//     dtaus::ReadResult result;
//     if (!dtaus::read_file(data, size, result, on_payment, &context)) report(result.error);
#pragma once

#include <cstddef>
#include <cstdint>

namespace dtaus {

inline constexpr int KIND_CREDITS = 0;  // "GK" (or "GB", sent by a bank)
inline constexpr int KIND_DEBITS = 1;   // "LK" (or "LB")

inline constexpr int MAX_EXTENSIONS = 15;
// A physical file holds one logical file per kind as a rule; more than this are refused.
inline constexpr int MAX_LOGICAL_FILES = 16;
// A text field of 27 characters, its trailing blanks removed, terminated.
inline constexpr std::size_t TEXT_SIZE = 28;

struct Extension {
    int type;  // 1 payee's name continued, 2 purpose, 3 originator's name continued
    char text[TEXT_SIZE];
};

// One C record as read. Numbers are the values of their digit fields; amount is in the
// variant's unit: pfennigs in a DM file, cents in a euro file.
struct LogicalFile;
struct Payment {
    const LogicalFile* file;  // its A record's data, valid while the visit runs
    int logical_file;     // from 1
    long record;          // from 1, counted over the physical file
    std::size_t offset;   // of the record's first byte
    int kind;             // KIND_CREDITS or KIND_DEBITS, from the A record
    bool euro;
    std::uint64_t first_bank_code, bank_code, account, customer_number;
    int text_key, text_key_extension;
    std::uint64_t amount;
    std::uint64_t originator_bank_code, originator_account;
    char name[TEXT_SIZE];
    char originator_name[TEXT_SIZE];
    char purpose[TEXT_SIZE];
    int extension_count;
    Extension extensions[MAX_EXTENSIONS];
};

// The control totals of a logical file; in a sound file the E record's equal the C records'.
// Integers of the file's digits, not the block's doubles: the reader checks any file, also one
// another program wrote, digit for digit.
struct Totals {
    std::uint64_t count = 0;
    std::uint64_t amount_sum = 0;  // in the file's currency
    std::uint64_t account_sum = 0;
    std::uint64_t bank_code_sum = 0;
};

struct LogicalFile {
    int kind;
    bool euro;
    char letters[3];      // "GK", "LK", "GB" or "LB"
    std::size_t offset;   // of the A record
    long record;          // of the A record
    std::uint64_t bank_code, sender_bank_code, account;
    char originator_name[TEXT_SIZE];
    char date[7];             // DDMMYY
    char reference[11];       // the reference number, blank-trimmed
    char execution_date[9];   // DDMMYYYY, or empty
    Totals totals;            // as the E record states them
};

// What breaks a file. Each is one way of breaking it; the position says where.
enum ReadCode {
    READ_OK = 0,
    READ_EMPTY,              // no byte at all
    READ_SHORT_RECORD,       // the file ends inside a record
    READ_RECORD_LENGTH,      // the length field does not fit the record type (or its extensions)
    READ_RECORD_TYPE,        // not the record type that must come here
    READ_NOT_DIGITS,         // a numeric field holds something else than digits
    READ_CONTROL_CHARACTER,  // a text field holds a control character
    READ_KIND,               // the A record's kind is none of GK, LK, GB, LB
    READ_CURRENCY,           // a currency mark that is neither blank (DM) nor "1" (euro), or differs from the A record's
    READ_OTHER_CURRENCY,     // the amount field of the other currency is not zero
    READ_TEXT_KEY,           // a text key of neither kind
    READ_TEXT_KEY_KIND,      // a text key of the other kind than its logical file
    READ_EXTENSION_COUNT,    // more extension parts than the record can hold, or than the length says
    READ_EXTENSION_TYPE,     // an extension part of an unknown type, or one of 01 or 03 twice
    READ_EXECUTION_DATE,     // neither blank nor eight digits of a day of the calendar
    READ_MISSING_E,          // a logical file without its E record
    READ_E_COUNT,            // the E record's count differs from the C records
    READ_E_AMOUNT_SUM,
    READ_E_ACCOUNT_SUM,
    READ_E_BANK_CODE_SUM,
    READ_E_EURO_SUM,
    READ_TOO_MANY_FILES,
    READ_DATE,               // the A record's date is no day of the calendar (300299)
    READ_E_FIELD_TOO_SMALL,  // the C records' count or sum has more digits than its E record field
    READ_CHARACTER_SET,      // a text character outside the DTAUS set: not a break, see ReadResult
    READ_CODE_COUNT
};

struct ReadError {
    int code = READ_OK;
    int logical_file = 0;    // from 1; 0 before the first A record
    long record = 0;         // from 1 over the physical file; 0 before the first record
    char record_type = 0;    // A, C or E: as found where it is one of them, else as expected
    std::size_t offset = 0;  // the file's byte where it breaks (the field's first byte), from 0
    std::size_t record_offset = 0;  // the record's first byte
    const char* field = "";  // the field's name (code page 437)
    std::size_t length = 0;  // the field's length in bytes
    char expected[64] = "";  // what the format asks for there
    char found[48] = "";     // what the file holds there (control bytes shown as '.')
    bool found_in_file = true;  // false: found describes it ("Dateiende", "104 Bytes", "U+0394")
};

struct ReadResult {
    int charset = 0;  // the file's character set (dtaus_reader/dtaus_charset.h), judged from all its bytes
    int file_count = 0;
    LogicalFile files[MAX_LOGICAL_FILES];  // the logical files read whole
    // The logical file the break is in, when its A record was read (its totals are empty).
    bool broken_in_file = false;
    LogicalFile broken_file;
    ReadError error;
    // Characters of the text fields outside the DTAUS set (layouts/dtaus_characters.h), in the
    // records read: how many, and the first one (READ_CHARACTER_SET) with its place. They break no
    // record, so the file may be sound and still one that a bank refuses; the import takes such a
    // file from other software and converts them.
    long characters_outside_set = 0;
    ReadError first_outside_set;
};

// Called for each C record once the record is read and sound, in file order. A visit may look at
// the payment only while it runs.
using PaymentVisit = void (*)(const Payment& payment, void* context);

// Reads the whole buffer. True when it is a sound DTAUS file; otherwise result.error says where
// and why, and result holds the logical files read whole before it. visit (may be null) sees the
// sound C records up to the break. A bank takes the file when it is sound and
// result.characters_outside_set is 0 (ready_for_a_bank).
bool read_file(const unsigned char* data, std::size_t size, ReadResult& result,
               PaymentVisit visit = nullptr, void* context = nullptr);

inline bool ready_for_a_bank(bool sound, const ReadResult& result) {
    return sound && result.characters_outside_set == 0;
}

// The text key's kind: KIND_CREDITS (51, 53, 54, 56, 67, 68, 69), KIND_DEBITS (04, 05), or -1.
int text_key_kind(int text_key);

// German texts for people (code page 437), each cut to what out holds:
// "Logische Datei 1, Satz 3 (C-Satz), Byte 560 = Stelle 49": the byte counted from 0 over the
// file, the position counted from 1 in the record, as the bank's documents count.
void error_place(const ReadError& error, char* out, std::size_t size);
// "Betrag in DM: erwartet Ziffern, gefunden "00000I23456""
void error_detail(const ReadError& error, char* out, std::size_t size);
// "3 Zeichen außerhalb des DTAUS-Zeichensatzes", for the count in result.
void outside_set_text(const ReadResult& result, char* out, std::size_t size);
// An amount in its currency's smallest unit as marks/euros and two decimals: "1234,56".
void amount_text(std::uint64_t amount, char* out, std::size_t size);

}  // namespace dtaus
