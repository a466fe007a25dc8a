// The German IBAN and the BIC of an account: shown in the search's payment view, and what a
// SEPA file names the payee's and the originator's account by.
#pragma once

#include "bank_codes/bank_data.h"

inline constexpr int IBAN_SIZE = 23;            // 22 characters and the terminator
inline constexpr int IBAN_PRINTABLE_SIZE = 28;  // 27 characters in groups of four, and the terminator
inline constexpr int BIC_SIZE = 12;             // 8 or 11 characters and the terminator

struct SepaAccount {
    char iban[IBAN_SIZE];  // transmission form, "DE89370400440532013000"; empty when none
    char bic[BIC_SIZE];    // from the bank information file; empty when it gives none
};

// The account's IBAN by the standard construction: "DE", two check digits, the eight-digit bank
// code and the account number with leading zeros to ten digits; the check digits by ISO 7064
// MOD 97-10, the whole confirmed by the IBAN check of libktoblzcheck. The BIC of the bank code
// from the bank information file, whatever becomes of the IBAN.
// account_number: 1 to 10 digits, not all zero; bank_code: 8 digits, not starting with 0 (both
// as the records hold them, zero-terminated). 1 when an IBAN was made, else 0 (iban empty).
int sepa_account(const BankData& banks, const char* account_number, const char* bank_code, SepaAccount& out);
int sepa_account(const char* account_number, const char* bank_code, SepaAccount& out);

// 1 when an IBAN of any country (transmission form, upper case) has the length of its country
// and check digits that hold, by the IBAN check of libktoblzcheck.
int iban_valid(const char* iban);

// The IBAN in groups of four for people: "DE89 3704 0044 0532 0130 00"; empty for an empty one.
void printable_iban(const char* iban, char out[IBAN_PRINTABLE_SIZE]);
