// The amount field, the form check every command runs before the form is stored, and the block
// total on the form.
#pragma once

#include <cstdint>

// Results of validate_form (0 = accepted).
inline constexpr int ERR_NO_ACCOUNT = 1;
inline constexpr int ERR_COMMAS = 2;
inline constexpr int ERR_GAPS = 3;
inline constexpr int ERR_TOO_LARGE = 4;
inline constexpr int ERR_DECIMALS = 5;
inline constexpr int ERR_TOO_SMALL = 6;
inline constexpr int ERR_NO_BANK_CODE = 7;
inline constexpr int ERR_TOTAL = 8;
inline constexpr int ERR_DUPLICATE = 9;  // the same payment is in the block, and not taken twice

inline constexpr double MAX_MARKS = 15000000.0;
inline constexpr double MAX_TOTAL = 4000000000.0;  // pfennigs

// What the form check decides from the fields, before the bank-code lookup.
struct AmountCheck {
    int code;           // 0 or one of the ERR_ codes
    char normal[16];    // the amount in its stored form when code is 0, e.g. "12,50"
    double pfennigs;    // its value
};

// The checks of validate_form up to the bank-code step, on the amount field's cells 0 ... last.
// old_pfennigs is the value of the current slot's stored amount.
AmountCheck check_form_amount(bool account_empty, bool bank_code_empty, const char* cells,
                              int last, double total, double old_pfennigs);

// 0 when the form may be stored; otherwise the refusal has been shown. On success the amount
// field holds its normal form (the screen is not redrawn).
int validate_form();
// The number in the bank-code field: leading blanks skipped, up to the first non-digit.
std::uint32_t bank_code_field_value();
// Puts the amount field back as it was before the last validate_form.
void restore_amount_field();
// The block total at text row 2, column 63: "%13.2lf DM" with a decimal comma; a total that does
// not fit the 13 characters (only a damaged block has one) reads "zu groß".
void show_total();
void total_text(double total, char out[20]);
