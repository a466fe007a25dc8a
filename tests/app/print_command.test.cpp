// "Ausdrucken" after a transfer, in the running program: the offer to print the transfer's slips
// (or its SEPA list) again, made from the files on the drive, so that what comes out is what the
// transfer printed, whatever became of the block since; files gone or changed are said so.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;
using test_support::set;

// SEPA_MOVED: on a Friday, whose next day the date rule moves to Monday. SEPA_ANNOUNCED: the
// debit falls due on the date the block's pre-notifications named.
enum Kind { DTAUS, DTAUS_EURO, SEPA, SEPA_MOVED, SEPA_ANNOUNCED };
const char* kind_name(Kind k) {
    static const char* const NAMES[] = {"DTAUS", "DTAUS_EURO", "SEPA", "SEPA_MOVED", "SEPA_ANNOUNCED"};
    return NAMES[k];
}
bool sepa(Kind k) { return k == SEPA || k == SEPA_MOVED || k == SEPA_ANNOUNCED; }
void PrintTo(Kind k, std::ostream* os) { *os << kind_name(k); }

headless::Options on_9_march_1995(int day = 9) {
    headless::Options o;
    o.today = platform::Date{std::int16_t(day), 3, 1995};
    return o;
}

// A program directory with its drive A:; the slips with their duplicates, and for SEPA the
// settings and the payer's mandate.
void set_up(const test_support::ProgramDir& dir, Kind kind) {
    std::filesystem::create_directory(dir.file("A"));
    Settings with_duplicate;
    with_duplicate.duplicate = 1;
    dir.write("ZEP.ini", flow::settings_file(with_duplicate));
    if (kind == DTAUS_EURO) dir.write("SEPA.ini", "Waehrung=EUR\n");
    if (sepa(kind)) {
        dir.write("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\n");
        dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n12344;37050198;;;MITGLIED-7;01.02.1995;FRST\n");
    }
    if (kind == SEPA_ANNOUNCED) dir.write("U3_95_1.FAE", "Faelligkeit=20.03.1995\n");
}

// A credit and a debit on the form, a complete originator, then "Diskette" with its prompt
// confirmed.
Session& transfer(Session& s) {
    s.check([] {
        flow::fill_slot(0, "Anna Müller"_cp, KIND_CREDIT, "19,56", "Rechnung 1");
        flow::fill_slot(1, "Bert Weiß"_cp, KIND_DEBIT, "10,00", "Beitrag");
        flow::show_block(1, 0);
        flow::set_originator();
    });
    return s.key("Alt+I").key(SETTLE).key("Enter").key(SETTLE);
}

// The payments and everything the files do not hold, changed in memory.
void change_the_block() {
    set(payment_block.slots[0].amount, "99,99");
    set(payment_block.slots[0].name, "Zander");
    flow::fill_slot(2, "Carla", KIND_CREDIT, "5,00");
    flow::show_block(2, 0);
    set(payment_block.originator.street, "Neue Str. 9");
    set(payment_block.originator.bank_name, "Andere Bank");
    set(payment_block.originator.name, "Anders AG");
}

class PrintAgainAfter : public ::testing::TestWithParam<Kind> {};

// "Ja": the slips (the SEPA list) once more, byte for byte as the transfer printed them, though
// the block has changed since; the window's title says where they went.
TEST_P(PrintAgainAfter, TheTransferPrintsTheSameFromItsFiles) {
    test_support::ProgramDir dir;
    set_up(dir, GetParam());
    Session s(on_9_march_1995(GetParam() == SEPA_MOVED ? 10 : 9));
    std::string printed;
    transfer(s).check([&] {
        printed = dir.read("LPT1.PRN");
        change_the_block();
    });
    s.key("Alt+R").key(SETTLE).check([] {
        EXPECT_TRUE(screen_shows(sepa(GetParam())
                                     ? "SEPA-Begleitliste der Dateien auf A: noch einmal drucken?"
                                     : "Begleitzettel der Diskettendatei A:\\dtaus1.txt noch einmal drucken?"));
        EXPECT_TRUE(screen_shows("Nein druckt die Zahlungsliste des Blocks."));
    });
    s.key("Enter").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    ASSERT_NE(printed.find(sepa(GetParam()) ? "SEPA-Begleitliste" : "Disketten-Begleitzettel"), std::string::npos);
    EXPECT_EQ(printed.find("(verschoben)") != std::string::npos, GetParam() == SEPA_MOVED) << "the moved date";
    EXPECT_EQ(printed.find("angek\x81ndigt") != std::string::npos, GetParam() == SEPA_ANNOUNCED) << "the named date";
    EXPECT_EQ(printed.find("C EUR:") != std::string::npos, GetParam() == DTAUS_EURO) << "the slips' currency";
    EXPECT_EQ(dir.read("LPT1.PRN"), printed + printed);
    EXPECT_EQ(s.window_title(), sepa(GetParam()) ? "ZEP – März 95/1 • SEPA-Begleitliste in LPT1.PRN geschrieben"
                                                   : "ZEP – März 95/1 • Begleitzettel in LPT1.PRN geschrieben");
}

