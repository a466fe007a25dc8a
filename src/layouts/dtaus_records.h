// The records of the DTAUS exchange file. A logical file is an A record, one C record per payment
// and an E record; each record is a whole number of 128-character parts, with nothing between
// them. Offsets count from 0 (the bank's documents count positions from 1).
#pragma once

#include <cstddef>

#include "layouts/text_fields.h"

namespace dtaus {

inline constexpr std::size_t PART_SIZE = 128;

// The C record: 187 characters of its own and 29 for each extension part (a type and a
// 27-character text). The first two extensions fill up the second 128-character part, four
// more fit into each further part, whose last 12 characters stay blank.
constexpr std::size_t c_record_length(int extensions) { return 187 + 29 * std::size_t(extensions); }
constexpr std::size_t c_record_parts(int extensions) {
    return extensions <= 2 ? 2 : 2 + std::size_t(extensions - 2 + 3) / 4;
}
constexpr std::size_t c_extension_offset(int i) {
    return i < 2 ? 187 + 29 * std::size_t(i)
                 : PART_SIZE * (2 + std::size_t(i - 2) / 4) + 29 * std::size_t((i - 2) % 4);
}

// The largest C record: fifteen extensions in six parts, the seventh extension opening the fourth.
static_assert(c_record_parts(15) == 6 && c_record_length(15) <= 6 * PART_SIZE);
static_assert(c_extension_offset(6) == 3 * PART_SIZE && c_extension_offset(14) == 5 * PART_SIZE);

// The writer always gives every payment four: the payee's place, purpose lines 2 and 3 and the
// originator's place.
inline constexpr int C_EXTENSIONS = 4;

struct ARecord {
    char text[PART_SIZE];
};
struct CRecord {
    char text[c_record_parts(C_EXTENSIONS) * PART_SIZE];
};
struct ERecord {
    char text[PART_SIZE];
};

using ADigits = layout::DigitsField<ARecord>;
using AText = layout::TextField<ARecord>;
using ABlank = layout::BlankField<ARecord>;
using CDigits = layout::DigitsField<CRecord>;
using CText = layout::TextField<CRecord>;
using CBlank = layout::BlankField<CRecord>;
using EDigits = layout::DigitsField<ERecord>;
using EText = layout::TextField<ERecord>;
using EBlank = layout::BlankField<ERecord>;

// A record (header of a logical file).
namespace a {
inline constexpr ADigits RECORD_LENGTH{0, 4};       // 128
inline constexpr AText RECORD_TYPE{4, 1};           // "A"
inline constexpr AText KIND{5, 2};                  // "GK" credit transfers, "LK" direct debits
inline constexpr ADigits BANK_CODE{7, 8};           // the originator's bank, which takes the file
inline constexpr ADigits SENDER_BANK{15, 8};        // zeros unless a bank sends the file
inline constexpr AText ORIGINATOR_NAME{23, 27};
inline constexpr ADigits DATE{50, 6};               // DDMMYY
inline constexpr ABlank RESERVED_1{56, 4};
inline constexpr ADigits ACCOUNT{60, 10};           // the originator's account
inline constexpr AText REFERENCE{70, 10};           // the block's reference number
inline constexpr ABlank RESERVED_2{80, 15};
inline constexpr AText EXECUTION_DATE{95, 8};       // DDMMYYYY or blank: left blank
inline constexpr ABlank RESERVED_3{103, 24};
inline constexpr AText CURRENCY{127, 1};            // blank: DM, "1": euro
static_assert(layout::covers(sizeof(ARecord::text), RECORD_LENGTH, RECORD_TYPE, KIND, BANK_CODE,
                             SENDER_BANK, ORIGINATOR_NAME, DATE, RESERVED_1, ACCOUNT, REFERENCE,
                             RESERVED_2, EXECUTION_DATE, RESERVED_3, CURRENCY));
}  // namespace a

// C record (one payment) with its extension parts.
namespace c {
inline constexpr CDigits RECORD_LENGTH{0, 4};         // c_record_length of the extensions
inline constexpr CText RECORD_TYPE{4, 1};             // "C"
inline constexpr CDigits FIRST_BANK_CODE{5, 8};       // the first bank involved: the originator's
inline constexpr CDigits BANK_CODE{13, 8};            // the payee's or payer's
inline constexpr CDigits ACCOUNT{21, 10};             // the payee's or payer's
inline constexpr CDigits CUSTOMER_NUMBER{31, 13};     // internal customer number, zeros
inline constexpr CDigits TEXT_KEY{44, 2};
inline constexpr CDigits TEXT_KEY_EXTENSION{46, 3};   // zeros
inline constexpr CBlank BANK_INTERNAL{49, 1};
inline constexpr CDigits AMOUNT{50, 11};              // DM, in pfennigs
inline constexpr CDigits ORIGINATOR_BANK_CODE{61, 8};
inline constexpr CDigits ORIGINATOR_ACCOUNT{69, 10};
inline constexpr CDigits EURO_AMOUNT{79, 11};         // in cents; zeros for a DM payment
inline constexpr CBlank RESERVED_1{90, 3};
inline constexpr CText NAME{93, 27};                  // the payee or payer
inline constexpr CBlank RESERVED_2{120, 8};
inline constexpr CText ORIGINATOR_NAME{128, 27};
inline constexpr CText PURPOSE{155, 27};
inline constexpr CText CURRENCY{182, 1};              // blank: DM, "1": euro
inline constexpr CBlank RESERVED_3{183, 2};
inline constexpr CDigits EXTENSION_COUNT{185, 2};

struct Extension {
    CDigits type;  // one of the EXTENSION_ kinds below
    CText text;
};
constexpr Extension extension(int i) {
    return {{c_extension_offset(i), 2}, {c_extension_offset(i) + 2, 27}};
}
inline constexpr int EXTENSION_PAYEE_NAME = 1;       // continues the payee's or payer's name
inline constexpr int EXTENSION_PURPOSE = 2;          // a further purpose line
inline constexpr int EXTENSION_ORIGINATOR_NAME = 3;  // continues the originator's name

inline constexpr Extension EXTENSIONS[C_EXTENSIONS] = {extension(0), extension(1), extension(2),
                                                      extension(3)};
inline constexpr CBlank SECOND_PART_REST{245, 11};
inline constexpr CBlank LAST_PART_REST{314, 70};

static_assert(c_record_length(C_EXTENSIONS) == 303);
static_assert(layout::covers(sizeof(CRecord::text), RECORD_LENGTH, RECORD_TYPE, FIRST_BANK_CODE,
                             BANK_CODE, ACCOUNT, CUSTOMER_NUMBER, TEXT_KEY, TEXT_KEY_EXTENSION,
                             BANK_INTERNAL, AMOUNT, ORIGINATOR_BANK_CODE, ORIGINATOR_ACCOUNT,
                             EURO_AMOUNT, RESERVED_1, NAME, RESERVED_2, ORIGINATOR_NAME, PURPOSE,
                             CURRENCY, RESERVED_3, EXTENSION_COUNT, EXTENSIONS[0].type,
                             EXTENSIONS[0].text, EXTENSIONS[1].type, EXTENSIONS[1].text,
                             SECOND_PART_REST, EXTENSIONS[2].type, EXTENSIONS[2].text,
                             EXTENSIONS[3].type, EXTENSIONS[3].text, LAST_PART_REST));
}  // namespace c

// E record (trailer of a logical file: its control sums).
namespace e {
inline constexpr EDigits RECORD_LENGTH{0, 4};   // 128
inline constexpr EText RECORD_TYPE{4, 1};       // "E"
inline constexpr EBlank RESERVED_1{5, 5};
inline constexpr EDigits COUNT{10, 7};          // C records
inline constexpr EDigits AMOUNT_SUM{17, 13};    // DM amounts, in pfennigs
inline constexpr EDigits ACCOUNT_SUM{30, 17};   // the payees' or payers' account numbers
inline constexpr EDigits BANK_CODE_SUM{47, 17}; // their bank codes
inline constexpr EDigits EURO_SUM{64, 13};      // euro amounts, in cents
inline constexpr EBlank RESERVED_2{77, 51};
static_assert(layout::covers(sizeof(ERecord::text), RECORD_LENGTH, RECORD_TYPE, RESERVED_1, COUNT,
                             AMOUNT_SUM, ACCOUNT_SUM, BANK_CODE_SUM, EURO_SUM, RESERVED_2));
}  // namespace e

}  // namespace dtaus
