// A stand-in for the bank data's IBAN and BIC in the SEPA tests: the standard construction of a
// German IBAN written out here on its own, a few banks' BICs, and the generic IBAN check.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "master_data/mandates.h"

namespace test_support {

// The remainder modulo 97 of an IBAN's digits, letters counting A = 10 ... Z = 35, computed in
// blocks the way people check it by hand.
inline int mod97(const std::string& text) {
    std::string digits;
    for (char c : text) digits += c >= 'A' && c <= 'Z' ? std::to_string(c - 'A' + 10) : std::string(1, c);
    long long r = 0;
    for (std::size_t at = 0; at < digits.size(); at += 7) r = std::stoll(std::to_string(r) + digits.substr(at, 7)) % 97;
    return int(r);
}

inline std::string german_iban(const std::string& account, const std::string& bank_code) {
    const std::string bban = bank_code + std::string(10 - account.size(), '0') + account;
    const int check = 98 - mod97(bban + "DE00");
    return std::string("DE") + char('0' + check / 10) + char('0' + check % 10) + bban;
}

struct KnownBank {
    const char* bank_code;
    const char* bic;
};
inline constexpr KnownBank KNOWN_BANKS[] = {
    {"37040044", "COBADEFFXXX"}, {"37050198", "COLSDE33XXX"}, {"10000000", "MARKDEF1100"},
    {"50010517", "INGDDEFFXXX"}, {"12030000", "BYLADEM1001"},
};

inline int double_german_iban(const char* account, const char* bank_code, char (&iban)[IBAN_TEXT_SIZE]) {
    const std::size_t a = std::strlen(account), b = std::strlen(bank_code);
    if (a == 0 || a > 10 || b != 8) return 0;
    std::snprintf(iban, IBAN_TEXT_SIZE, "%s", german_iban(account, bank_code).c_str());
    return 1;
}

inline int double_bic(const char* bank_code, char (&bic)[BIC_TEXT_SIZE]) {
    for (const KnownBank& k : KNOWN_BANKS)
        if (std::strcmp(k.bank_code, bank_code) == 0) {
            std::snprintf(bic, BIC_TEXT_SIZE, "%s", k.bic);
            return 1;
        }
    return 0;
}

inline int double_iban_valid(const char* iban) {
    const std::string s = iban;
    struct Length {
        const char* country;
        std::size_t length;
    };
    static constexpr Length LENGTHS[] = {{"DE", 22}, {"AT", 20}, {"NL", 18}, {"FR", 27}, {"CH", 21}};
    bool known = false;
    for (const Length& l : LENGTHS) known = known || (s.compare(0, 2, l.country) == 0 && s.size() == l.length);
    return known && mod97(s.substr(4) + s.substr(0, 4)) == 1;
}

inline void use_bank_account_double() {
    bank_account_links = BankAccountLinks{double_german_iban, double_bic, double_iban_valid};
}

}  // namespace test_support