INSTANTIATE_TEST_SUITE_P(Transfers, PrintAgainAfter, ::testing::Values(DTAUS, DTAUS_EURO, SEPA, SEPA_MOVED, SEPA_ANNOUNCED),
                         [](const ::testing::TestParamInfo<Kind>& k) { return kind_name(k.param); });

// A file of the transfer removed from the drive or changed there: said so, nothing printed.
TEST(PrintAgain, FilesGoneOrChangedAreSaidSo) {
    struct Case {
        Kind kind;
        const char* file;  // on A/
        bool remove;       // else a blank is added
        const char* said;
    } cases[] = {
        {DTAUS, "dtaus1.txt", true, "A:\\dtaus1.txt ist nicht mehr auf der Diskette!"},
        {DTAUS, "dtaus1.txt", false, "A:\\dtaus1.txt wurde seit der Übergabe geändert!"},
        {SEPA, "SEPA-Lastschriften-U3_95_1.xml", true,
         "A:\\SEPA-Lastschriften-U3_95_1.xml ist nicht mehr auf der Diskette!"},
        {SEPA, "SEPA-Ueberweisungen-U3_95_1.xml", false,
         "A:\\SEPA-Ueberweisungen-U3_95_1.xml wurde seit der Übergabe geändert!"},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        set_up(dir, c.kind);
        Session s(on_9_march_1995());
        std::string printed;
        transfer(s).check([&] {
            printed = dir.read("LPT1.PRN");
            const std::string file = dir.file(std::string("A/") + c.file);
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            if (c.remove) std::filesystem::remove(file);
            else dir.write(std::string("A/") + c.file, dir.read(std::string("A/") + c.file) + " ");
        });
        s.key("Alt+R").key(SETTLE).type("J").key(SETTLE).check([&] { EXPECT_TRUE(screen_shows(c.said)) << c.said; });
        s.key("Enter").key(SETTLE).check([&] { EXPECT_FALSE(screen_shows(c.said)) << c.said; });
        EXPECT_EQ(flow::run_all(s), 0) << c.said;
        EXPECT_EQ(dir.read("LPT1.PRN"), printed) << c.said << ": nothing printed";
    }
}

// Every answer by a key: Enter and J the slips again, N the lists of the block, Esc nothing; and
// a block opened after the transfer is offered nothing, its lists print at once.
TEST(PrintAgain, EveryChoiceByKeyboard) {
    struct Case {
        const char* name;
        const char* steps;  // after Alt+R: a key or a letter, or "" for none
        bool open_another;
        const char* printed;  // what the new printout holds, "" for nothing
    } cases[] = {
        {"Enter", "Enter", false, "Disketten-Begleitzettel"},
        {"J", "J", false, "Disketten-Begleitzettel"},
        {"N", "N", false, "Gutschriften  DTA-Referenz-Nr"},
        {"Esc", "Esc", false, ""},
        {"another block", "", true, "Gutschriften  DTA-Referenz-Nr"},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        set_up(dir, DTAUS);
        Session s(on_9_march_1995());
        std::string printed;
        transfer(s);
        if (c.open_another) {
            // Saved, then "Öffnen" of the next subdivision, which gets the same payments.
            s.key("Alt+D").type("S").key(SETTLE).key("Alt+D").type("F").key("Enter").key("Down").key("Enter");
            s.key(SETTLE).check([] {
                flow::fill_slot(0, "Dora", KIND_CREDIT);
                flow::show_block(0, 0);
                flow::set_originator();
            });
        }
        s.check([&] { printed = dir.read("LPT1.PRN"); }).key("Alt+R").key(SETTLE).check([&] {
            EXPECT_EQ(screen_shows("noch einmal drucken?"), !c.open_another) << c.name;
        });
        if (std::strlen(c.steps) == 1) s.type(c.steps).key(SETTLE);  // a letter is typed
        else if (*c.steps) s.key(c.steps).key(SETTLE);
        EXPECT_EQ(flow::run_all(s), 0) << c.name;
        const std::string added = cp437::to_utf8(dir.read("LPT1.PRN").substr(printed.size()));
        if (*c.printed) {
            EXPECT_NE(added.find(c.printed), std::string::npos) << c.name << ":\n" << added;
        } else {
            EXPECT_EQ(added, "") << c.name;
        }
    }
}

}  // namespace
