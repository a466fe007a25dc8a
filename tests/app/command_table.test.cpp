// The command table, the button bar and the hot keys, driven through the running program.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "tests/app/flow.h"
#include "block/payment_block.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Button;
using headless::Session;
using test_support::screen_shows;

using Frame = std::vector<std::uint8_t>;

bool dispatched(int menu, int item) { return last_command.menu == menu && last_command.item == item; }

using flow::fill_slot;
using flow::SETTLE;

// Slots 0 ... filled - 1 hold payments; the block ends at last, the form shows current.
void set_up_block(int filled, int last, int current) {
    for (int i = 0; i < filled; ++i) fill_slot(i, ("Name " + std::to_string(i)).c_str());
    flow::show_block(last, current);
}

class CommandFlow : public ::testing::Test {
protected:
    CommandFlow() { std::filesystem::create_directory(dir.file("A")); }
    test_support::ProgramDir dir;
};

TEST_F(CommandFlow, PageDownOnSlot279DoesNothingEvenWithARefusableForm) {
    Session s;
    PaymentRecord before{};
    s.check([&] {
         // The last slot lacks its account number: a check would refuse it with a message.
         fill_slot(SLOT_COUNT - 1, "Name");
         payment_block.slots[SLOT_COUNT - 1].account_number[0] = 0;
         set_up_block(SLOT_COUNT - 1, SLOT_COUNT - 1, SLOT_COUNT - 1);
         before = payment_block.slots[SLOT_COUNT - 1];
     })
        .key("PgDn")
        .check([&] {
            EXPECT_TRUE(dispatched(1, 9));
            EXPECT_EQ(payment_block.current_index, SLOT_COUNT - 1);
            EXPECT_EQ(payment_block.last_index, SLOT_COUNT - 1);
            EXPECT_EQ(std::memcmp(&payment_block.slots[SLOT_COUNT - 1], &before, sizeof before), 0)
                << "nothing stored";
            EXPECT_FALSE(screen_shows("Fehler"));
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, PageDownOnAnEmptyLastSlotDoesNothing) {
    Session s;
    s.key("PgDn").check([] {
        EXPECT_TRUE(dispatched(1, 9));
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(payment_block.last_index, 0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, PageDownOnAnEmptiedMiddleSlotRemovesIt) {
    Session s;
    s.check([] {
         set_up_block(3, 2, 1);
         clear_form_fields();  // the user has emptied the form
     })
        .key("PgDn")
        .check([] {
            EXPECT_EQ(payment_block.current_index, 1);
            EXPECT_EQ(payment_block.last_index, 1);
            EXPECT_STREQ(payment_block.slots[1].name, "Name 2") << "the following payment in its place";
            EXPECT_EQ(form_editor.fields[FIELD_NAME].cells[0], 'N');
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, PageUpFromAnEmptyLastSlotDropsIt) {
    Session s;
    s.check([] { set_up_block(2, 2, 2); })
        .key("PgUp")
        .check([] {
            EXPECT_TRUE(dispatched(1, 10));
            EXPECT_EQ(payment_block.last_index, 1);
            EXPECT_EQ(payment_block.current_index, 1);
            EXPECT_STREQ(payment_block.slots[1].name, "Name 1");
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, DeleteAsksOnlyForAFilledForm) {
    Session s;
    s.key("Alt+B").type("L")
        .check([] {
            EXPECT_TRUE(dispatched(1, 0));
            EXPECT_FALSE(screen_shows("löschen?")) << "an empty form goes without a question";
            set_up_block(1, 0, 0);
        })
        .key("Alt+B").type("L")
        .check([] { EXPECT_TRUE(screen_shows("Aktuelle Überweisung löschen?")); })
        .key("Esc")
        .key(SETTLE)
        .check([] { EXPECT_STREQ(payment_block.slots[0].name, "Name 0"); })
        .key("Alt+B").type("L")
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(slot_is_fresh(0));
            EXPECT_EQ(payment_block.last_index, 0);
            EXPECT_EQ(payment_block.total, 0.0);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, DisplaysConsumeLeftClicksAndExplainThemselvesOnTheRight) {
    struct Case {
        int x, y;
        const char* help;
    } cases[] = {
        {500, 20, "Summe aller"},        // block total, button 8 (its top lies in the bar row)
        {60, 110, "Nummer der aktuellen"},  // slot number, button 6
        {380, 90, "Bezeichnet den"},     // block title, button 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        last_command = CommandId{-1, -1};
        Session s;
        Frame before;
        s.check([&] { before = s.frame(); })
            .click(c.x, c.y)
            .check([&] {
                EXPECT_EQ(s.frame(), before);
                EXPECT_TRUE(dispatched(-1, -1));
            })
            .click(c.x, c.y, Button::Right)
            .check([&] { EXPECT_TRUE(screen_shows(c.help)); })
            .key("Esc")
            .check([&] { EXPECT_EQ(s.frame(), before); });
        EXPECT_EQ(flow::run_all(s), 0);
    }
}

TEST_F(CommandFlow, ButtonsRunTheirCommands) {
    // Middles of the button rectangles of the main screen.
    struct Case {
        int x, y, menu, item;
    } cases[] = {
        {78, 452, 1, 4},   {240, 452, 1, 6},  {399, 452, 1, 2},  {560, 452, 1, 5},
        {617, 151, 1, 10}, {617, 321, 1, 9},  {617, 236, 1, 11}, {617, 71, 1, 12},
        {617, 400, 1, 13}, {541, 379, 1, 14},
        {600, 97, 1, 10},  {634, 206, 1, 10},  // the corners belong to the button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        last_command = CommandId{-1, -1};
        Session s;
        s.click(c.x, c.y).check([&] { EXPECT_TRUE(dispatched(c.menu, c.item)); });
        EXPECT_EQ(flow::run_all(s), 0);
    }
}

TEST_F(CommandFlow, HotKeysRunTheirCommandsAndUnknownExtendedKeysAreSwallowed) {
    struct Case {
        const char* key;
        int menu, item;
    } cases[] = {
        {"Alt+I", 1, 4},      {"Alt+K", 1, 6},     {"Alt+F", 1, 2},     {"Alt+R", 1, 5},
        {"Alt+G", 1, 11},     {"PgUp", 1, 10},     {"PgDn", 1, 9},      {"Ctrl+Home", 1, 12},
        {"Ctrl+PgUp", 1, 12}, {"Ctrl+End", 1, 13}, {"Ctrl+PgDn", 1, 13}, {"F6", -1, -1},
        {"Alt+X", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        last_command = CommandId{-1, -1};
        Session s;
        bool checked = false;
        s.key(c.key).key(SETTLE).check([&] {
            EXPECT_TRUE(dispatched(c.menu, c.item));
            checked = true;
        });
        EXPECT_EQ(flow::run_all(s), 0);
        EXPECT_TRUE(checked);
    }
}

TEST_F(CommandFlow, OriginatorLinesOpenTheOriginatorPicker) {
    for (auto [x, y] : {std::pair{300, 345}, std::pair{100, 380}}) {
        last_command = CommandId{-1, -1};
        Session s;
        s.click(x, y).check([] { EXPECT_TRUE(dispatched(1, 3)); });
        EXPECT_EQ(flow::run_all(s), 0);
    }
}

TEST_F(CommandFlow, RightClicksExplainButtonsAndFields) {
    struct Case {
        int x, y;
        const char* help;
    } cases[] = {
        {80, 450, "Erstellt eine"},          // transfer button
        {615, 300, "weiter und stellt falls"},  // next payment
        {540, 380, "Der Textschlüssel"},     // text key
        {100, 140, "Vorname/Firma des"},     // form field 0
        {100, 270, "Verwendungszweck"},      // a purpose line
        {300, 345, "Auftraggebers."},        // originator line
        {100, 380, "des Auftraggebers."},    // originator account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        Session s;
        Frame before;
        s.check([&] { before = s.frame(); })
            .click(c.x, c.y, Button::Right)
            .check([&] { EXPECT_TRUE(screen_shows(c.help)); })
            .key("Esc")
            .check([&] { EXPECT_EQ(s.frame(), before); });
        EXPECT_EQ(flow::run_all(s), 0);
    }
}

}  // namespace
