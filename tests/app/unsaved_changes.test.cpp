// What counts as a change of the block against its file, and leaving a block that holds one:
// "Ende" by key, by click and by the window's close button, "Öffnen" and "Speichern unter"
// first ask "Zahlungsblock speichern?"; without changes everything goes on as before.
#include <gtest/gtest.h>

#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/block_changes.h"
#include "frontends/headless/session.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/read_only_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

constexpr const char* QUESTION = "Zahlungsblock speichern?";
constexpr const char* QUIT_QUESTION = "Hiermit beenden Sie ZEP!";
// Text of the first step of the block dialog, used to recognise that step on the screen.
constexpr const char* MONTH_STEP = " 1994   1995   1996 ";

// One way out of the block, and what it shows once the block may be left.
struct Way {
    // Not just a label for failures: one test compares it with "Speichern unter" to find the way
    // that does nothing on an empty block, so both spellings must agree.
    const char* name;
    std::function<void(Session&)> leave;
    const char* next;  // the quit question or the first step of the block dialog
};

// Shared by the tests that try every way out. The click lands at x 360, which is text column 45 at
// 8 pixels a column, and at y 20 in the menu row.
const Way WAYS[] = {
    {"Ende by key", [](Session& s) { s.key("Alt+E"); }, QUIT_QUESTION},
    {"Ende by click", [](Session& s) { s.click(8 * 45, 20); }, QUIT_QUESTION},
    {"close button", [](Session& s) { s.close_window(); }, QUIT_QUESTION},
    {"Öffnen", [](Session& s) { s.key("Alt+D").type("F"); }, MONTH_STEP},
    {"Speichern unter", [](Session& s) { s.key("Alt+D").type("U"); }, MONTH_STEP},
};

// Compares addresses, not text. This works because the entries of WAYS take their pointer from
// QUIT_QUESTION itself; an entry that repeats the text as its own literal might not match.
bool ends_the_program(const Way& way) { return way.next == QUIT_QUESTION; }

// Each test starts with two stored blocks: U3_95_1 with its names out of order, and U3_95_2
// already in alphabetical order, so that sorting it changes nothing.
struct SaveQuestion : ::testing::Test {
    SaveQuestion() {
        dir.write("U3_95_1", form_test::block_file({payment("Zwei", "20,00"), payment("Eins", "10,00"),
                                                    payment("Drei", "30,00")}));
        dir.write("U3_95_2", form_test::block_file({payment("Drei", "30,00"), payment("Eins", "10,00")}));
        saved = dir.read("U3_95_1");
    }
    static PaymentRecord payment(const char* name, const char* amount) {
        PaymentRecord r = form_test::payment(name, amount);
        // Gives each payment the word "Rechnung", which the replace case needs to find.
        std::snprintf(r.purpose[0], sizeof r.purpose[0], "Rechnung %s", name);
        return r;
    }
    // A stored block on the form, as "Öffnen" leaves it: U3_95_1 or U3_95_2.
    static void open_stored_block(int subdivision = 1) {
        // The names must be set before load_block, since they select the stored block. Callers run
        // this inside a check, so that it acts on the running program's block.
        set_block_names(BlockId{3, 95, std::int16_t(subdivision)});
        load_block();
        payment_block.current_index = 0;
        page_form(0);
    }
    // A change that asks nothing when the payment is stored: the third purpose line.
    static void change_first_payment(Session& s) {
        s.check([] { open_stored_block(); });
        // One Tab per field leads from the first field to the third purpose line. No paging
        // follows the typing, so the way out meets a payment still being edited.
        for (int field = 0; field < FIELD_PURPOSE3; ++field) s.key("Tab");
        s.type("Nachtrag");
    }
    std::string stored_purpose() const {
        PaymentRecord r{};
        // The first payment record follows the BLOCK_FIXED_SIZE bytes at the start of the file.
        // The record is zeroed beforehand, so a short file leaves the rest empty; a file shorter
        // than the offset makes copy throw.
        dir.read("U3_95_1").copy(reinterpret_cast<char*>(&r), sizeof r, BLOCK_FIXED_SIZE);
        return r.purpose[2];
    }
    test_support::ProgramDir dir;
    // The bytes of U3_95_1 as first written, used to restore the file between cases and to prove
    // that it was left alone.
    std::string saved;
};

