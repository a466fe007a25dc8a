// The check-digit methods of the Bundesbank as libktoblzcheck computes them, without the
// library's own bank list: the method is always the one the caller names (the bank information
// file's, or the list's).
#pragma once

#include <string>

enum class DigitsVerdict { RIGHT, WRONG, UNCHECKED };

// The account's check digits by the method: UNCHECKED when the library cannot tell (a method
// it does not know).
DigitsVerdict check_digits(const std::string& bank_code, const std::string& account_number,
                           const std::string& method);

// Whether the library knows the method (a list newer than the library may name one it does
// not).
bool method_known(const std::string& method);
