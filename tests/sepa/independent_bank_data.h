// What the SEPA tests expect of the bank data, worked out here on their own: the standard
// construction of a German IBAN, the generic check of any IBAN, and a bank code's BIC as the
// Bundesbank list (the source of the bank information file) gives it.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/bank_code_lists.h"

namespace sepa_test {

// The remainder modulo 97 of a text's digits, letters counting A = 10 ... Z = 35, in blocks of
// seven digits as people check it by hand.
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

// The code's BIC in the list, without its trailing blanks; "" when the list gives none.
inline std::string listed_bic(std::uint32_t bank_code) {
    static const auto banks = test_support::source_banks();
    const auto it = banks.find(bank_code);
    if (it == banks.end()) return "";
    const std::string& bic = it->second.bic;
    const std::size_t end = bic.find_last_not_of(' ');
    return end == std::string::npos ? "" : bic.substr(0, end + 1);
}

// A listed, not dissolved bank code whose list line gives no BIC.
inline std::uint32_t code_without_bic() {
    static const auto banks = test_support::source_banks();
    for (const auto& [code, bank] : banks)
        if (bank.deletion == '0' && bank.bic.find_first_not_of(' ') == std::string::npos && code >= 10000000) return code;
    return 0;
}

}  // namespace sepa_test
