// The prompts that keep the payee table in step with the payments.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/startup_checks.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "master_data/master_files.h"
#include "master_data/update_prompts.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "ui/dialog.h"
#include "ui/palette.h"

namespace {

using headless::Session;

// Each test fills the global payee table and payment slot 0, then calls reconcile_payee(0) inside
// a headless session. Keys and screen checks are queued before run_prompts starts, because the
// scenario itself cannot answer a box it is waiting in. Afterwards the test reads the table,
// payee_last and payees_modified. These are globals shared by the tests, so each scenario fills
// the table and the slot anew.
PayeeRecord payee(const char* name, const char* place = "Bonn", const char* account = "4711",
                  const char* bank_code = "10000000", const char* purpose = "Miete") {
    // The empty braces zero the fields that are not copied below, so two records built here differ
    // only in what the callers pass.
    PayeeRecord p{};
    std::strcpy(p.name, name);
    std::strcpy(p.place, place);
    std::strcpy(p.bank_name, "Postbank");
    std::strcpy(p.bank_code, bank_code);
    std::strcpy(p.account_number, account);
    std::strcpy(p.purpose, purpose);
    return p;
}

// payee_last is the index of the last entry, -1 for an empty table; two entries leave it at 1.
// Nothing is sorted here, so callers list the entries in name order themselves.
void set_table(std::initializer_list<PayeeRecord> entries) {
    payee_last = -1;
    for (const PayeeRecord& e : entries) payee_table[++payee_last] = e;
    // Cleared after the filling, so that a later 1 can only come from the reconciliation.
    payees_modified = 0;
}

// Slot 0 holds a payment to the payee.
void set_slot(const PayeeRecord& p) {
    // The reset has to come before the copies, which would otherwise be lost to it.
    reset_slot(0);
    PaymentRecord& s = payment_block.slots[0];
    std::strcpy(s.name, p.name);
    std::strcpy(s.place, p.place);
    std::strcpy(s.bank_name, p.bank_name);
    std::strcpy(s.bank_code, p.bank_code);
    std::strcpy(s.account_number, p.account_number);
    // The payee has one purpose text and the slot several lines; the one at index 1 is what the
    // changed-purpose test expects to find in the table afterwards.
    std::strcpy(s.purpose[1], p.purpose);
    std::strcpy(s.amount, "1,00");
}

// Runs the scenario as the program, with the boxes answered by the script; true when the
// scenario ran to its end.
bool run_prompts(Session& s, const std::function<void()>& scenario) {
    // The run ends when the program asks for input after the last step; a chosen button asks
    // while it waits for the release, so a key that nothing takes lets the box close first.
    s.key("F2");
    // Stays false when the run ends while a box is still waiting for a key, because the scenario
    // then never returns to the line that sets it.
    bool finished = false;
    s.run([&] {
        enter_graphics_mode();
        load_button_images();
        set_main_palette();
        scenario();
        finished = true;
        return 0;
    });
    return finished;
}

// Members are built in this order and destroyed in reverse, so the program directory exists before
// the session starts and outlasts it.
struct Prompts : ::testing::Test {
    test_support::ProgramDir dir;
    Session s;
    void expect_box(const char* title) {
        s.check([title] { EXPECT_TRUE(test_support::screen_shows(title)) << title; });
    }
};

TEST_F(Prompts, TheSameDataButForCaseAsksNothing) {
    EXPECT_TRUE(run_prompts(s, [] {
        set_table({payee("Meier")});
        set_slot(payee("MEIER", "bonn"));
        reconcile_payee(0);
    }));
    EXPECT_EQ(payees_modified, 0);
    // The slot must carry the checksum of its current data even though no question was asked.
    EXPECT_EQ(payment_block.slots[0].payee_checksum, payee_checksum_of(payee_candidate(payment_block.slots[0])));
}

// Both texts are checked before Enter is taken, while the box is still open. Only the purpose
// differs, so the entry at index 1 is updated in place.
TEST_F(Prompts, ChangedPurposeIsTakenOverOnYes) {
    expect_box("Empfänger wurde verändert!");
    expect_box("Änderungen in die Stammdaten übernehmen?");
    s.key("Enter");
    EXPECT_TRUE(run_prompts(s, [] {
        set_table({payee("Adler"), payee("Meier")});
        set_slot(payee("Meier", "Bonn", "4711", "10000000", "Pacht"));
        reconcile_payee(0);
    }));
    EXPECT_STREQ(payee_table[1].purpose, "Pacht");
    EXPECT_EQ(payees_modified, 1);
}

// Only the name differs from the Zeller entry: place Ulm and account 3 are the same. Replacing it
// moves the entry from index 2 to 0 and pushes Adler and Becker up by one, with payee_last
// unchanged.
TEST_F(Prompts, NewNameWithAKnownAccountAsksChangedAndMovesTheEntry) {
    expect_box("Empfänger wurde verändert!");
    s.key("Enter");
    EXPECT_TRUE(run_prompts(s, [] {
        set_table({payee("Adler", "Bonn", "1"), payee("Becker", "Bonn", "2"), payee("Zeller", "Ulm", "3")});
        set_slot(payee("Aaron", "Ulm", "3"));
        reconcile_payee(0);
    }));
    EXPECT_EQ(payee_last, 2) << "replaced, not inserted";
    EXPECT_STREQ(payee_table[0].name, "Aaron") << "at its sorted place";
    EXPECT_STREQ(payee_table[1].name, "Adler");
    EXPECT_STREQ(payee_table[2].name, "Becker");
}

// The slot has place Bonn, account 4711 and bank code 10000000. In the first case the account
// gives entry 0 a 5 and the place gives entry 1 a 5, so index 0 wins; in the second the bank code
// lifts entry 1 to 6.
TEST_F(Prompts, AmongEqualNamesTheBestMatchIsUpdated) {
    struct Case {
        PayeeRecord first, second;
        int updated;
    } cases[] = {
        // account and place score 5 each: a tie goes to the lower index
        {payee("Meier", "Köln", "4711", "1"), payee("Meier", "Bonn", "9", "2"), 0},
        // the bank code adds 1
        {payee("Meier", "Köln", "4711", "1"), payee("Meier", "Bonn", "9", "10000000"), 1},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir case_dir;
        // A session of its own per case keeps one case's keys from answering the next case's box.
        Session session;
        session.key("Enter");
        EXPECT_TRUE(run_prompts(session, [&] {
            set_table({c.first, c.second});
            set_slot(payee("Meier", "Bonn", "4711", "10000000", "neu"));
            reconcile_payee(0);
        }));
        EXPECT_STREQ(payee_table[c.updated].purpose, "neu") << "entry " << c.updated;
        EXPECT_STREQ(payee_table[1 - c.updated].purpose, "Miete");
    }
}

TEST_F(Prompts, ANoIsNotAskedAgainUntilTheDataChange) {
    bool second_done = false;
    expect_box("Neuer Empfänger!");
    s.key("Esc");
    s.key("F2");  // read by the box of the third question: the first one has closed by then
    // Runs while a box is open. Had the second call asked, the scenario would still be inside it
    // and second_done would be false.
    s.check([&] {
        EXPECT_TRUE(second_done) << "the same data asked again";
        EXPECT_TRUE(test_support::screen_shows("Neuer Empfänger!"));
    });
    s.key("Esc");
    EXPECT_TRUE(run_prompts(s, [&] {
        set_table({payee("Adler")});
        set_slot(payee("Zeller", "Ulm", "99"));
        reconcile_payee(0);
        reconcile_payee(0);
        second_done = true;
        // Turns Zeller into Seller, a change of data that makes the refused question due again.
        payment_block.slots[0].name[0] = 'S';
        reconcile_payee(0);
    }));
    // Both refusals leave Adler as the single entry.
    EXPECT_EQ(payee_last, 0);
    EXPECT_EQ(payees_modified, 0);
}

TEST_F(Prompts, NewPayeeGoesToItsSortedPlace) {
    expect_box("Neuen Empfänger in die Stammdaten einfügen?");
    s.key("Enter");
    EXPECT_TRUE(run_prompts(s, [] {
        set_table({payee("Adler", "Bonn", "1"), payee("Zeller", "Ulm", "2")});
        set_slot(payee("Becker", "Bonn", "3"));
        reconcile_payee(0);
    }));
    // Becker belongs between the two entries, so it takes index 1 and Zeller moves to 2.
    EXPECT_EQ(payee_last, 2);
    EXPECT_STREQ(payee_table[1].name, "Becker");
    EXPECT_STREQ(payee_table[2].name, "Zeller");
    EXPECT_EQ(payees_modified, 1);
}

TEST_F(Prompts, AFullTableTakesNoMorePayees) {
    expect_box("Neuer Zahlungspflichtiger!");
    s.key("Enter");
    s.key("F2");  // read by the full box
    expect_box("Der neue Zahlungspflichtige kann nicht aufgenommen werden!");
    s.key("Enter");
    EXPECT_TRUE(run_prompts(s, [] {
        payee_last = -1;
        for (int i = 0; i < PAYEE_CAPACITY; ++i) {
            char name[28];
            // The zero-padded numbers make the names ascend as text too, so the table is filled in
            // sorted order.
            std::snprintf(name, sizeof name, "Name %03d", i);
            payee_table[++payee_last] = payee(name, "Bonn", "1");
        }
        set_slot(payee("Zeller", "Ulm", "2"));
        // The debit kind is what makes the boxes speak of a Zahlungspflichtiger instead of an
        // Empfänger.
        payment_block.entry_kind = KIND_DEBIT;
        reconcile_payee(0);
    }));
    EXPECT_EQ(payee_last, PAYEE_CAPACITY - 1);
    // The names count from 000, so this also pins the capacity at 496; the last entry must not
    // have been pushed out by Zeller.
    EXPECT_STREQ(payee_table[PAYEE_CAPACITY - 1].name, "Name 495");
    EXPECT_EQ(payees_modified, 0);
}

}  // namespace
