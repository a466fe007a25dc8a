// A payment stored a second time: equal to another of the block in account number, bank code,
// amount and first purpose line, it is asked about once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/zep_main.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/duplicate_check.h"
#include "frontends/headless/session.h"
#include "tests/app/flow.h"
#include "tests/dtaus_reader/dtaus_file_builder.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

constexpr const char* QUESTION = "Diese Zahlung ist schon im Block (Nr. 2)!";

PaymentRecord payment(const char* name, const char* amount, const char* purpose) {
    PaymentRecord r = form_test::payment(name, amount);
    std::snprintf(r.purpose[0], sizeof r.purpose[0], "%s", purpose);
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
    return r;
}

struct DuplicatePayments : ::testing::Test {
    DuplicatePayments() {
        // Payment 2 is the one typed again below (account 12345, bank code 10000000).
        dir.write("U3_95_1", form_test::block_file({payment("Eins", "10,00", "Miete"),
                                                    payment("Zwei", "12,50", "Rechnung 7")}));
    }
    static Session& start(Session& s) {
        return s.check([] {
            set_block_names(BlockId{3, 95, 1});
            load_block();
            payment_block.current_index = 0;
            page_form(0);
        });
    }
    // A new payment behind the last one, typed field by field, then Page Down.
    static void type_payment(Session& s, const char* name, const char* amount, const char* purpose) {
        s.key("Ctrl+End").key("PgDn").type(name).key("Tab").type("Bonn").key("Tab").type("12345");
        s.key("Tab").type("10000000").key("Tab").type("Sparkasse").key("Tab").type(amount);
        s.key("Tab").type(purpose).key("PgDn");
    }
    test_support::ProgramDir dir;
};

TEST_F(DuplicatePayments, ATypedPaymentEqualToAnotherIsAskedAbout) {
    struct Case {
        const char* what;
        const char *amount, *purpose;
        bool asked;
    } cases[] = {
        {"the same payment", "12,50", "Rechnung 7", true},
        {"the same amount typed otherwise", "12.5", "Rechnung 7", true},
        {"blanks behind the purpose", "12,50", "Rechnung 7  ", true},
        {"the same payee with another amount", "12,51", "Rechnung 7", false},
        {"another invoice", "12,50", "Rechnung 8", false},
    };
    for (const Case& c : cases) {
        Session s(form_test::on(10, 3, 1995));
        start(s);
        type_payment(s, "Drei", c.amount, c.purpose);
        s.check([&] { EXPECT_EQ(screen_shows(QUESTION), c.asked) << c.what; });
        if (c.asked) s.key("Enter");  // Übernehmen
        s.key("Esc").key(flow::SETTLE);  // no new payee
        s.check([&] {
            EXPECT_EQ(payment_block.last_index, 3) << c.what << ": stored, a fresh slot behind it";
            EXPECT_STREQ(payment_block.slots[2].name, "Drei") << c.what;
        });
        EXPECT_EQ(flow::run_all(s), 0);
    }
}

TEST_F(DuplicatePayments, AbbruchKeepsTheFormAndTakenOverItIsNotAskedAgain) {
    Session s(form_test::on(10, 3, 1995));
    start(s);
    type_payment(s, "Drei", "12,50", "Rechnung 7");
    s.key("Esc").key(flow::SETTLE).check([] {
        EXPECT_FALSE(screen_shows(QUESTION));
        EXPECT_EQ(payment_block.current_index, 2) << "the form stays";
        EXPECT_TRUE(slot_is_fresh(2)) << "nothing stored";
        EXPECT_EQ(form_test::field_text(FIELD_NAME), "Drei");
    });
    // The cash discount checks the form first: taken over there, paging on does not ask again.
    s.key("Alt+K").check([] { EXPECT_TRUE(screen_shows(QUESTION)); });
    s.key("Enter").key(flow::SETTLE).check([] {
        EXPECT_TRUE(screen_shows("Skontoabzug")) << "the discount dialog after the question";
    });
    s.key("Esc").key(flow::SETTLE).key("PgDn").check([] { EXPECT_FALSE(screen_shows(QUESTION)); });
    s.key("Esc").key(flow::SETTLE).check([] { EXPECT_STREQ(payment_block.slots[2].name, "Drei"); });
    // Stored, the two equal payments are paged over without a question.
    for (const char* k : {"Ctrl+Home", "PgDn", "PgDn", "PgDn", "PgUp", "PgUp"}) {
        s.key(k).check([k] { EXPECT_FALSE(screen_shows("Diese Zahlung ist schon im Block")) << k; });
    }
    EXPECT_EQ(flow::run_all(s), 0);
}

