// Texts for the bank's SEPA files: the characters every bank takes (a-z A-Z 0-9 / - ? : ( ) . , '
// + and the blank), every letter spelt in them (letters/letters.h), cut to the length a field has.
#pragma once

#include <cstddef>

// Name fields and the remittance text of one payment.
inline constexpr int SEPA_NAME_LENGTH = 70;
inline constexpr int SEPA_REMITTANCE_LENGTH = 140;
inline constexpr int SEPA_ID_LENGTH = 35;

// 1 when the character belongs to the SEPA character set.
int sepa_character(char c);
// The code page 437 text in the SEPA character set: ä ö ü Ä Ö Ü ß as ae oe ue Ae Oe Ue ss, other
// letters spelt as Latin letters (é e, Ñ N, Ł L), & as +, % as " Prozent", every other character
// a blank; blanks at both ends and runs of blanks dropped; cut to at most max_length characters
// (and size - 1) without a blank at the end. Returns the length.
int sepa_text(const char* cp437_text, int max_length, char* out, std::size_t size);
// The three purpose lines joined by blanks into one remittance text of at most 140 characters.
int sepa_remittance(const char (&purpose)[3][28], char* out, std::size_t size);
