#include "bank_lists/check_methods.h"

#include <ktoblzcheck.h>

#include <iostream>
#include <sstream>

namespace {

// The methods only, without the library's own bank list: every check names its method.
const AccountNumberCheck& checker() {
    static const AccountNumberCheck check("/dev/null");
    return check;
}

AccountNumberCheck::Result library_check(const std::string& bank_code, const std::string& account_number,
                                         const std::string& method) {
    // The library names an unknown method on the error stream; for us it only cannot check.
    std::ostringstream unheard;
    std::streambuf* error_stream = std::cerr.rdbuf(unheard.rdbuf());
    const AccountNumberCheck::Result result = checker().check(bank_code, account_number, method);
    std::cerr.rdbuf(error_stream);
    return result;
}

}  // namespace

DigitsVerdict check_digits(const std::string& bank_code, const std::string& account_number,
                           const std::string& method) {
    switch (library_check(bank_code, account_number, method)) {
        case AccountNumberCheck::OK: return DigitsVerdict::RIGHT;
        case AccountNumberCheck::ERROR: return DigitsVerdict::WRONG;
        default: return DigitsVerdict::UNCHECKED;
    }
}

bool method_known(const std::string& method) {
    // A method the library has answers right or wrong for some of these accounts; for one it
    // lacks it answers neither for any.
    for (const char* account : {"1234567890", "0012345678", "9290701", "1"})
        if (library_check("10000000", account, method) != AccountNumberCheck::UNKNOWN) return true;
    return false;
}
