// What the bank information file adds to the form: the account check digits when a payment is
// stored, the bank's name on leaving the bank-code field, the successor of a dissolved code.
#include "form/bank_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bank_codes/account_check.h"
#include "bank_codes/bank_info.h"
#include "form/form_paging.h"
#include "platform/cp437.h"
#include "tests/form/form_program.h"
#include "tests/support/screen_text.h"

namespace {

using form_test::field_text;
using headless::Session;
using test_support::screen_shows;

const char* const ACCOUNT_WARNING = "Prüfziffer der Kontonummer falsch!";
const char* const UNKNOWN_CODE = "Unbekannte Bankleitzahl!";

PaymentRecord& slot(int i) { return payment_block.slots[i]; }

// The form program on a block as at start: each case of a table runs in the same process.
int form_program() {
    payment_block = PaymentBlock{};
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    reset_account_check();
    return form_test::form_program();
}

// Types name, account and bank code; Tab then leaves the code field for the bank name.
Session& type_start(Session& s, const char* account, const char* code) {
    return s.type("Adler").key("Tab").key("Tab").type(account).key("Tab").type(code);
}

// Answers every box the paging opens with Enter ("Übernehmen", "Ja"), counting the account
// warnings, until the form is back; the payee prompt is answered with Esc.
struct Boxes {
    int account_warnings = 0, unknown_codes = 0;
};
void page_on(Session& s, Boxes& boxes) {
    s.key("PgDn");
    for (int i = 0; i < 3; ++i) {
        test_support::settle(s).check([&] {
            boxes.account_warnings += screen_shows(ACCOUNT_WARNING);
            boxes.unknown_codes += screen_shows(UNKNOWN_CODE);
        });
        s.key(i < 2 ? "Enter" : "Esc");
    }
    form_test::settled(s);
}

// The accounts with the library's verdict for them under their bank's method.
TEST(AccountCheck, WarnsExactlyForWrongCheckDigits) {
    struct Case {
        const char* account;
        const char* code;  // its method
        bool wrong;
    } cases[] = {
        {"1234566", "37050198", false},    {"1234567", "37050198", true},     // 00
        {"1234566", "37040044", false},    {"1234567", "37040044", true},     // 13
        {"98760", "10090000", false},      {"98765", "10090000", true},       // 06
        {"5432112349", "50010517", false}, {"123456789", "50010517", true},   // C1
        {"4711", "10000000", false},       {"4712", "10000000", false},       // 09: no check
        {"1234567", "12345678", false},                                       // not listed
    };
    for (const Case& c : cases) {
        form_test::FormDir dir(true);
        Session s(form_test::on(9, 3, 1995));
        type_start(s, c.account, c.code).key("Tab").key("Tab").type("10");
        Boxes boxes;
        page_on(s, boxes);
        s.check([&] {
            EXPECT_EQ(boxes.account_warnings, c.wrong ? 1 : 0) << c.account << " " << c.code;
            EXPECT_EQ(boxes.unknown_codes, std::strcmp(c.code, "12345678") == 0 ? 1 : 0) << c.code;
            EXPECT_STREQ(slot(0).account_number, c.account) << "taken with Übernehmen";
            EXPECT_EQ(payment_block.current_index, 1);
        });
        EXPECT_EQ(s.run(form_program), 0);
    }
}

// A method the library does not know cannot check: no warning, whatever the digits.
TEST(AccountCheck, AMethodThatCannotCheckGivesNoWarning) {
    form_test::FormDir dir(true);
    std::string info = dir.read("Banken.BLZ");
    BankInfoRecord r;
    for (std::size_t at = sizeof(BankInfoHead); at < info.size(); at += sizeof r) {
        std::memcpy(&r, info.data() + at, sizeof r);
        if (r.code == 37050198) std::memcpy(&info[at + offsetof(BankInfoRecord, method)], "Z9", 2);
    }
    dir.write("Banken.BLZ", info);
    Session s(form_test::on(9, 3, 1995));
    type_start(s, "1234567", "37050198").key("Tab").key("Tab").type("10");
    Boxes boxes;
    page_on(s, boxes);
    s.check([&] {
        EXPECT_EQ(boxes.account_warnings, 0);
        EXPECT_EQ(payment_block.current_index, 1);
    });
    EXPECT_EQ(s.run(form_program), 0);
}

// "Abbruch" keeps the form with the cursor in the account field; "Übernehmen" is remembered for
// the pair of account and code, a changed account is asked about again.
TEST(AccountCheck, AbbruchGoesToTheAccountAndAnAcceptedAccountIsNotAskedAgain) {
    form_test::FormDir dir(true);
    Session s(form_test::on(9, 3, 1995));
    int warnings = 0;
    // The key, then the answer to whatever box it opened (on the form itself Esc does nothing).
    auto page = [&](const char* key, const char* answer) {
        s.key(key);
        test_support::settle(s).check([&] { warnings += screen_shows(ACCOUNT_WARNING); }).key(answer);
        form_test::settled(s);
    };
    type_start(s, "1234567", "37050198").key("Tab").key("Tab").type("10");
    page("PgDn", "Esc");
    s.check([&] {
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(payment_block.current_index, 0) << "not stored";
        EXPECT_EQ(form_editor.current_field, FIELD_ACCOUNT);
        EXPECT_EQ(form_editor.cursor, 7) << "behind the account number";
    });
    page("PgDn", "Enter");  // asked again, now taken
    s.key("Esc");           // no new payee
    form_test::settled(s);
    page("PgUp", "Esc");
    page("PgDn", "Esc");  // stored once more, the same account and code: not asked
    page("PgUp", "Esc");
    s.check([&] {
        EXPECT_EQ(warnings, 2);
        EXPECT_EQ(payment_block.current_index, 0);
    });
    // One digit more makes another account, asked about again.
    s.key("Tab").key("Tab").key("End").type("8");
    page("PgDn", "Esc");
    s.check([&] {
        EXPECT_EQ(warnings, 3);
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(field_text(FIELD_ACCOUNT), "12345678");
    });
    EXPECT_EQ(s.run(form_program), 0);
}

// Leaving the bank-code field fills an empty bank-name field from the list, by Tab, Shift+Tab
// or a click, never over typed text and not for an unlisted code.
TEST(BankName, FilledOnLeavingTheCodeFieldOnlyWhenEmpty) {
    struct Case {
        const char* code;
        const char* typed_name;  // typed first, before the code
        const char* leave;       // "Tab", "Shift+Tab" or "click"
        const char* name;        // in the field afterwards
    } cases[] = {
        {"37050198", "", "Tab", "Sparkasse K\x94lnBonn"},
        {"37040044", "", "Shift+Tab", "Commerzbank K\x94ln"},
        {"10000000", "", "click", "BBk Berlin"},
        {"12345678", "", "Tab", ""},
        {"3705019", "", "Tab", ""},
        {"37050198", "Meine Bank", "Tab", "Meine Bank"},
    };
    for (const Case& c : cases) {
        form_test::FormDir dir(true);
        Session s(form_test::on(9, 3, 1995));
        if (c.typed_name[0]) s.key("Tab").key("Tab").key("Tab").key("Tab").type(c.typed_name).key("Shift+Tab");
        else s.key("Tab").key("Tab").key("Tab");
        s.type(c.code);
        if (std::strcmp(c.leave, "click") == 0) s.click(100, 170);  // the name field
        else s.key(c.leave);
        form_test::settled(s);
        s.check([&] {
            EXPECT_EQ(field_text(FIELD_BANK_NAME), c.name) << c.code << " " << c.leave;
            EXPECT_NE(form_editor.current_field, FIELD_BANK_CODE);
        });
        EXPECT_EQ(s.run(form_program), 0);
    }
}

// A code marked for deletion proposes its successor: "Ja" puts it, and its name where the old
// one came from the list, into the stored payment; "Nein" keeps the code and is not asked again.
TEST(DissolvedCode, JaTakesTheSuccessorNeinKeepsTheCode) {
    const BankInfoRecord* dissolved = nullptr;
    {
        form_test::FormDir dir(true);
        ASSERT_EQ(load_bank_info(), 1);
        dissolved = find_bank_info(10060198);
        ASSERT_NE(dissolved, nullptr);
        ASSERT_EQ(dissolved->deletion, '1');
        ASSERT_EQ(dissolved->successor, 37060193u);
    }
    struct Case {
        const char* answer;
        const char* typed_name;
        const char* code;
        const char* name;
    } cases[] = {
        {"Enter", "", "37060193", "Pax-Bank K\x94ln"},
        {"Enter", "Pax Berlin", "37060193", "Pax Berlin"},
        {"Esc", "", "10060198", "Pax-Bank Berlin"},
    };
    for (const Case& c : cases) {
        form_test::FormDir dir(true);
        Session s(form_test::on(9, 3, 1995));
        int questions = 0;
        auto count = [&] { questions += screen_shows("Nachfolge-Bankleitzahl 37060193 übernehmen?"); };
        if (c.typed_name[0]) {
            for (int i = 0; i < 4; ++i) s.key("Tab");
            s.type(c.typed_name);
            for (int i = 0; i < 4; ++i) s.key("Shift+Tab");
        }
        s.type("Pax").key("Tab").key("Tab").type("1234560").key("Tab").type("10060198").key("Tab").key("Tab");
        s.type("25");
        s.key("PgDn");
        test_support::settle(s).check([&] {
            count();
            EXPECT_TRUE(screen_shows("Bankleitzahl 10060198 aufgelöst"));
        });
        s.key(c.answer);
        test_support::settle(s).key("Esc");  // no new payee
        form_test::settled(s);
        s.key("PgUp");  // back to it: not asked again
        form_test::settled(s);
        s.check([&] {
            count();
            EXPECT_EQ(questions, 1) << c.answer;
            EXPECT_STREQ(slot(0).bank_code, c.code) << c.answer;
            EXPECT_STREQ(slot(0).bank_name, c.name) << c.answer;
            EXPECT_EQ(slot(0).accepted_bank_code, std::atoi(c.code));
        });
        EXPECT_EQ(s.run(form_program), 0);
    }
}

// A bank information file made before successors were checked, whose dissolved code names
// itself: nothing is proposed, the code is taken as typed.
TEST(DissolvedCode, ASuccessorThatIsTheCodeItselfIsNotProposed) {
    form_test::FormDir dir(true);
    std::string file = dir.read("Banken.BLZ");
    bool patched = false;
    for (std::size_t at = sizeof(BankInfoHead); at + sizeof(BankInfoRecord) <= file.size(); at += sizeof(BankInfoRecord)) {
        BankInfoRecord r;
        std::memcpy(&r, file.data() + at, sizeof r);
        if (r.code != 10060198) continue;
        r.successor = r.code;
        std::memcpy(file.data() + at, &r, sizeof r);
        patched = true;
    }
    ASSERT_TRUE(patched);
    dir.write("Banken.BLZ", file);
    Session s(form_test::on(9, 3, 1995));
    s.type("Pax").key("Tab").key("Tab").type("1234560").key("Tab").type("10060198").key("Tab").key("Tab");
    s.type("25").key("PgDn");
    test_support::settle(s).check([] { EXPECT_FALSE(screen_shows("aufgelöst")); });
    test_support::settle(s).key("Esc");  // no new payee
    form_test::settled(s);
    s.check([] {
        EXPECT_STREQ(slot(0).bank_code, "10060198");
        EXPECT_EQ(slot(0).accepted_bank_code, 10060198);
    });
    EXPECT_EQ(s.run(form_program), 0);
}

// A damaged or truncated information file: nothing filled in, nothing asked, the form works.
TEST(BankInfoOff, ADamagedFileAsksNothing) {
    for (bool truncated : {true, false}) {
        form_test::FormDir dir(true);
        const std::string info = dir.read("Banken.BLZ");
        dir.write("Banken.BLZ", truncated ? info.substr(0, info.size() - 10) : "\xFF\xFFZEP 6.0" + std::string(200, '\x7F'));
        Session s(form_test::on(9, 3, 1995));
        bool warned = true;
        type_start(s, "1234567", "10060198").key("Tab");
        form_test::settled(s);
        s.check([] { EXPECT_EQ(field_text(FIELD_BANK_NAME), ""); });
        s.key("Tab").type("10").key("PgDn");
        test_support::settle(s).check([&] {
            warned = screen_shows(ACCOUNT_WARNING) || screen_shows("übernehmen?");
        });
        s.key("Esc");
        form_test::settled(s);
        s.check([&] {
            EXPECT_FALSE(warned) << truncated;
            EXPECT_EQ(bank_info_loaded(), 0);
            EXPECT_EQ(payment_block.current_index, 1) << "stored";
            EXPECT_STREQ(slot(0).bank_code, "10060198");
        });
        EXPECT_EQ(s.run(form_program), 0);
    }
}

}  // namespace
