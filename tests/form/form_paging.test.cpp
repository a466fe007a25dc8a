// Storing the form into the block and moving between the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/block_files.h"
#include "form/amount_entry.h"
#include "form/form_mode.h"
#include "form/form_paging.h"
#include "tests/form/form_program.h"
#include "tests/support/screen_text.h"

namespace {

using form_test::field_text;
using form_test::payment;
using headless::Session;

// Empties the whole form with Del from the first cell of every field.
void empty_form(Session& s) {
    // The same 27 presses go to each field, more than a short one such as the amount with its 12
    // cells needs.
    for (int field = 0; field < PAYMENT_FIELD_COUNT; ++field) {
        for (int i = 0; i < 27; ++i) s.key("Del");
        s.key("Tab");
    }
}

// Types a new payment and leaves it with Page Down, saying no to the payee prompt.
void type_payment(Session& s, const char* name, const char* amount) {
    s.type(name).key("Tab").type("Bonn").key("Tab").type("4711").key("Tab").type("10000000");
    // Esc answers the payee prompt that Page Down opens for a payee not handled before; settled()
    // then lets the program finish that turn before the next step.
    s.key("Tab").type("Postbank").key("Tab").type(amount).key("PgDn").key("Esc");
    form_test::settled(s);
}

// Each slot counts 100 pfennigs, so the block starts with a total of 500. The records come from
// payment(), whose payee checksum marks the payee as handled, so paging through them opens no
// prompt.
std::vector<PaymentRecord> five_payments() {
    std::vector<PaymentRecord> slots;
    for (const char* name : {"Adler", "Becker", "Conrad", "Dorn", "Eck"})
        slots.push_back(payment(name, "1,00"));
    return slots;
}

// Keys and checks are only queued on the session; they take effect inside run(). The directory
// holds no bank information file, so no check-digit warning or successor question comes between
// the steps.
struct BlockSession {
    form_test::FormDir dir;
    Session s{form_test::on(9, 3, 1995)};
    // The start-up block of 9 March 1995 is loaded when subdivision 9 exists.
    explicit BlockSession(const std::vector<PaymentRecord>& slots = {}) {
        // Without slots no file is written and the form starts on an empty block, whose first save
        // goes to subdivision 1.
        if (!slots.empty()) dir.write("U3_95_9", form_test::block_file(slots));
    }
    int run() { return s.run(form_test::form_program); }
};

// The following payments move down by one, so Page Down stays at index 2 and shows Dorn there
// instead of going on to index 3. The total falls from 500 to 400 pfennigs and the vacated slot 4
// is cleared.
TEST(FormPaging, EmptyingAMiddleSlotRemovesIt) {
    BlockSession b(five_payments());
    b.s.key("PgDn").key("PgDn");
    b.s.check([] { EXPECT_EQ(field_text(FIELD_NAME), "Conrad"); });
    empty_form(b.s);
    b.s.key("PgDn");
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 2) << "shown as number 3";
        EXPECT_EQ(payment_block.last_index, 3);
        EXPECT_EQ(field_text(FIELD_NAME), "Dorn");
        EXPECT_EQ(payment_block.total, 400.0);
        EXPECT_EQ(payment_block.slots[4].name[0], 0);
    });
    EXPECT_EQ(b.run(), 0);
}

// Page Down after the first payment has already raised last_index to 1 for the new slot. Paging
// back from it while it is empty must lower last_index to 0 again and leave the total alone.
TEST(FormPaging, PagingBackFromAnEmptyNewSlotLeavesNoTrace) {
    BlockSession b;
    type_payment(b.s, "Adler", "12.5");
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 1);
        EXPECT_EQ(payment_block.last_index, 1);
        EXPECT_STREQ(payment_block.slots[0].amount, "12,50");
        EXPECT_EQ(payment_block.total, 1250.0);
    });
    b.s.key("PgUp");
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_TRUE(slot_is_fresh(1));
        EXPECT_EQ(field_text(FIELD_NAME), "Adler");
        EXPECT_EQ(field_text(FIELD_AMOUNT), "       12,50") << "right-aligned";
        EXPECT_EQ(payment_block.total, 1250.0);
    });
    EXPECT_EQ(b.run(), 0);
}

