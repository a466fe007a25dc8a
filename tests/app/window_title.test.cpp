// The window's title for each action, in a table of runs of the program: the block, the mark of
// unsaved changes (the save question's notion), and once where a save, a transfer or a printout
// went, until the block next changes. The headless `title FILE` line writes what was set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "block/payment_block.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"

namespace {

using flow::SETTLE;
using headless::Session;

// The expected titles name März 95, so the run gets a fixed day instead of the machine's date.
headless::Options on_9_march_1995() {
    headless::Options o;
    o.today = platform::Date{9, 3, 1995};
    return o;
}

// A block of one credit and one debit with a complete originator, not saved yet.
void new_block() {
    // The credit leaves out fill_slot's third argument, the debit passes KIND_DEBIT. The first
    // argument of show_block matches the index of the last slot filled: 1 here, 0 in saved_credit.
    flow::fill_slot(0, "Anna Müller"_cp);
    flow::fill_slot(1, "Bert Weiß"_cp, KIND_DEBIT);
    flow::show_block(1, 0);
    flow::set_originator();
}
// The same as its file holds it.
void saved_block() {
    new_block();
    flow::as_saved();
}
// One credit, saved.
void saved_credit() {
    flow::fill_slot(0, "Anna Müller"_cp);
    flow::show_block(0, 0);
    flow::set_originator();
    flow::as_saved();
}

// A row's steps only queue input; nothing runs until run_all. Blocks are therefore built inside
// the run, by handing a builder such as new_block to check(), and the keys queued after it act on
// that block.
TEST(WindowTitle, SaysWhatEachActionDidUntilTheBlockNextChanges) {
    struct Case {
        const char* name;
        std::function<void(const test_support::ProgramDir&)> before;
        std::function<void(Session&)> steps;
        std::string title;
    } cases[] = {
        {"the start", {}, [](Session&) {}, "ZEP – März 95/1"},
        {"a payment typed", {}, [](Session& s) { s.type("Zander GmbH"); }, "ZEP – März 95/1 •"},
        {"Speichern", {}, [](Session& s) { s.check(new_block).key("Alt+D").type("S"); },
         "ZEP – März 95/1 gespeichert"},
        {"a change after the save", {},
         [](Session& s) { s.check(new_block).key("Alt+D").type("S").key(SETTLE).key("End").type("X"); },
         "ZEP – März 95/1 •"},
        {"Ausdrucken", {}, [](Session& s) { s.check(saved_block).key("Alt+R"); },
         "ZEP – März 95/1 Zahlungsliste in LPT1.PRN geschrieben"},
        {"paging after a printout", {},
         [](Session& s) { s.check(saved_block).key("Alt+R").key(SETTLE).key("PgDn").key("PgUp"); },
         "ZEP – März 95/1 Zahlungsliste in LPT1.PRN geschrieben"},
        {"Diskette", {}, [](Session& s) { s.check(saved_block).key("Alt+I").key(SETTLE).key("Enter"); },
         "ZEP – März 95/1 Diskettendatei A:\\dtaus1.txt geschrieben, Begleitzettel in LPT1.PRN geschrieben"},
        {"Diskette with SEPA files",
         [](const test_support::ProgramDir& d) {
             // Written in before, not in steps, so that the settings are in place when the session
             // is built. saved_credit holds no debit, and the title names a single SEPA file.
             d.write("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\n");
             d.write("Drucker.ini", "Ausgabe=Datei\n");
         },
         [](Session& s) { s.check(saved_credit).key("Alt+I").key(SETTLE).key("Enter"); },
         "ZEP – März 95/1 SEPA-Datei A:\\SEPA-Ueberweisungen-U3_95_1.xml geschrieben, SEPA-Begleitliste in "
         "LPT1.PRN geschrieben"},
        {"a print command",
         [](const test_support::ProgramDir&) { ::setenv("ZEP_PRINTER", "|cat > /dev/null", 1); },
         [](Session& s) { s.check(saved_block).key("Alt+R"); },
         "ZEP – März 95/1 Zahlungsliste an cat > /dev/null übergeben"},
        {"a printout given up",
         [](const test_support::ProgramDir&) { ::setenv("ZEP_PRINTER", "|exit 1", 1); },
         [](Session& s) { s.check(saved_block).key("Alt+R").key(SETTLE).key("Esc").key(SETTLE).key("Esc"); },
         "ZEP – März 95/1"},
        {"another block opened after a save", {},
         [](Session& s) {
             // The save puts "gespeichert" into the title; opening block 2 must take it out again,
             // so the expected title ends at 95/2.
             s.check(new_block).key("Alt+D").type("S").key(SETTLE).key("Alt+D").type("F");
             s.key("Enter").key("Down").key("Enter");
         },
         "ZEP – März 95/2"},
    };
    for (const Case& c : cases) {
        // A new directory for each row keeps one row's settings and output from the next.
        test_support::ProgramDir dir;
        std::filesystem::create_directory(dir.file("A"));
        // Calling an empty std::function throws, so rows with {} are skipped here. steps has no
        // such guard: a row without input still needs a lambda, as "the start" shows.
        if (c.before) c.before(dir);
        Session s(on_9_march_1995());
        c.steps(s);
        // Lets the last key take effect before the title is written out.
        s.key(SETTLE);
        ASSERT_TRUE(s.script_line("title " + dir.file("title.txt"))) << s.script_error();
        // The environment belongs to the whole process, so ZEP_PRINTER is cleared after the run;
        // otherwise later rows would inherit the print command.
        EXPECT_EQ(flow::run_all(s), 0) << c.name;
        ::unsetenv("ZEP_PRINTER");
        EXPECT_EQ(s.window_title(), c.title) << c.name;
        EXPECT_EQ(dir.read("title.txt"), c.title + "\n") << c.name;
    }
}

}  // namespace
