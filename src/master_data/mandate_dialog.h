// A payee's SEPA data, edited from the payee editor (Alt+S) for the account and bank code its
// fields show: an IBAN where it differs from the computed one, a BIC, and the mandate of its
// direct debits (reference, date of signature, sequence). OK puts them into the mandate table,
// which is written with the payee table.
#pragma once

// 1 when OK stored the data.
int edit_mandate(const char* name, const char* account_number, const char* bank_code);