TEST_F(SaveQuestion, EveryCommandThatChangesTheBlockCounts) {
    struct Case {
        const char* what;
        int subdivision;
        std::vector<std::string> keys;  // "type:TEXT" types the text
        bool changed;
    };
    // The pairs that do and undo something, such as switching the kind twice, expect no change:
    // what counts is the difference from the file, not that a command was used.
    const Case cases[] = {
        {"paging only", 1, {"PgDn", "PgDn", "PgDn", "PgUp", "Ctrl+Home", "Ctrl+End"}, false},
        {"a payment typed on the new slot", 1, {"Ctrl+End", "PgDn", "type:Vier"}, true},
        {"a change stored", 1, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "type:x", "PgDn"}, true},
        {"a change typed and taken back", 1, {"Tab", "type:x", "Backspace", "PgDn"}, false},
        {"delete", 1, {"Alt+B", "type:L", "Enter"}, true},
        {"sorting", 1, {"Alt+B", "type:S"}, true},
        {"sorting a sorted block", 2, {"Alt+B", "type:S"}, false},
        {"cash discount", 1, {"Alt+K", "Enter"}, true},
        {"cash discount cancelled", 1, {"Alt+K", "Esc"}, false},
        {"replace", 1, {"Alt+B", "type:R", "type:Rechnung", "Tab", "type:Beleg", "F10", "Enter", "Enter", "Enter"}, true},
        {"replace that finds nothing", 1, {"Alt+B", "type:R", "type:zzz", "F10"}, false},
        {"the kind switched", 1, {"Alt+B", "type:T"}, true},
        {"the kind switched back", 1, {"Alt+B", "type:T", "Alt+B", "type:T"}, false},
        {"saved after a change", 1, {"Alt+B", "type:L", "Enter", "Alt+D", "type:S"}, false},
    };
    for (const Case& c : cases) {
        Session s(form_test::on(10, 3, 1995));
        s.check([&] { open_stored_block(c.subdivision); });
        for (const std::string& k : c.keys) {
            // rfind with position 0 tests for the prefix alone; "type:Vier" types "Vier", while
            // "PgDn" is pressed as a key.
            if (k.rfind("type:", 0) == 0) s.type(k.substr(5));
            else s.key(k);
        }
        s.key(flow::SETTLE).check([&] { EXPECT_EQ(block_has_unsaved_changes(), c.changed) << c.what; });
        EXPECT_EQ(flow::run_all(s), 0) << c.what;
        // A case that saves alters the file on disk, so the original goes back before the next
        // case opens it.
        dir.write("U3_95_1", saved);
    }
}

TEST_F(SaveQuestion, WithoutChangesEveryWayOutGoesOnAsBefore) {
    struct Start {
        const char* what;
        std::function<void(Session&)> steps;
        bool empty;  // "Speichern unter" then does nothing at all
    };
    const Start starts[] = {
        {"a new block", [](Session&) {}, true},
        {"a stored block", [](Session& s) { s.check([] { open_stored_block(); }); }, false},
        {"a stored block paged through",
         [](Session& s) {
             s.check([] { open_stored_block(); });
             for (const char* k : {"PgDn", "PgDn", "PgDn", "PgUp", "Ctrl+Home", "Ctrl+End"}) s.key(k);
         },
         false},
    };
    for (const Start& start : starts)
        for (const Way& way : WAYS) {
            Session s(form_test::on(10, 3, 1995));
            start.steps(s);
            way.leave(s);
            // An empty new block has nothing to save under another name, so neither the question
            // nor the month step may appear.
            const bool does_nothing = start.empty && std::string(way.name) == "Speichern unter";
            s.check([&] {
                EXPECT_FALSE(screen_shows(QUESTION)) << start.what << ", " << way.name;
                EXPECT_EQ(screen_shows(way.next), !does_nothing) << start.what << ", " << way.name;
            });
            EXPECT_EQ(flow::run_all(s), 0);
            EXPECT_EQ(dir.read("U3_95_1"), saved);
        }
}

