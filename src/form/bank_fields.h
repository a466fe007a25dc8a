// What the bank information file adds to the form's bank fields: the bank's name filled in on
// leaving the bank-code field, the successor of a dissolved code, the account check digits.
#pragma once

#include <cstdint>

// The field editor calls it when the cursor has left the bank-code field on the form: a listed
// code fills an empty bank-name field with the bank's short name.
void bank_code_field_left();

// The bank-code and account steps of the form check, for the code read from the field: a code
// not accepted for this payment before that is marked for deletion with a successor asks
// whether to take the successor ("Ja" puts it, and its name where the old one was filled in from
// the list, into the form); then the lookup of the code; then the account's check digits.
// 0 when the form may be stored; 1 (ERR_NO_ACCOUNT) when the user refused the code or the
// account (the cursor then stands in the account field).
int check_bank_fields(std::uint32_t code);

// The bank's short name as the form's text fields take it: characters they refuse become blanks,
// runs of blanks one, none at either end.
void form_bank_name(std::uint32_t code, char out[28]);
