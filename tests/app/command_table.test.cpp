// The command table, the button bar and the hot keys, driven through the running program.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_table_test_seam.h"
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

// (-1, -1) stands for no command run so far, which the tests use to prove that a click or key was
// swallowed.
bool dispatched(int menu, int item) { return last_command.menu == menu && last_command.item == item; }

using flow::fill_slot;
using flow::SETTLE;

// Slots 0 ... filled - 1 hold payments; the block ends at last, the form shows current.
void set_up_block(int filled, int last, int current) {
    // The numbered names let a test tell which payment ended up in which slot. With filled no
    // greater than last, the final slot gets no payment from here.
    for (int i = 0; i < filled; ++i) fill_slot(i, ("Name " + std::to_string(i)).c_str());
    flow::show_block(last, current);
}

class CommandFlow : public ::testing::Test {
protected:
    // The fixture is built before the test body, so the directory A exists by the time the program
    // runs.
    CommandFlow() { std::filesystem::create_directory(dir.file("A")); }
    test_support::ProgramDir dir;
};

TEST_F(CommandFlow, PageDownOnSlot279DoesNothingEvenWithARefusableForm) {
    Session s;
    // The steps below are queued and carried out later, during run_all. What the lambdas capture
    // by reference must therefore be declared outside them and live until the run is over.
    PaymentRecord before{};
    s.check([&] {
         // The last slot lacks its account number: a check would refuse it with a message.
         fill_slot(SLOT_COUNT - 1, "Name");
         // An empty string as account number. The call after it fills only the slots before this
         // one, so the incomplete payment stays as prepared.
         payment_block.slots[SLOT_COUNT - 1].account_number[0] = 0;
         set_up_block(SLOT_COUNT - 1, SLOT_COUNT - 1, SLOT_COUNT - 1);
         // Copied after the block is set up, so the comparison below covers only what the key
         // press does.
         before = payment_block.slots[SLOT_COUNT - 1];
     })
        .key("PgDn")
        .check([&] {
            // The command is still dispatched; it is the command itself that finds no further slot
            // and changes nothing.
            EXPECT_TRUE(dispatched(1, 9));
            EXPECT_EQ(payment_block.current_index, SLOT_COUNT - 1);
            EXPECT_EQ(payment_block.last_index, SLOT_COUNT - 1);
            EXPECT_EQ(std::memcmp(&payment_block.slots[SLOT_COUNT - 1], &before, sizeof before), 0)
                << "nothing stored";
            EXPECT_FALSE(screen_shows("Fehler"));
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Without a set-up step the block is the one the program starts with, a single empty slot. Paging
// down from it must not append a second one, so both indices remain 0.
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
         // Payments 0, 1 and 2 with the middle one in the form. Removing it lowers last_index from
         // 2 to 1 and moves "Name 2" from slot 2 to slot 1, while current_index stays.
         set_up_block(3, 2, 1);
         clear_form_fields();  // the user has emptied the form
     })
        .key("PgDn")
        .check([] {
            EXPECT_EQ(payment_block.current_index, 1);
            EXPECT_EQ(payment_block.last_index, 1);
            EXPECT_STREQ(payment_block.slots[1].name, "Name 2") << "the following payment in its place";
            // The form has to be filled again as well: after the clearing, an 'N' in the first
            // cell can only come from the payment that moved up.
            EXPECT_EQ(form_editor.fields[FIELD_NAME].cells[0], 'N');
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(CommandFlow, PageUpFromAnEmptyLastSlotDropsIt) {
    Session s;
    // Only slots 0 and 1 are filled, so slot 2 is the empty end of the block. Paging up leaves it
    // and shortens the block, taking both indices from 2 to 1.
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

// Three rounds in one run: an empty form is deleted at once, a filled one survives Esc, and the
// same one is gone after Enter.
TEST_F(CommandFlow, DeleteAsksOnlyForAFilledForm) {
    Session s;
    s.key("Alt+B").type("L")
        .check([] {
            EXPECT_TRUE(dispatched(1, 0));
            EXPECT_FALSE(screen_shows("löschen?")) << "an empty form goes without a question";
            // Prepares the next round. It has to wait until the first deletion is over, which
            // would otherwise meet a filled form and ask.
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
            // Deleting the only payment leaves one fresh slot, so last_index stays at 0 and does
            // not drop to -1. The total must return to exactly zero.
            EXPECT_TRUE(slot_is_fresh(0));
            EXPECT_EQ(payment_block.last_index, 0);
            EXPECT_EQ(payment_block.total, 0.0);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// One program run per case: the program's resources are loaded once per run.
template <typename Case>
class CommandCases : public ::testing::TestWithParam<Case> {
protected:
    // Each parameter row gets its own fixture object, and with it its own program directory.
    CommandCases() { std::filesystem::create_directory(dir.file("A")); }
    test_support::ProgramDir dir;
};

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest appends this to the test's name, so names must be unique within a suite and
    // consist of ASCII letters, digits or underscores.
    return info.param.name;
}

// One row serves three suites, which read it differently: display clicks ignore the command, and
// field clicks try the left button only where a command is given.
struct ClickCase {
    const char* name;
    int x, y;
    int menu, item;    // the command of a left click, (-1, -1): none
    const char* help;  // what a right click shows
};
// GoogleTest finds this overload through the type's namespace and prints the name in failure
// messages in place of the raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

using DisplayClicks = CommandCases<ClickCase>;

// A left click must leave the picture unchanged and run nothing. The right click then opens the
// help, and Esc has to restore the very same frame, which shows that the bubble put back all it
// covered.
TEST_P(DisplayClicks, AreConsumedAndExplainThemselvesOnTheRight) {
    const ClickCase& c = GetParam();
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

// With 16-pixel rows, y = 20 lies in the row from 16 to 31 that the menu bar occupies. The click
// there must count as one on the total and open no menu.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, DisplayClicks,
    ::testing::Values(
        // The block total's rectangle reaches into the bar row.
        ClickCase{"BlockTotal", 500, 20, -1, -1, "Summe aller"},
        ClickCase{"SlotNumber", 60, 110, -1, -1, "Nummer der aktuellen"},
        ClickCase{"BlockTitle", 380, 90, -1, -1, "Bezeichnet den"}),
    case_name<ClickCase>);

using ButtonClicks = CommandCases<ClickCase>;

// The right click comes first: it runs nothing, so the frame can be compared once the help is
// closed, and last_command is still (-1, -1). After the left click the command may have changed
// both.
TEST_P(ButtonClicks, RunTheCommandOnTheLeftAndExplainItOnTheRight) {
    const ClickCase& c = GetParam();
    Session s;
    Frame before;
    s.check([&] { before = s.frame(); })
        .click(c.x, c.y, Button::Right)
        .check([&] {
            EXPECT_TRUE(screen_shows(c.help));
            EXPECT_TRUE(dispatched(-1, -1));
        })
        .key("Esc")
        .check([&] { EXPECT_EQ(s.frame(), before); })
        .click(c.x, c.y)
        .check([&] { EXPECT_TRUE(dispatched(c.menu, c.item)); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Points inside the button rectangles of the main screen.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, ButtonClicks,
    ::testing::Values(
        ClickCase{"Transfer", 78, 452, 1, 4, "Erstellt eine"},
        ClickCase{"CashDiscount", 240, 452, 1, 6, "Erniedrigt den"},
        ClickCase{"PayeePicker", 399, 452, 1, 2, "Ermittelt anhand"},
        ClickCase{"PrintLists", 560, 452, 1, 5, "Druckt eine"},
        ClickCase{"PreviousPayment", 617, 151, 1, 10, "zurück."},
        ClickCase{"PreviousPaymentTopLeftCorner", 600, 97, 1, 10, "zurück."},
        ClickCase{"PreviousPaymentBottomRightCorner", 634, 206, 1, 10, "zurück."},
        ClickCase{"NextPayment", 617, 321, 1, 9, "weiter und stellt falls"},
        ClickCase{"Overview", 617, 236, 1, 11, "Die Überblicks-"},
        ClickCase{"FirstPayment", 617, 71, 1, 12, "block zur ersten Über-"},
        ClickCase{"LastPayment", 617, 400, 1, 13, "block zur letzten Über-"},
        ClickCase{"TextKey", 541, 379, 1, 14, "Der Textschlüssel"}),
    case_name<ClickCase>);

using FieldClicks = CommandCases<ClickCase>;

TEST_P(FieldClicks, ExplainTheFieldOnTheRight) {
    const ClickCase& c = GetParam();
    Session s;
    Frame before;
    s.check([&] { before = s.frame(); })
        .click(c.x, c.y, Button::Right)
        .check([&] { EXPECT_TRUE(screen_shows(c.help)); })
        .key("Esc")
        .check([&] { EXPECT_EQ(s.frame(), before); });
    // A row with menu -1 makes no statement about the left click; it is simply not tried. Rows
    // with a command click the same point again after the help has closed.
    if (c.menu >= 0)
        s.click(c.x, c.y).check([&] { EXPECT_TRUE(dispatched(c.menu, c.item)); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The originator lines open the originator picker on a left click.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, FieldClicks,
    ::testing::Values(ClickCase{"Name", 100, 140, -1, -1, "Vorname/Firma des"},
                      ClickCase{"Purpose", 100, 270, -1, -1, "Verwendungszweck"},
                      ClickCase{"OriginatorLine", 300, 345, 1, 3, "Firma und Ort des"},
                      ClickCase{"OriginatorAccount", 100, 380, 1, 3, "des Auftraggebers."}),
    case_name<ClickCase>);

// Commands that hand the block on run only on a correct form: the form check's message is all
// that happens, whichever way the command is chosen.
struct RefusedCase {
    const char* name;
    // Lines in the session's script language, such as "key Alt+D" followed by "type S", so that a
    // row can hold a menu choice of two steps or a single hot key.
    std::vector<std::string> steps;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

using RefusedForm = CommandCases<RefusedCase>;

// Each command is started on a form without an account number. After the message is confirmed, the
// test looks for traces of all the commands at once, whichever of them the row has chosen.
TEST_P(RefusedForm, StopsTheCommandAfterTheFormChecksMessage) {
    Session s;
    std::string spool;
    s.check([&] {
        // Taken once the program is up, so that only what the command itself prints would make a
        // difference.
        spool = dir.read("LPT1.PRN");
        flow::set_originator();  // the transfer would go on to its diskette prompt
        // Zander stands before Adler on purpose: a sort by name would swap them, and slot 0 would
        // show it.
        fill_slot(0, "Zander");
        fill_slot(1, "Adler");
        payment_block.slots[1].account_number[0] = 0;  // the form lacks its account number
        flow::show_block(1, 1);
    });
    // A line the session rejects ends the test here, before the program is run, so a mistyped step
    // cannot pass as a refused command.
    for (const std::string& line : GetParam().steps) ASSERT_TRUE(s.script_line(line)) << line;
    s.check([] { EXPECT_TRUE(screen_shows("Fehlende Kontonummer!")); })
        .key("Enter")
        .key(SETTLE)
        .check([&] {
            // Ctrl+Home, for one, would have gone to slot 0.
            EXPECT_EQ(payment_block.current_index, 1) << "no jump";
            EXPECT_STREQ(payment_block.slots[0].name, "Zander") << "not sorted";
            EXPECT_FALSE(dir.exists(payment_block.block_file_name)) << "not saved";
            EXPECT_EQ(dir.read("LPT1.PRN"), spool) << "nothing printed";
            // The first text is the message itself, which Enter must have closed; none of the
            // others may have followed it.
            for (const char* opened : {"Fehlende Kontonummer!", "Speichern unter...", "Diskette für Kreditinstitut",
                                       "Skontoabzug", "Ersetzen im Verwendungszweck", "Auswahl einer Überweisung"})
                EXPECT_FALSE(screen_shows(opened)) << opened;
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Seven rows choose from a pull-down and three use hot keys, so both ways to a command are held to
// the same check.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, RefusedForm,
    ::testing::Values(RefusedCase{"Speichern", {"key Alt+D", "type S"}},
                      RefusedCase{"SpeichernUnter", {"key Alt+D", "type U"}},
                      RefusedCase{"Sortieren", {"key Alt+B", "type S"}},
                      RefusedCase{"Diskette", {"key Alt+B", "type D"}},
                      RefusedCase{"Ausdrucken", {"key Alt+B", "type A"}},
                      RefusedCase{"Skonto", {"key Alt+B", "type K"}},
                      RefusedCase{"Ersetzen", {"key Alt+B", "type R"}},
                      RefusedCase{"Overview", {"key Alt+G"}},
                      RefusedCase{"FirstPayment", {"key Ctrl+Home"}},
                      RefusedCase{"LastPayment", {"key Ctrl+End"}}),
    case_name<RefusedCase>);

// A menu and item of -1 mean that the key is expected to run nothing.
struct KeyCase {
    const char* name;
    const char* key;
    int menu, item;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

using HotKeys = CommandCases<KeyCase>;

TEST_P(HotKeys, RunTheirCommands) {
    const KeyCase& c = GetParam();
    Session s;
    s.key(c.key).key(SETTLE).check([&] { EXPECT_TRUE(dispatched(c.menu, c.item)); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Two keys may share a command: Ctrl+Home and Ctrl+PgUp both run (1, 12), Ctrl+End and Ctrl+PgDn
// both (1, 13). A change to one of a pair leaves its partner's row to be checked too.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, HotKeys,
    ::testing::Values(KeyCase{"AltI", "Alt+I", 1, 4}, KeyCase{"AltK", "Alt+K", 1, 6},
                      KeyCase{"AltF", "Alt+F", 1, 2}, KeyCase{"AltR", "Alt+R", 1, 5},
                      KeyCase{"AltG", "Alt+G", 1, 11}, KeyCase{"PgUp", "PgUp", 1, 10},
                      KeyCase{"PgDn", "PgDn", 1, 9}, KeyCase{"CtrlHome", "Ctrl+Home", 1, 12},
                      KeyCase{"CtrlPgUp", "Ctrl+PgUp", 1, 12}, KeyCase{"CtrlEnd", "Ctrl+End", 1, 13},
                      KeyCase{"CtrlPgDn", "Ctrl+PgDn", 1, 13},
                      // Unknown extended keys end at the button bar and run nothing.
                      KeyCase{"F6IsSwallowed", "F6", -1, -1}, KeyCase{"AltXIsSwallowed", "Alt+X", -1, -1}),
    case_name<KeyCase>);

}  // namespace
