#include "bank_codes/iban.h"

#include <iban.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bank_codes/bank_info.h"

namespace {

// Reads at most max + 1 bytes, so that a record field without its terminator is refused.
bool digits_only(const char* s, std::size_t min, std::size_t max) {
    std::size_t n = strnlen(s, max + 1);
    if (n < min || n > max) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// ISO 7064 MOD 97-10 over the digits of the BBAN followed by "DE00" as digits (D = 13, E = 14).
int check_digits(const char* bban) {
    unsigned remainder = 0;
    for (const char* p = bban; *p; ++p) remainder = (remainder * 10 + unsigned(*p - '0')) % 97;
    for (const char* p = "131400"; *p; ++p) remainder = (remainder * 10 + unsigned(*p - '0')) % 97;
    return int(98 - remainder);
}

// The library's table of IBAN formats, read once.
const IbanCheck& iban_check() {
    static const IbanCheck check;
    return check;
}

}  // namespace

int sepa_account(const BankData& banks, const char* account_number, const char* bank_code, SepaAccount& out) {
    out.iban[0] = out.bic[0] = 0;
    if (!digits_only(bank_code, 8, 8) || bank_code[0] == '0') return 0;
    std::uint32_t code = 0;
    for (const char* p = bank_code; *p; ++p) code = code * 10 + std::uint32_t(*p - '0');
    if (const BankInfoRecord* bank = banks.info(code)) bank_info_text(bank->bic, out.bic);

    if (!digits_only(account_number, 1, 10) || std::strspn(account_number, "0") == std::strlen(account_number))
        return 0;  // no digits, too many, or an account 0
    char bban[19];
    std::memcpy(bban, bank_code, 8);
    const std::size_t n = std::strlen(account_number);
    std::memset(bban + 8, '0', 10 - n);
    std::memcpy(bban + 18 - n, account_number, n);
    bban[18] = 0;
    const int digits = check_digits(bban);
    char iban[IBAN_SIZE] = {'D', 'E', char('0' + digits / 10), char('0' + digits % 10)};
    std::memcpy(iban + 4, bban, 19);
    if (iban_check().check(std::string(iban), "DE") != IbanCheck::OK) return 0;
    std::memcpy(out.iban, iban, IBAN_SIZE);
    return 1;
}

int sepa_account(const char* account_number, const char* bank_code, SepaAccount& out) {
    return sepa_account(program_bank_data(), account_number, bank_code, out);
}

int iban_valid(const char* iban) {
    const std::size_t n = strnlen(iban, 35);
    if (n < 5 || n > 34) return 0;
    // The library checks the length and the check digits alone, counting a letter as two digits,
    // so that a German IBAN with a letter in its bank code or account can pass: the check digits
    // are digits, and a German IBAN's bank code and account are.
    for (std::size_t i = 2; i < (std::strncmp(iban, "DE", 2) == 0 ? n : 4); ++i)
        if (iban[i] < '0' || iban[i] > '9') return 0;
    return iban_check().check(std::string(iban, n)) == IbanCheck::OK;
}

void printable_iban(const char* iban, char out[IBAN_PRINTABLE_SIZE]) {
    int o = 0;
    for (int i = 0; iban[i] && i < IBAN_SIZE - 1; ++i) {
        if (i > 0 && i % 4 == 0) out[o++] = ' ';
        out[o++] = iban[i];
    }
    out[o] = 0;
}
