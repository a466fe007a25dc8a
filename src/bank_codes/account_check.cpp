#include "bank_codes/account_check.h"

#include <cstring>
#include <string>

#include "bank_lists/check_methods.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

namespace {

// Accounts the user took although their check digits are wrong, each with its bank code. The
// payment record has no room for this, and its layout stays as the block files have it: the
// pairs are kept for the run, whichever slot they stand in; the oldest make way when it is full.
struct TakenAccount {
    char account_number[11];
    std::uint32_t code;
};
struct AccountCheckState {
    TakenAccount taken[280];
    int count = 0;  // entries in use
    int next = 0;   // the entry the next one takes
};
AccountCheckState account_check_state;

bool taken_before(const char* account_number, std::uint32_t code) {
    const AccountCheckState& s = account_check_state;
    for (int i = 0; i < s.count; ++i)
        if (s.taken[i].code == code && std::strcmp(s.taken[i].account_number, account_number) == 0) return true;
    return false;
}

void remember(const char* account_number, std::uint32_t code) {
    AccountCheckState& s = account_check_state;
    TakenAccount& t = s.taken[s.next];
    std::snprintf(t.account_number, sizeof t.account_number, "%s", account_number);
    t.code = code;
    s.next = (s.next + 1) % int(std::size(s.taken));
    if (s.count < int(std::size(s.taken))) ++s.count;
}

}  // namespace

int account_digits_verdict(const BankData& banks, const char* account_number, std::uint32_t code) {
    const BankInfoRecord* bank = banks.info(code);
    if (!bank || !account_number[0]) return ACCOUNT_UNCHECKED;
    const std::string method(bank->method, 2);
    switch (check_digits(std::to_string(code), account_number, method)) {
        // Method 09 has no check digit: the library takes every account.
        case DigitsVerdict::RIGHT: return method == "09" ? ACCOUNT_UNCHECKED : ACCOUNT_RIGHT;
        case DigitsVerdict::WRONG: return ACCOUNT_WRONG;
        default: return ACCOUNT_UNCHECKED;
    }
}

int account_digits_verdict(const char* account_number, std::uint32_t code) {
    return account_digits_verdict(program_bank_data(), account_number, code);
}

int check_account(const char* account_number, std::uint32_t code) {
    if (account_digits_verdict(account_number, code) != ACCOUNT_WRONG || taken_before(account_number, code)) return 0;
    if (MessageBox(20, 11, 4, BUTTONS_ACCEPT_CANCEL, "Achtung!", "Prüfziffer der Kontonummer falsch!"_cp,
                   HELP_ACCOUNT_DIGITS) != 1)
        return 1;
    remember(account_number, code);
    return 0;
}

void reset_account_check() { account_check_state = AccountCheckState{}; }
