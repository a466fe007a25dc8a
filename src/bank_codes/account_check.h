// The account-number check of the form: the check digits by the method that the bank
// information file gives for the bank code, computed by libktoblzcheck.
#pragma once

#include <cstdint>

#include "bank_codes/bank_data.h"

inline constexpr int ACCOUNT_RIGHT = 1;
inline constexpr int ACCOUNT_WRONG = 0;
// No method is known for the code (unlisted, no information file), or its method cannot check
// (method 09, one the library does not know).
inline constexpr int ACCOUNT_UNCHECKED = -1;

// account_number: the digits as the record holds them; the method from the bank data given, or
// from the program's.
int account_digits_verdict(const BankData& banks, const char* account_number, std::uint32_t code);
int account_digits_verdict(const char* account_number, std::uint32_t code);

// The account step of the form check, after the bank code was accepted: 0 when the account may
// be stored (its check digits are right, cannot be checked, or the user took it with
// "Übernehmen"), 1 when the user refused it with "Abbruch". An account taken once is not asked
// about again while account and code stay the same.
int check_account(const char* account_number, std::uint32_t code);

// Forgets every account the user took (start of the program).
void reset_account_check();
