// The credit/debit switch and the sort command in the running program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"

namespace {

using flow::fill_slot;
using headless::Session;

// The text of the form's name field as the user sees it.
std::string form_name() {
    const FormField& f = form_editor.fields[FIELD_NAME];
    // last is the index of the final character, so the length is one more; cells is read by
    // length, not up to a terminator.
    return std::string(f.cells, std::size_t(f.last + 1));
}

class SwitchAndSort : public ::testing::Test {
protected:
    // A new directory for each test, so no test sees files left by another.
    test_support::ProgramDir dir;
};

// The switch alone changes only the form's entry fields. Slot and total follow when PgDn stores
// the payment.
TEST_F(SwitchAndSort, SwitchedCreditCountsAsDebitOnceStored) {
    Session s;
    s.check([] {
         fill_slot(0, "Anna Meier", KIND_CREDIT, "100,00");
         flow::show_block(0, 0);
         EXPECT_EQ(payment_block.total, 10000.0);
     })
        .key("Alt+B").type("T")
        .check([] {
            EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT);
            EXPECT_EQ(payment_block.slots[0].kind, KIND_CREDIT) << "not stored yet";
            EXPECT_EQ(payment_block.total, 10000.0);
        })
        .key("PgDn")
        .check([] {
            // The credit of 10000 is taken out and the same amount counted as a debit: 10000 -
            // 20000 = -10000.
            EXPECT_EQ(payment_block.total, -10000.0) << "20,000 pfennigs lower";
            EXPECT_EQ(payment_block.slots[0].kind, KIND_DEBIT);
            // Storing also replaces the credit's text key by 5, the key the form took on when it
            // switched to debit.
            EXPECT_EQ(payment_block.slots[0].text_key, 5);
            // The fresh slot continues the form's mode and key.
            EXPECT_EQ(payment_block.current_index, 1);
            EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT);
            EXPECT_EQ(payment_block.slots[1].kind, KIND_DEBIT);
            EXPECT_EQ(payment_block.entry_text_key, 5);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(SwitchAndSort, SwitchingTwiceGivesTheDefaultKeyBack) {
    Session s;
    // 53 differs from the default 51, so the test can tell a restored key from a default one:
    // switching back gives 51, and the earlier choice is lost.
    s.check([] { payment_block.entry_text_key = 53; })  // a key chosen before
        .key("Alt+B").type("T")
        .check([] { EXPECT_EQ(payment_block.entry_text_key, 5); })
        .key("Alt+B").type("T")
        .check([] {
            EXPECT_EQ(payment_block.entry_kind, KIND_CREDIT);
            EXPECT_EQ(payment_block.entry_text_key, 51);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(SwitchAndSort, SortPutsCreditsFirstThenNamesThenPurposes) {
    Session s;
    s.check([] {
         fill_slot(0, "meier", KIND_CREDIT);
         fill_slot(1, "Adler", KIND_DEBIT);
         fill_slot(2, "Ärger"_cp, KIND_CREDIT);
         fill_slot(3, "Meier", KIND_CREDIT);
         fill_slot(4, "Kunz", KIND_CREDIT, "10,00", "rechnung 12");
         fill_slot(5, "Kunz", KIND_CREDIT, "10,00", "Rechnung 11");
         fill_slot(6, "Zander", KIND_DEBIT);
         // Seven slots are in use and the form shows slot 2, which holds Ärger before the sort.
         flow::show_block(6, 2);
     })
        .key("Alt+B").type("S")
        .check([] {
            // Kind outranks name, so Adler comes after all credits. Meier precedes meier because
            // capitals have lower codes, and the umlaut follows every plain letter. The two Kunz
            // are ordered by purpose, 11 before 12.
            const std::vector<std::string> expected = {"Kunz", "Kunz", "Meier", "meier",
                                                       "Ärger"_cp, "Adler", "Zander"};
            for (int i = 0; i < 7; ++i) EXPECT_EQ(payment_block.slots[i].name, expected[std::size_t(i)]) << i;
            EXPECT_STREQ(payment_block.slots[0].purpose[0], "Rechnung 11");
            EXPECT_EQ(payment_block.current_index, 2);
            EXPECT_EQ(payment_block.last_index, 6);
            // Sorting must not change the total: five credits less two debits of 1000 pfennigs
            // each leave 3000.
            EXPECT_EQ(payment_block.total, 3000.0);
            EXPECT_EQ(form_name(), "Meier") << "the form shows slot 2, now another payment";
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(SwitchAndSort, AnEmptyLastSlotStaysBehindTheSortedPayments) {
    Session s;
    s.check([] {
         fill_slot(0, "Zander");
         fill_slot(1, "Adler");
         // Slot 2 counts as part of the block although nothing was filled in.
         flow::show_block(2, 2);  // the user has paged onto an empty slot 2
     })
        .key("Alt+B").type("S")
        .check([] {
            EXPECT_STREQ(payment_block.slots[0].name, "Adler");
            EXPECT_STREQ(payment_block.slots[1].name, "Zander");
            // An empty name would compare before Adler, so the fresh slot has to be kept out of
            // the sort to remain last.
            EXPECT_TRUE(slot_is_fresh(2));
            EXPECT_EQ(payment_block.current_index, 2);
            EXPECT_EQ(payment_block.last_index, 2);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// An empty block still has one fresh slot, hence last_index 0; the command must leave it fresh.
TEST_F(SwitchAndSort, SortOfAnEmptyBlockDoesNothing) {
    Session s;
    s.key("Alt+B").type("S").check([] {
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_TRUE(slot_is_fresh(0));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
