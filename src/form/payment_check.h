// The form check of a payment that comes from elsewhere (a file, zep-block), decided without a
// screen: what the form would refuse outright, and what it would ask about before storing it.
// The program's own check (validate_form) asks its questions on the screen as it always did;
// this gives the same verdicts from the same rules, so that a caller can list what the program
// would ask instead of asking.
#pragma once

#include <cstdint>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "form/duplicate_check.h"

// What the form would ask before it stores the payment.
inline constexpr int QUESTION_BANK_CODE = 1;     // "Unbekannte Bankleitzahl!"
inline constexpr int QUESTION_CHECK_DIGITS = 2;  // "Prüfziffer der Kontonummer falsch!"
inline constexpr int QUESTION_DUPLICATE = 4;     // "Diese Zahlung ist schon im Block (Nr. n)!"

struct PaymentCheck {
    int refusal = 0;           // 0, or the form's ERR_ code (amount rules, account, bank code, total)
    int questions = 0;         // QUESTION_ bits
    int duplicate_of = 0;      // with QUESTION_DUPLICATE: the 1-based number of the equal payment
    std::uint32_t bank_code = 0;
    std::uint32_t successor = 0;  // a dissolved code's successor, which the form would offer; 0: none
    PaymentRecord stored;      // the payment as the form stores it: texts cut to the fields, the
                               // amount in its stored form, the bank code's acceptance noted
    double pfennigs = 0.0;     // the amount's value
};

// The payment as the form's fields hold it: each text cut to its field, blanks left out of the
// account and the bank code, the amount as typed; kind and text key as given, the rest fresh.
PaymentRecord payment_as_typed(const PaymentRecord& payment);

// The checks of validate_form on the payment as the next one of the block: the amount rules
// against the block's total, the bank code in the directory, the account's check digits, an
// equal payment among slots 0 ... last_index except own. The bank code is not replaced by its
// successor. With keys, an equal payment is looked up among theirs (the block's payments before
// own) instead.
PaymentCheck check_payment(const PaymentRecord& payment, const PaymentBlock& block, int own, const BankData& banks,
                           const DuplicateKeys* keys = nullptr);

// The form's words for a refusal (code page 437): "Eingegebener Betrag zu groß!" ...
const char* refusal_text(int code);
// The question of a QUESTION_ bit (code page 437); the duplicate's names the payment.
void question_text(int question, int duplicate_of, char* out, int size);