TEST(FormPaging, FreshSlotContinuesTheKindAndKeyOfTheForm) {
    BlockSession b;
    // The mode is set inside a check because that runs while the program does, after its start-up
    // has prepared the block.
    b.s.check([] { set_debit_mode(1); });
    type_payment(b.s, "Adler", "10");
    b.s.check([] {
        EXPECT_EQ(payment_block.slots[0].kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.slots[0].text_key, 5);
        EXPECT_EQ(payment_block.slots[1].kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.entry_text_key, 5);
        // Debits count negatively: 10,00 typed as a debit gives -1000 pfennigs.
        EXPECT_EQ(payment_block.total, -1000.0);
    });
    EXPECT_EQ(b.run(), 0);
}

TEST(FormPaging, SlotsReachedBackOrByJumpShowTheirOwnKind) {
    PaymentRecord debit = payment("Becker", "2,00", KIND_DEBIT);
    // payment() gives debits the key 5; a 4 shows that the key comes from the slot and not from a
    // default for the kind.
    debit.text_key = 4;
    BlockSession b({payment("Adler", "1,00"), debit, payment("Conrad", "3,00")});
    b.s.key("PgDn");
    b.s.check([] {
        EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.entry_text_key, 4);
    });
    b.s.key("PgUp");
    b.s.check([] {
        EXPECT_EQ(payment_block.entry_kind, KIND_CREDIT);
        EXPECT_EQ(payment_block.entry_text_key, 51);
    });
    b.s.key("Ctrl+End");
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 2);
        EXPECT_EQ(payment_block.entry_kind, KIND_CREDIT);
        EXPECT_EQ(payment_block.slots[0].kind, KIND_CREDIT) << "storing keeps each slot's kind";
        EXPECT_EQ(payment_block.slots[1].kind, KIND_DEBIT);
        EXPECT_EQ(payment_block.slots[1].text_key, 4);
        // 100 - 200 + 300 pfennigs, the debit in the middle being subtracted.
        EXPECT_EQ(payment_block.total, 200.0);
    });
    // Jumps to the slot already shown are covered as well: Ctrl+End on the last slot here,
    // Ctrl+Home on the first below.
    b.s.key("Ctrl+End").key("Ctrl+Home");
    b.s.check([] { EXPECT_EQ(payment_block.current_index, 0); });
    b.s.key("Ctrl+Home");
    b.s.check([] { EXPECT_EQ(payment_block.current_index, 0); });
    EXPECT_EQ(b.run(), 0);
}

TEST(FormPaging, SavingWithAnEmptyNewSlotShownWritesThePaymentsBeforeIt) {
    BlockSession b;
    b.s.check([] { EXPECT_EQ(settle_form(), 0) << "a block whose only slot is empty"; });
    type_payment(b.s, "Adler", "1");
    b.s.check([&] {
        // settle_form() comes before save_block() and sets save_index, the last slot to write.
        // Here that is 0 although the empty slot 1 is on the screen.
        ASSERT_EQ(settle_form(), 1);
        EXPECT_EQ(payment_block.save_index, 0);
        EXPECT_TRUE(save_block());
        // The head takes 158 bytes and the single payment 234; an empty slot written by mistake
        // would add another 234.
        EXPECT_EQ(b.dir.read("U3_95_1").size(), std::size_t(158 + 234));
    });
    EXPECT_EQ(b.run(), 0);
}

TEST(FormPaging, DeletingADebitRaisesTheTotal) {
    BlockSession b({payment("Adler", "10,00", KIND_DEBIT), payment("Becker", "25,50")});
    b.s.check([] { EXPECT_EQ(payment_block.total, 1550.0); });
    b.s.key("Alt+L");
    b.s.check([] { EXPECT_TRUE(test_support::screen_shows("Aktuelle Lastschrift löschen?")); });
    b.s.key("Enter");
    form_test::settled(b.s);
    b.s.check([] {
        // The block held -1000 + 2550 = 1550 pfennigs; taking out the debit removes its -1000 and
        // leaves 2550.
        EXPECT_EQ(payment_block.total, 2550.0);
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_EQ(field_text(FIELD_NAME), "Becker");
    });
    b.s.key("Alt+L");
    b.s.check([] { EXPECT_TRUE(test_support::screen_shows("Aktuelle Überweisung löschen?")); });
    b.s.key("Esc");
    form_test::settled(b.s);
    b.s.check([] { EXPECT_EQ(payment_block.total, 2550.0) << "cancelled"; });
    b.s.key("Alt+L").key("Enter");
    form_test::settled(b.s);
    b.s.check([] {
        EXPECT_EQ(payment_block.total, 0.0);
        // A block keeps at least one slot, so deleting the last payment empties slot 0 and
        // last_index stays 0.
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(form_is_empty(), 1);
    });
    b.s.key("Alt+L");  // an empty form goes without a question
    form_test::settled(b.s);
    b.s.check([] { EXPECT_FALSE(test_support::screen_shows("löschen?")); });
    EXPECT_EQ(b.run(), 0);
}

