/*
 * Builds IBANs from account number and bank code with sepa_account and has the external program
 * ibanchk confirm them. The BIC comes from the loaded bank information, so the fixture loads
 * Banken.BLZ before each test; the IBAN itself needs no listed code.
 */
#include "bank_codes/iban.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "bank_codes/bank_info.h"
#include "tests/support/bank_code_lists.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

// What ibanchk, the IBAN check of the ktoblzcheck package, says of an IBAN.
bool ibanchk_confirms(const std::string& iban) {
    int status = 0;
    std::string said = test_support::run_command("ibanchk " + iban + " 2>&1", status);
    // All three conditions are needed to count as confirmed. If ibanchk is not installed, the
    // shell's non-zero status makes the answer false and the test fails instead of passing
    // unchecked.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && said.find("IBAN is ok") != std::string::npos;
}

class Iban : public ::testing::Test {
protected:
    // The members are constructed before SetUp runs, so the directory with the file exists when it
    // is loaded.
    void SetUp() override { ASSERT_EQ(load_bank_info(), 1); }
    test_support::NullHost host;
    test_support::ProgramDir dir{{"Banken.BLZ"}};
};

TEST_F(Iban, StandardConstructionConfirmedByTheCheck) {
    struct Case {
        const char* account;
        const char* code;
        const char* iban;  // "" when none can be made
    } cases[] = {
        {"532013000", "37040044", "DE89370400440532013000"},
        {"123456789", "50010517", "DE41500105170123456789"},
        {"0532013000", "37040044", "DE89370400440532013000"},  // leading zeros of its own
        {"1", "10000000", "DE50100000000000000001"},
        {"9999999999", "99999999", "DE85999999999999999999"},  // not listed: the IBAN all the same
        {"1234566", "37050198", "DE42370501980001234566"},
        {"", "37040044", ""},
        {"0", "37040044", ""},
        {"0000000000", "37040044", ""},
        {"12345678901", "37040044", ""},
        {"12a4", "37040044", ""},
        {"532013000", "3704004", ""},
        {"532013000", "03704004", ""},
        {"532013000", "3704004A", ""},
    };
    // The account is filled with zeros to ten digits behind the code: 532013000 with 37040044
    // gives DE89, 37040044, 0532013000. A refused input must also leave a.iban as an empty string,
    // which is why it is compared in both outcomes.
    for (const Case& c : cases) {
        SepaAccount a;
        EXPECT_EQ(sepa_account(c.account, c.code, a), c.iban[0] ? 1 : 0) << c.account << " " << c.code;
        EXPECT_STREQ(a.iban, c.iban) << c.account << " " << c.code;
        if (c.iban[0]) {
            EXPECT_TRUE(ibanchk_confirms(a.iban)) << a.iban;
        }
    }
    // The 22 characters are split into groups of four with a last group of two.
    char printable[IBAN_PRINTABLE_SIZE];
    printable_iban("DE89370400440532013000", printable);
    EXPECT_STREQ(printable, "DE89 3704 0044 0532 0130 00");
    printable_iban("", printable);
    EXPECT_STREQ(printable, "");
}

// Across the whole list: each code's IBAN passes ibanchk, and its BIC is the one of its own line.
TEST_F(Iban, EveryListedCodeWithItsBic) {
    int checked = 0;
    std::string batch;
    for (const auto& [code, bank] : test_support::source_banks()) {
        const std::string digits = std::to_string(code);
        SepaAccount a;
        ASSERT_EQ(sepa_account("4711", digits.c_str(), a), 1) << code;
        // The list pads the BIC with blanks; a field of blanks only means no BIC and must come
        // back empty.
        const std::size_t end = bank.bic.find_last_not_of(' ');
        EXPECT_EQ(a.bic, end == std::string::npos ? "" : bank.bic.substr(0, end + 1)) << code;
        // ibanchk starts a process per call, so it sees every hundredth IBAN; the BIC is compared
        // for all codes.
        if (++checked % 100 == 0) {
            EXPECT_TRUE(ibanchk_confirms(a.iban)) << a.iban;
        }
    }
    EXPECT_GT(checked, 1000);
    SepaAccount a;
    sepa_account("4711", "12345678", a);
    EXPECT_STREQ(a.bic, "") << "an unlisted code has no BIC";
}

}  // namespace