// "DTAUS einlesen" stores each payment of the file through the same check: one equal to a payment
// of the block is asked about, the same payee with another amount is not.
TEST_F(DuplicatePayments, AnImportedPaymentEqualToAnotherIsAskedAbout) {
    ::unsetenv("ZEP_DRIVE_A");  // the drive is A/ of the program directory
    std::filesystem::create_directory(dir.file("A"));
    // Both to account 12345, "RECHNUNG 4711", at a Bundesbank branch (no check digits to ask about).
    dtaus_test::CPayment again, other_amount;
    again.bank_code = other_amount.bank_code = 10000000;
    other_amount.amount = again.amount + 1;
    dir.write("A/dtaus1.txt", dtaus_test::file({dtaus_test::LogicalFile{"GK", false, {again, other_amount}}}));
    Session s(form_test::on(10, 3, 1995));
    s.check([] {
        payment_block.slots[0] = form_test::payment("MUELLER GMBH", "1234,56");
        std::snprintf(payment_block.slots[0].purpose[0], sizeof payment_block.slots[0].purpose[0], "RECHNUNG 4711");
        flow::show_block(0, 0);
    });
    s.key("Alt+D").type("D").key("Down").key("Enter").key("Enter").key(flow::SETTLE).check([] {
        EXPECT_TRUE(screen_shows("Diese Zahlung ist schon im Block (Nr. 1)!"));
    });
    s.key("Esc").key(flow::SETTLE).check([] {
        EXPECT_TRUE(screen_shows("Zahlung 1 der Datei nicht übernommen. Weiter einlesen?"));
    });
    s.key("Enter").key(flow::SETTLE).check([] {
        EXPECT_FALSE(screen_shows("Diese Zahlung ist schon im Block")) << "another amount";
        EXPECT_TRUE(screen_shows("1 Zahlung abgelehnt."));
        EXPECT_STREQ(payment_block.slots[1].amount, "1234,57");
        EXPECT_EQ(payment_block.last_index, 2) << "one taken, a fresh slot behind it";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST(DuplicateNumber, TheFirstOtherEqualPaymentOfTheBlock) {
    payment_block = PaymentBlock{};
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    payment_block.slots[0] = payment("A", "5,00", "X");
    payment_block.slots[1] = payment("B", "5,00", "X");
    payment_block.slots[2] = payment("C", "5,00", "X");
    payment_block.last_index = 2;
    EXPECT_EQ(duplicate_number("12345", "10000000", "5,00", "X", 0), 2);
    EXPECT_EQ(duplicate_number("12345", "10000000", "5,00", "X", 1), 1);
    EXPECT_EQ(duplicate_number("12345", "10000001", "5,00", "X", 0), 0) << "another bank";
    EXPECT_EQ(duplicate_number("123456", "10000000", "5,00", "X", 0), 0) << "another account";
    payment_block.last_index = 0;
    EXPECT_EQ(duplicate_number("12345", "10000000", "5,00", "X", 3), 1) << "only slots of the block";
    EXPECT_EQ(duplicate_number("12345", "10000000", "5,00", "X", 0), 0);
}

// The keys an import keeps give the answers the block gives: the first equal payment, trailing
// blanks of the purpose line not counted, any of the four fields telling two apart, and a payment
// added after building counted from then on.
TEST(DuplicateKeys, AnswerAsTheBlockDoes) {
    auto block = std::make_unique<PaymentBlock>();
    for (PaymentRecord& r : block->slots) reset_payment(r);
    block->slots[0] = payment("A", "5,00", "Miete");
    block->slots[1] = payment("B", "5,00", "Miete  ");
    block->slots[2] = payment("C", "12345678,90", "Rechnung 4711 vom 1.3.1995 X");
    std::snprintf(block->slots[2].account_number, sizeof block->slots[2].account_number, "1234567890");
    block->last_index = 2;
    DuplicateKeys keys;
    keys.build(*block, 3);
    struct Probe {
        const char *account, *code, *amount, *purpose;
    } probes[] = {
        {"12345", "10000000", "5,00", "Miete"},         {"12345", "10000000", "5,00", "Miete   "},
        {"12345", "10000000", "5,01", "Miete"},         {"12345", "10000001", "5,00", "Miete"},
        {"012345", "10000000", "5,00", "Miete"},        {"12345", "10000000", "5,00", "miete"},
        {"1234567890", "10000000", "12345678,90", "Rechnung 4711 vom 1.3.1995 X"},
    };
    const auto check = [&](int own) {
        for (const Probe& p : probes) {
            PaymentRecord r = payment("Neu", p.amount, p.purpose);
            std::snprintf(r.account_number, sizeof r.account_number, "%s", p.account);
            std::snprintf(r.bank_code, sizeof r.bank_code, "%s", p.code);
            EXPECT_EQ(keys.duplicate_number(r), duplicate_number(*block, p.account, p.code, p.amount, p.purpose, own))
                << p.account << " " << p.amount << " '" << p.purpose << "'";
        }
    };
    check(3);
    block->slots[3] = payment("D", "5,01", "Miete");
    block->last_index = 3;
    keys.add(block->slots[3], 3);
    check(4);
}

}  // namespace