TEST(FormPaging, NoPaymentBeyondSlot279) {
    std::vector<PaymentRecord> full(SLOT_COUNT, payment("Adler", "1,00"));
    BlockSession b(full);
    b.s.key("Ctrl+End");
    b.s.check([] { EXPECT_EQ(payment_block.current_index, 279); });
    // The typed x makes the form differ from its slot, so a store before the refusal would show up
    // as a changed name.
    b.s.key("End").type("x").key("PgDn");
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 279);
        EXPECT_STREQ(payment_block.slots[279].name, "Adler") << "nothing validated or stored";
        EXPECT_EQ(payment_block.last_index, 279);
    });
    EXPECT_EQ(b.run(), 0);
}

// The refusal leaves both sides as they were: the slot stays empty, and the form keeps the typed
// name for correction once the message is closed.
TEST(FormPaging, ARefusedFormStopsPaging) {
    BlockSession b;
    b.s.type("Adler").key("PgDn");
    b.s.check([] { EXPECT_TRUE(test_support::screen_shows("Fehlende Kontonummer!")); });
    b.s.key("Enter");
    form_test::settled(b.s);
    b.s.check([] {
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(payment_block.slots[0].name[0], 0);
        EXPECT_EQ(field_text(FIELD_NAME), "Adler");
    });
    EXPECT_EQ(b.run(), 0);
}

}  // namespace

namespace {

// Ctrl+Home leaves the slot through page_to() and not through page_previous(), so dropping an
// emptied last slot is tested on this way too. Four slots of 100 pfennigs remain.
TEST(FormPaging, JumpingAwayFromAnEmptiedLastSlotTakesItsAmountOutOfTheTotal) {
    BlockSession b(five_payments());
    b.s.key("Ctrl+End");
    b.s.check([] { EXPECT_EQ(payment_block.current_index, 4); });
    empty_form(b.s);
    b.s.key("Ctrl+Home");
    double before = 0.0;
    b.s.check([&] {
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(payment_block.last_index, 3);
        double sum = 0.0;
        for (int i = 0; i <= payment_block.last_index; ++i) sum += slot_amount_pfennigs(i);
        EXPECT_EQ(payment_block.total, sum) << "the total is the sum of the slots of the block";
        EXPECT_EQ(payment_block.slots[4].name[0], 0) << "the dropped slot holds the defaults";
        before = payment_block.total;
    });
    EXPECT_EQ(b.run(), 0);
    // Shows that the check above really ran and did not merely compare zero with zero.
    EXPECT_GT(before, 0.0);
}

}  // namespace

namespace {

TEST(FormPaging, PagingBackFromAnEmptiedLastSlotLeavesItsDefaults) {
    std::vector<PaymentRecord> slots = five_payments();
    // Both values differ from the default of -1, so remains of the old payment would be noticed in
    // the dropped slot.
    slots[4].accepted_bank_code = 10000000;
    slots[4].gross_amount = 150.0;
    BlockSession b(slots);
    b.s.key("Ctrl+End");
    empty_form(b.s);
    b.s.key("PgUp");
    b.s.check([] {
        EXPECT_EQ(payment_block.last_index, 3);
        const PaymentRecord& r = payment_block.slots[4];
        EXPECT_EQ(int{r.accepted_bank_code}, -1);
        EXPECT_EQ(double{r.gross_amount}, -1.0);
        EXPECT_EQ(r.amount[0], 0);
    });
    EXPECT_EQ(b.run(), 0);
}

// The two double Tabs skip name, place and bank name. Ctrl+Home on slot 0 still settles the form,
// and without a name there is no payee to ask about, so the payee list stays empty with payee_last
// at -1.
TEST(FormPaging, SettlingAPaymentWithoutANameAsksNoPayeeQuestion) {
    BlockSession b;
    b.s.key("Tab").key("Tab").type("4711").key("Tab").type("10000000");
    b.s.key("Tab").key("Tab").type("5");
    b.s.key("Ctrl+Home");
    b.s.check([] {
        EXPECT_FALSE(test_support::screen_shows("Neuer Empfänger"));
        EXPECT_EQ(payee_last, -1);
    });
    EXPECT_EQ(b.run(), 0);
}

}  // namespace
