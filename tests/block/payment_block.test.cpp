/*
 * Checks the defaults of a payment slot, the comparison of two payments, the reading of amount
 * texts and the start values of the block. The tests work on the global payment_block or on local
 * records and use no block file. Some change the global and do not put it back, so the test of the
 * start values needs a process in which those have not run before it.
 */
#include "block/payment_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "block/saved_block.h"

namespace {

TEST(PaymentBlock, ResetSlotGivesTheDefaults) {
    PaymentRecord& r = payment_block.slots[7];
    // With the slot filled with 0x55 first, a checked field that reset_slot left out could not
    // pass by chance.
    std::memset(&r, 0x55, sizeof r);
    reset_slot(7);
    EXPECT_EQ(r.name[0], 0);
    EXPECT_EQ(r.purpose[2][0], 0);
    // Packed fields are read by value: a reference to them would be misaligned.
    EXPECT_EQ(double{r.gross_amount}, -1.0);
    EXPECT_EQ(double{r.net_amount}, -1.0);
    EXPECT_EQ(int{r.accepted_bank_code}, -1);
    EXPECT_EQ(int{r.payee_checksum}, -1);
    EXPECT_EQ(int{r.kind}, KIND_CREDIT);
    EXPECT_EQ(int{r.text_key}, DEFAULT_TEXT_KEY);

    payment_block.entry_kind = KIND_DEBIT;
    payment_block.entry_text_key = 4;
    reset_slot_for_entry(7);
    EXPECT_EQ(int{r.kind}, KIND_DEBIT);
    EXPECT_EQ(int{r.text_key}, 4);
}

// The cash discount's amounts count as values: -0 is 0, and the NaN of a damaged file is the
// same NaN after it was read, so the block does not differ from its file for it.
TEST(PaymentBlock, SamePaymentComparesTheDiscountAmountsAsValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct Case {
        double a, b;
        bool same;
    } cases[] = {{-1.0, -1.0, true}, {1000.0, 1000.0, true}, {1000.0, 990.0, false}, {-1.0, 1000.0, false},
                 {0.0, -0.0, true},  {nan, nan, true},        {nan, -1.0, false}};
    for (const Case& c : cases) {
        PaymentRecord a, b;
        reset_payment(a);
        reset_payment(b);
        a.gross_amount = c.a;
        b.gross_amount = c.b;
        EXPECT_EQ(same_payment(a, b), c.same) << "gross " << c.a << " " << c.b;
        reset_payment(a);
        a.net_amount = c.a;
        // b starts as a copy of a, so the net amount is the one field that can differ.
        b = a;
        b.net_amount = c.b;
        EXPECT_EQ(same_payment(a, b), c.same) << "net " << c.a << " " << c.b;
    }
}

TEST(PaymentBlock, AmountTextsConvertToPfennigs) {
    struct Case {
        const char* text;
        double pfennigs;
    } cases[] = {{"1234,56", 123456.0}, {"0,50", 50.0},     {"12,00", 1200.0},
                 {"15000000,99", 1500000099.0}, {"", 0.0}, {"1000", 0.0}};
    // A text without a comma counts as 0, so "1000" does not become a thousand marks.
    for (const Case& c : cases) EXPECT_EQ(amount_text_pfennigs(c.text), c.pfennigs) << c.text;
    std::strcpy(payment_block.slots[0].amount, "25,50");
    EXPECT_EQ(slot_amount_pfennigs(0), 2550.0);
    EXPECT_FALSE(amount_has_comma("1000"));
}

TEST(PaymentBlock, StartsEmptyWithNothingToSave) {
    EXPECT_EQ(payment_block.current_index, 0);
    EXPECT_EQ(payment_block.last_index, 0);
    EXPECT_EQ(payment_block.save_index, -1);
    EXPECT_EQ(payment_block.total, 0.0);
    EXPECT_EQ(payment_block.entry_kind, KIND_CREDIT);
    EXPECT_EQ(payment_block.entry_text_key, 51);
    // 280 slots of 234 bytes, with no padding between them.
    EXPECT_EQ(sizeof payment_block.slots, 65520u);
}

}  // namespace
