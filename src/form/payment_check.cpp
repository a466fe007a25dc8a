/*
 * Runs the form's checks on a payment record that was not typed in. payment_as_typed first trims
 * the record to what the fields would hold, then check_payment works on that copy and returns it
 * with either a refusal code or a set of question bits. enter_payment stores the copy directly
 * only when nothing needs asking; question_text words a single question.
 */
#include "form/payment_check.h"

#include <cstdio>
#include <cstring>

#include "bank_codes/account_check.h"
#include "form/amount_entry.h"
#include "form/duplicate_check.h"
#include "form/form_layout.h"
#include "platform/cp437.h"

namespace {

// The text as a field of that many cells holds it.
template <std::size_t N>
void field_text(char (&out)[N], const char* text, std::size_t text_size, int cells) {
    // Bounded by the source array too, so an unterminated text is not overrun. cells must be below
    // N to leave a terminating zero.
    const std::size_t n = strnlen(text, std::min<std::size_t>(text_size, std::size_t(cells)));
    std::memset(out, 0, N);
    std::memcpy(out, text, n);
}

// A digit field as the form reads it back: without its blanks.
template <std::size_t N>
void digit_field_text(char (&out)[N], const char* text, std::size_t text_size, int cells) {
    // Blanks count towards the cut: with 8 cells "370 400 44" is held as "370 400 " and comes out
    // as "370400".
    char held[N];
    field_text(held, text, text_size, cells);
    std::memset(out, 0, N);
    for (std::size_t i = 0, o = 0; held[i]; ++i)
        if (held[i] != ' ') out[o++] = held[i];
}

// The number in a bank-code field: leading blanks skipped, up to the first non-digit.
std::uint32_t code_value(const char* text) {
    while (*text == ' ') ++text;
    // Text without leading digits gives 0, and "12a4" gives 12.
    std::uint32_t code = 0;
    for (; *text >= '0' && *text <= '9'; ++text) code = code * 10 + std::uint32_t(*text - '0');
    return code;
}

}  // namespace

PaymentRecord payment_as_typed(const PaymentRecord& p) {
    PaymentRecord r{};
    // Members not copied below, such as accepted_bank_code, keep their reset values instead of the
    // payment's.
    reset_payment(r);
    field_text(r.name, p.name, sizeof p.name, payment_field_length(FIELD_NAME));
    field_text(r.place, p.place, sizeof p.place, payment_field_length(FIELD_PLACE));
    digit_field_text(r.account_number, p.account_number, sizeof p.account_number, payment_field_length(FIELD_ACCOUNT));
    digit_field_text(r.bank_code, p.bank_code, sizeof p.bank_code, payment_field_length(FIELD_BANK_CODE));
    field_text(r.bank_name, p.bank_name, sizeof p.bank_name, payment_field_length(FIELD_BANK_NAME));
    field_text(r.amount, p.amount, sizeof p.amount, payment_field_length(FIELD_AMOUNT));
    for (int i = 0; i < 3; ++i) field_text(r.purpose[i], p.purpose[i], sizeof p.purpose[i], payment_field_length(FIELD_PURPOSE1 + i));
    r.kind = p.kind;
    r.text_key = p.text_key;
    return r;
}

PaymentCheck check_payment(const PaymentRecord& payment, const PaymentBlock& block, int own, const BankData& banks,
                           const DuplicateKeys* keys) {
    PaymentCheck c;
    c.stored = payment_as_typed(payment);
    PaymentRecord& r = c.stored;
    // The amount already in the slot goes to the check along with the total, which still includes
    // it.
    const double old_pfennigs = own >= 0 && own < SLOT_COUNT ? amount_text_pfennigs(block.slots[own].amount) : 0.0;
    const AmountCheck amount = check_form_amount(!r.account_number[0], !r.bank_code[0], r.amount,
                                                 int(std::strlen(r.amount)) - 1, block.total, old_pfennigs);
    if (amount.code != 0) {
        // On refusal stored.amount stays as typed and no questions are gathered.
        c.refusal = amount.code;
        return c;
    }
    // Must precede the duplicate search, which compares amounts in their stored form.
    std::snprintf(r.amount, sizeof r.amount, "%s", amount.normal);
    c.pfennigs = amount.pfennigs;
    c.bank_code = code_value(r.bank_code);
    if (const BankInfoRecord* bank = banks.info(c.bank_code); bank && bank->deletion == '1')
        c.successor = bank->successor;
    if (!banks.listed(c.bank_code)) c.questions |= QUESTION_BANK_CODE;
    // Set even when the code is unlisted; the question bit keeps enter_payment from storing this
    // copy unasked.
    r.accepted_bank_code = std::int32_t(c.bank_code);
    if (account_digits_verdict(banks, r.account_number, c.bank_code) == ACCOUNT_WRONG)
        c.questions |= QUESTION_CHECK_DIGITS;
    c.duplicate_of = keys ? keys->duplicate_number(r)
                          : duplicate_number(block, r.account_number, r.bank_code, r.amount, r.purpose[0], own);
    if (c.duplicate_of) c.questions |= QUESTION_DUPLICATE;
    return c;
}

// Takes one question bit, not a combination: any other value gets the duplicate text.
void question_text(int question, int duplicate_of, char* out, int size) {
    if (question == QUESTION_BANK_CODE) std::snprintf(out, std::size_t(size), "%s", "Unbekannte Bankleitzahl!");
    else if (question == QUESTION_CHECK_DIGITS)
        std::snprintf(out, std::size_t(size), "%s", "Prüfziffer der Kontonummer falsch!"_cp);
    else std::snprintf(out, std::size_t(size), "Diese Zahlung ist schon im Block (Nr. %d)!", duplicate_of);
}
