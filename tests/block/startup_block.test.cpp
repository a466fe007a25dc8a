// The block the program starts with: the next free subdivision of today's accounting month.
#include <gtest/gtest.h>

#include <string>

#include "block/payment_block.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "tests/form/form_program.h"

namespace {

using form_test::field_text;
using headless::Session;

TEST(StartupBlock, NextFreeSubdivisionLeavesGaps) {
    form_test::FormDir dir;
    // The names alone count, so empty files do. The highest is 5, so the program starts with 6 and
    // leaves 3 and 4 free.
    for (const char* name : {"U3_95_1", "U3_95_2", "U3_95_5"}) dir.write(name, "");
    Session s(form_test::on(9, 3, 1995));
    s.check([] {
        EXPECT_STREQ(payment_block.block_file_name, "U3_95_6");
        EXPECT_EQ(cp437::to_utf8(payment_block.block_title), "März 95/6");
        EXPECT_STREQ(payment_block.reference_number, "0395000006");
        EXPECT_STREQ(payment_block.date_text, "9.3.95");
        EXPECT_EQ(payment_block.last_index, 0);
        // -1 means that there is nothing to save yet.
        EXPECT_EQ(payment_block.save_index, -1);
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(StartupBlock, MonthBreakOnTheFifteenth) {
    form_test::FormDir dir;
    settings.month_break = 1;
    ASSERT_TRUE(save_settings());
    // Set back after saving, so that the month break can come from nothing but the settings file
    // the program reads at its start.
    settings.month_break = 0;
    Session s(form_test::on(14, 1, 1995));
    // 14 January is before the 15th and so belongs to December 1994.
    s.check([] { EXPECT_STREQ(payment_block.block_file_name, "U12_94_1"); });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(StartupBlock, AllNineInUseLoadsTheNinth) {
    form_test::FormDir dir;
    PaymentRecord debit = form_test::payment("Adler", "10,00", KIND_DEBIT);
    debit.text_key = 4;
    // With 9 in use there is no free number, so the existing block is loaded instead of a new one
    // being started.
    dir.write("U3_95_9", form_test::block_file({debit, form_test::payment("Becker", "25,50")}));
    Session s(form_test::on(9, 3, 1995));
    s.check([] {
        EXPECT_STREQ(payment_block.block_file_name, "U3_95_9");
        EXPECT_EQ(payment_block.last_index, 1);
        // The debit of 1000 counts negative against the credit of 2550.
        EXPECT_EQ(payment_block.total, 1550.0);
        EXPECT_EQ(field_text(FIELD_NAME), "Adler");
        EXPECT_EQ(field_text(FIELD_ORIGINATOR), "Firma Adler");
        // The first slot is a debit with key 04: the form shows it as such.
        EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.entry_text_key, 4);
    });
    // Leaving the slot stores what the form shows, so wrong entry fields would now overwrite the
    // debit and its key.
    s.key("PgDn");
    s.check([] {
        EXPECT_EQ(payment_block.slots[0].kind, KIND_DEBIT) << "storing kept the kind";
        EXPECT_EQ(payment_block.slots[0].text_key, 4);
        // Storing an unchanged payment must not count it a second time.
        EXPECT_EQ(payment_block.total, 1550.0);
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

}  // namespace
