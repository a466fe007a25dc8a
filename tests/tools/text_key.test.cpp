// The text key list in the running program: the keys of each kind, the choice and its way into
// the slot, cancelling, and the reset when the kind changes.
#include "tools/text_key_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

constexpr const char* SETTLE = flow::SETTLE;
constexpr int KEY_BUTTON_X = 540, KEY_BUTTON_Y = 380;  // the text key box of the form

// gtest builds a new pair for each test. The directory is declared first, so it exists before the
// session starts and outlives it.
struct TextKeys : ::testing::Test {
    test_support::ProgramDir dir;
    Session s;
};

TEST_F(TextKeys, DebitsOfferZeroFourAndZeroFiveAndTheChoiceGoesIntoTheSlot) {
    // Steps are only queued here and are played by flow::run_all in the last line, so a lambda
    // sees the program as it is at that point of the input.
    s.check([] {
        flow::fill_slot(0, "Lastschrift", KIND_DEBIT);
        flow::show_block(0, 0);
    });
    s.click(KEY_BUTTON_X, KEY_BUTTON_Y).check([&] {
        EXPECT_TRUE(screen_shows("Textschlüssel für Lastschriften"));
        EXPECT_TRUE(screen_shows(" 04 Abbuchungsverfahren "));
        EXPECT_TRUE(screen_shows(" 05 Einzugsermächtigungsverfahren "));
    });
    // No row is marked when the list opens, so one Down marks the first row, 04. The choice
    // changes the entry alone; slot 0 keeps its 5 until PgDn stores the form.
    s.key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.entry_text_key, 4);
        EXPECT_EQ(int{payment_block.slots[0].text_key}, 5) << "not stored before the form is";
    });
    s.key("PgDn").key(SETTLE).check([&] {
        EXPECT_EQ(int{payment_block.slots[0].text_key}, 4);
        EXPECT_EQ(payment_block.entry_text_key, 4) << "the new slot continues the key";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(TextKeys, CancellingLeavesTheKeyAndTheScreen) {
    std::vector<std::uint8_t> before;
    // The pointer is parked at the same spot before both pictures, so that it cannot make the
    // frames differ.
    s.move(0, 479).check([&] { before = s.frame(); });
    s.click(KEY_BUTTON_X, KEY_BUTTON_Y).check([&] {
        EXPECT_TRUE(screen_shows("Textschlüssel für Gutschriften"));
        EXPECT_TRUE(screen_shows(" 51 Überweisungsgutschrift "));
        EXPECT_TRUE(screen_shows(" 53 Lohn-, Gehalts-, Renten-Gutschrift "));
    });
    // No slot was filled, so the form is still for credits, whose preset key is 51.
    s.key("Esc").move(0, 479).key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.entry_text_key, 51);
        EXPECT_EQ(s.frame(), before);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Without a mouse: F2 opens the list, the cursor keys and Enter choose.
TEST(TextKeysByKeys, F2OpensTheListAndTheKeysChoose) {
    // The options must be there when the session is built, so this test does without the fixture.
    test_support::ProgramDir dir;
    headless::Options no_mouse;
    no_mouse.mouse = false;
    Session s(no_mouse);
    s.key("F2").check([] { EXPECT_TRUE(screen_shows("Textschlüssel für Gutschriften")); });
    s.key("Up").key("Enter").key(SETTLE).check([] {
        EXPECT_EQ(payment_block.entry_text_key, 53) << "Up from no row: the last row";
        EXPECT_FALSE(screen_shows("Textschlüssel für Gutschriften"));
    });
    // Esc must keep the 53 chosen above, not go back to the preset 51.
    s.key("F2").key("Esc").key(SETTLE).check([] { EXPECT_EQ(payment_block.entry_text_key, 53); });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(TextKeys, SwitchingTheKindResetsAChosenKey) {
    // Two Downs reach the second row, 53. A reset can be seen only with a key that differs from
    // the preset.
    s.click(KEY_BUTTON_X, KEY_BUTTON_Y).key("Down").key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.entry_text_key, 53);
    });
    s.key("Alt+B").type("T").key(SETTLE).check([&] { EXPECT_EQ(payment_block.entry_text_key, 5); });
    s.click(KEY_BUTTON_X, KEY_BUTTON_Y).key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(payment_block.entry_text_key, 4);
    });
    // Back to credits gives the preset 51, not the 53 chosen there earlier.
    s.key("Alt+B").type("T").key(SETTLE).check([&] { EXPECT_EQ(payment_block.entry_text_key, 51); });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