TEST_F(SaveQuestion, EachAnswerOnEveryWayOut) {
    for (const Way& way : WAYS)
        for (const flow::SaveAnswer answer : {flow::SAVE_YES, flow::SAVE_NO, flow::SAVE_CANCEL}) {
            const std::string what = std::string(way.name) + ", answer at x " + std::to_string(answer);
            // An earlier pass that answered yes has stored "Nachtrag"; without this the same text
            // would no longer be a change.
            dir.write("U3_95_1", saved);
            Session s(form_test::on(10, 3, 1995));
            change_first_payment(s);
            way.leave(s);
            s.check([&] { EXPECT_TRUE(screen_shows(QUESTION)) << what; });
            flow::answer_save_question(s, answer).key(flow::SETTLE);
            // The check below is skipped when the program ends before the script gets to it. The
            // flag records whether its expectations were tested at all.
            bool reached = false;
            s.check([&] {
                reached = true;
                EXPECT_FALSE(screen_shows(QUESTION)) << what;
                EXPECT_EQ(screen_shows(way.next), answer != flow::SAVE_CANCEL) << what;
                EXPECT_EQ(block_has_unsaved_changes(), answer != flow::SAVE_YES) << what;
                // Holds for "Ende" answered with no as well, because the quit question is still
                // waiting for its own confirmation.
                EXPECT_EQ(quit_requested, 0) << what;
            });
            // Confirms the quit question, which comes up on "Ende" after no. After yes the program
            // has already ended, and after cancel there is no question left to confirm.
            if (answer == flow::SAVE_NO && ends_the_program(way)) s.key("Enter");
            s.run(zep_main);
            // Saved at the question, "Ende" has nothing left to ask: the program ends at once.
            const bool ended = ends_the_program(way) && answer != flow::SAVE_CANCEL;
            // For example, "Ende by key" with no reaches the check, ends with quit_requested at 1
            // and leaves the stored purpose empty; with yes it never reaches the check, and the
            // file holds "Nachtrag".
            EXPECT_EQ(reached, !(ended && answer == flow::SAVE_YES)) << what;
            EXPECT_EQ(quit_requested, ended ? 1 : 0) << what;
            EXPECT_EQ(stored_purpose(), answer == flow::SAVE_YES ? "Nachtrag" : "") << what;
        }
}

TEST_F(SaveQuestion, AFailedSaveStaysInTheBlockAndNeinThenEnds) {
    Session s(form_test::on(10, 3, 1995));
    // Declared outside the script because it is created in a check in mid-run and has to last
    // until reset after the run, covering both attempts to leave.
    std::unique_ptr<test_support::ReadOnlyDirectory> read_only;
    change_first_payment(s);
    s.check([&] {
        read_only = std::make_unique<test_support::ReadOnlyDirectory>(dir.path());
    });
    s.key("Alt+E");
    flow::answer_save_question(s, flow::SAVE_YES).check([] {
        EXPECT_TRUE(screen_shows("Datei kann nicht erzeugt werden!"));
    });
    // Enter closes the error message; the program must then be back in the block with the change
    // still held.
    s.key("Enter").key(flow::SETTLE).check([] {
        EXPECT_FALSE(screen_shows(QUIT_QUESTION)) << "a failed save does not quit";
        EXPECT_EQ(quit_requested, 0);
        EXPECT_TRUE(block_has_unsaved_changes());
    });
    // The change is still unsaved, so the second attempt asks again. No leads on to the quit
    // question, and the Enter after it confirms that.
    s.key("Alt+E");
    flow::answer_save_question(s, flow::SAVE_NO).check([] { EXPECT_TRUE(screen_shows(QUIT_QUESTION)); });
    s.key("Enter");
    EXPECT_EQ(s.run(zep_main), 0);
    read_only.reset();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(dir.read("U3_95_1"), saved);
}

// Speichern unter writes the whole block under the new name: a new block has no file that the
// changes would be missing from, so nothing is asked.
TEST_F(SaveQuestion, SaveAsOfANewBlockAsksNothing) {
    Session s(form_test::on(10, 3, 1995));
    s.check([] {
        // The payment matters: on an empty block "Speichern unter" does nothing, and the month
        // step would not appear.
        flow::fill_slot(0, "Neu");
        flow::show_block(0, 0);
    });
    s.key("Alt+D").type("U").check([] {
        EXPECT_FALSE(screen_shows(QUESTION));
        EXPECT_TRUE(screen_shows(MONTH_STEP));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
