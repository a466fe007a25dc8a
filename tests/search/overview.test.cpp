// The overview of the current block in the running program: its rows, its columns and the jump
// to the chosen payment.
#include "search/block_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/payment_block.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/list_picker.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

constexpr const char* SETTLE = flow::SETTLE;

// Twelve payments with invoice numbers, a plain purpose, a long amount and a debit.
void twelve_payments(int current) {
    // Gives every slot a name and the default values first; the calls below then overwrite slots 0
    // to 3.
    for (int i = 0; i < 12; ++i) flow::fill_slot(i, ("Name " + std::to_string(i)).c_str());
    flow::fill_slot(0, "Name 0", KIND_CREDIT, "10,00", "Rech. Nr. 0815");
    flow::fill_slot(1, "Name 1", KIND_CREDIT, "10,00", "Miete");
    flow::fill_slot(2, "Name 2", KIND_CREDIT, "1234,56");
    flow::fill_slot(3, "Name 3", KIND_DEBIT, "10,00");
    // The first argument is the index of the last payment, 11 for twelve payments, and the second
    // the one shown on the form.
    flow::show_block(11, current);
}

// The directory is declared before the session, so it is created first and removed last, and the
// session has it for its whole life.
struct Overview : ::testing::Test {
    test_support::ProgramDir dir;
    Session s;
    Session& start(int current = 0) {
        // The index is captured by value because the parameter is gone once start returns,
        // whenever the step runs.
        return s.check([current] { twelve_payments(current); }).move(0, 479);
    }
};

// A purpose that begins with "Rech. Nr." is shown as the number alone, while another text such as
// "Miete" is shown as it is. A debit puts its minus sign after the amount, where credits have a
// blank, so the digits stay aligned.
TEST_F(Overview, RowsShowNumberNameInvoiceAndRightAlignedAmount) {
    start().key("Alt+G").check([&] {
        EXPECT_TRUE(screen_shows("Auswahl einer Überweisung"));
        EXPECT_TRUE(screen_shows("  1 Name 0   0815     10,00 "));
        EXPECT_TRUE(screen_shows("  2 Name 1   Miete    10,00 "));
        EXPECT_TRUE(screen_shows("  3 Name 2          1234,56 "));
        EXPECT_TRUE(screen_shows("  4 Name 3            10,00- "));
        EXPECT_TRUE(screen_shows("  8 Name 7            10,00 "));
        EXPECT_FALSE(screen_shows("Name 8")) << "eight rows";
    });
    // The end of the list shows rows 5 to 12, again eight of them.
    s.key("Up").key("PgDn").check([&] {
        EXPECT_TRUE(screen_shows(" 12 Name 11           10,00 "));
        EXPECT_TRUE(screen_shows("  5 Name 4 "));
    });
    // Leaving with Esc keeps the payment that was current.
    s.key("Esc").key(SETTLE).check([&] { EXPECT_EQ(payment_block.current_index, 0); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The list opens with no row chosen and the first Down goes to row 1, so three of them reach index
// 2, the current payment, and six reach index 5.
TEST_F(Overview, ChoosingAPaymentJumpsToItAndTheCurrentOneChangesNothing) {
    std::vector<std::uint8_t> before;
    start(2).check([&] { before = s.frame(); });
    s.key("Alt+G").key("Down").key("Down").key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.current_index, 2);
        EXPECT_EQ(s.frame(), before) << "the current payment: the form stays as it was";
    });
    s.key("Alt+G").key("Down").key("Down").key("Down").key("Down").key("Down").key("Down").key("Enter").key(SETTLE)
        .check([&] {
            EXPECT_EQ(payment_block.current_index, 5);
            EXPECT_EQ(std::string(payment_block.slots[5].name), "Name 5");
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Slot 12 is reset and shown as the last and current one, as when a new form is still empty. The
// list ends at row 12 all the same, and the extra keys cannot move beyond it.
TEST_F(Overview, AnEmptyFormAtTheEndIsNotListed) {
    s.check([] {
        twelve_payments(0);
        reset_slot(12);
        flow::show_block(12, 12);
    }).move(0, 479);
    s.key("Alt+G").key("Up").key("PgDn").key("PgDn").key("Down").check([&] {
        EXPECT_TRUE(screen_shows(" 12 Name 11 "));
        EXPECT_FALSE(screen_shows(" 13 "));
    });
    // Enter therefore chooses index 11, and the last index falls from 12 to 11.
    s.key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.current_index, 11);
        EXPECT_EQ(payment_block.last_index, 11) << "the unfilled last slot is dropped by the jump";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The whole frame is compared, so anything drawn and left behind would fail the test, not just the
// list's title.
TEST_F(Overview, ASinglePaymentShowsNothing) {
    std::vector<std::uint8_t> before;
    s.check([&] {
        flow::fill_slot(0, "Allein");
        flow::show_block(0, 0);
        before = s.frame();
    });
    s.key("Alt+G").key(SETTLE).check([&] {
        EXPECT_EQ(s.frame(), before);
        EXPECT_FALSE(screen_shows("Auswahl einer Überweisung"));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The width comes from the block's last index: 8 means nine rows and one digit, 9 means ten rows
// and two, 99 means a hundred rows and three. Each pair of neighbours sits at a change of width.
TEST(OverviewRows, TheNumberWidthFollowsTheLastIndex) {
    struct Case {
        int last;
        const char* first, *last_row;
    };
    const Case cases[] = {
        {8, "1 A", "9 A"},
        {9, " 1 A", "10 A"},
        {98, " 1 A", "99 A"},
        {99, "  1 A", "100 A"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i <= c.last; ++i) flow::fill_slot(i, "A");
        // This index alone tells the row text how many payments there are; slots left from an
        // earlier case do not count.
        payment_block.save_index = std::int16_t(c.last);
        char text[LIST_TEXT_SIZE];
        overview_row_text(0, text);
        // rfind with position 0 can match only at the start, so this is a test of the beginning,
        // and one blank too many in front of the number fails it.
        EXPECT_EQ(std::string(text).rfind(c.first, 0), 0u) << c.last << ": " << text;
        overview_row_text(c.last, text);
        EXPECT_EQ(std::string(text).rfind(c.last_row, 0), 0u) << c.last << ": " << text;
    }
}

}  // namespace
