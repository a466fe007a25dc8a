// Damaged files never cost data: a file that was there but not accepted is kept aside before a
// save replaces it, a block with an amount without a comma is not opened and does not stop the
// start, impossible settings fall back to their defaults, and the temporary files of cut-off
// saves go at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "platform/graphics/graphics.h"
#include "settings/printer_settings.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/master_data/master_data_fixture.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

headless::Options on_9_march_1995() {
    headless::Options o;
    o.today = platform::Date{9, 3, 1995};
    return o;
}

// One changed byte in the version text of the header.
std::string damaged(std::string bytes) {
    bytes.at(4) ^= 0x20;
    return bytes;
}

// The 16-bit count at offset set to an impossible value.
std::string with_count(std::string bytes, std::size_t offset, std::int16_t count) {
    std::memcpy(&bytes.at(offset), &count, sizeof count);
    return bytes;
}

std::string settings_bytes(Settings s) { return flow::settings_file(s); }

std::string mandates_text(const std::string& lines) { return std::string(MANDATE_HEADER) + "\n" + lines; }

// The first credit of the end-to-end session (the bank's name comes from the list, the account's
// check digits do not fit and are taken all the same): its payee is offered for the master data.
void type_payment(Session& s) {
    s.type("Zander GmbH").key("Tab").type("80331 München").key("Tab").type("4711").key("Tab");
    s.type("60050101").key("Tab").key("Tab").type("250,00").key("PgDn").key("Enter");
}

// Every file the program loads and saves: a damaged one is kept aside by the save, once, and
// the next damaged one beside it under the next name.
TEST(DamagedFiles, ASaveKeepsTheFileItDidNotAcceptAside) {
    using master_fixture::table_file;
    struct Case {
        const char* file;
        std::string stored;
        void (*load)();
        bool (*save)();
    } cases[] = {
        {"Empfang.DTB", damaged(table_file(std::vector<PayeeRecord>{master_fixture::payee("Adler")})),
         load_payees, save_payees},
        {"Auftrag.DTB", damaged(table_file(std::vector<OriginatorRecord>{master_fixture::originator("Becker")})),
         load_originators, save_originators},
        {"OAuftrag.DTB",
         damaged(master_fixture::HEADER + master_fixture::record_bytes(master_fixture::originator("Cäsar"))),
         load_default_originator, save_default_originator},
        {"ZEP.ini", damaged(settings_bytes(Settings{})), load_settings, save_settings},
        {"U3_95_1", damaged(form_test::block_file({form_test::payment("Dora", "10,00")})),
         [] {
             read_block_file();
             payment_block.save_index = payment_block.last_index;
         },
         [] { return save_block(); }},
        // A count the program never writes would start the table short or empty.
        {"Empfang.DTB",
         with_count(table_file(std::vector<PayeeRecord>{master_fixture::payee("Adler"), master_fixture::payee("Bär")}),
                    9, -7),
         load_payees, save_payees},
        {"Auftrag.DTB", with_count(table_file(std::vector<OriginatorRecord>{master_fixture::originator("Becker")}), 9, 10),
         load_originators, save_originators},
        {"U3_95_1", with_count(form_test::block_file({form_test::payment("Dora", "10,00")}), 141, -3),
         [] {
             read_block_file();
             payment_block.save_index = payment_block.last_index;
         },
         [] { return save_block(); }},
        // A block whose header is ours but whose amount has no comma is not accepted either.
        {"U3_95_1", form_test::block_file({form_test::payment("Emil", "1000")}), [] {},
         [] { return save_block(); }},
        // Text files whose lines the loader left out: the save would drop what the user wrote.
        {"SEPA-Mandate.csv", mandates_text("123;37040044;;;M0;01.01.2020;RCUR\n123;3704004;;;;;\n"), load_mandates,
         save_mandates},
        {"SEPA.ini", "Ausgabe=SEPA\nVorlauf=45\n", load_sepa_settings, save_sepa_settings},
        {"Drucker.ini", "Ausgabe=Drucker\nDrucker=B\xc3\xbcro\nPDF-Ordner=\n", load_printer_settings,
         save_printer_settings},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir(test_support::EMPTY);
        std::strcpy(payment_block.block_file_name, "U3_95_1");
        payment_block.save_index = -1;
        const std::string& first = c.stored;
        dir.write(c.file, first);
        const std::string kept = std::string(c.file) + ".defekt";
        int shown = 0;
        Session s;
        s.check([&] { shown += screen_shows("Beschädigte Datei aufbewahrt als " + kept + "!"); }).key("Enter");
        s.check([&] { shown += screen_shows("Beschädigte Datei"); }).key("Enter");
        s.check([&] { shown += screen_shows("Beschädigte Datei aufbewahrt als " + kept + "2!"); }).key("Enter");
        bool saved[3] = {};
        test_support::settle(s).run([&] {
            gfx::init_graph();
            c.load();
            saved[0] = c.save();
            c.load();
            saved[1] = c.save();  // the file is its own now: nothing to keep
            dir.write(c.file, first);
            c.load();
            saved[2] = c.save();
            return 0;
        });
        EXPECT_EQ(shown, 2) << c.file;
        EXPECT_TRUE(saved[0] && saved[1] && saved[2]) << c.file;
        EXPECT_EQ(dir.read(kept), first) << c.file;
        EXPECT_EQ(dir.read(kept + "2"), first) << c.file;
        EXPECT_TRUE(dir.exists(c.file)) << c.file;
    }
}

// A mandate file without its header line: every line is taken, so the save keeps nothing aside.
TEST(DamagedFiles, AMandateFileWithoutItsHeaderIsNotKeptAside) {
    test_support::ProgramDir dir(test_support::EMPTY);
    dir.write("SEPA-Mandate.csv", "123;37040044;;;M0;01.01.2020;RCUR\n");
    int shown = 0;
    Session s;
    s.check([&] { shown += screen_shows("Beschädigte Datei"); });
    bool saved = false;
    test_support::settle(s).run([&] {
        gfx::init_graph();
        load_mandates();
        saved = save_mandates();
        return 0;
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(dir.exists("SEPA-Mandate.csv.defekt"));
    EXPECT_EQ(dir.read("SEPA-Mandate.csv"), mandates_text("123;37040044;;;M0;01.01.2020;RCUR;\n"));
}

// The whole program: a payee table with a damaged header loads as empty, and the save at the end
// of the session keeps the user's records on disk.
TEST(DamagedFiles, AfterASessionThatSavesThePayeesAreStillOnDisk) {
    test_support::ProgramDir dir;
    std::filesystem::create_directory(dir.file("A"));
    const std::string payees = damaged(master_fixture::table_file(
        std::vector<PayeeRecord>{master_fixture::payee("Adler"), master_fixture::payee("Becker")}));
    dir.write("Empfang.DTB", payees);
    Session s(on_9_march_1995());
    s.check([] { EXPECT_EQ(payee_last, -1) << "the table starts empty, without a word"; });
    type_payment(s);
    s.key("Enter");                      // take the payee into the master data
    s.key("Alt+D").type("S");            // "Speichern": a new block, nothing to keep
    s.key("Alt+E").key("Enter");         // quit: the payees are written back
    int shown = 0;
    s.check([&] { shown += screen_shows("Beschädigte Datei aufbewahrt als Empfang.DTB.defekt!"); });
    s.key("Enter");
    EXPECT_EQ(s.run(zep_main), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dir.read("Empfang.DTB.defekt"), payees);
    EXPECT_EQ(master_fixture::table_of<PayeeRecord>(dir.read("Empfang.DTB")).size(), 1u);
    EXPECT_TRUE(dir.exists("U3_95_1"));
}

// All nine subdivisions in use and the ninth damaged: the start goes on with an empty block under
// its name and says why; saving it keeps the damaged file aside.
TEST(DamagedFiles, ADamagedNinthSubdivisionDoesNotStopTheStart) {
    test_support::ProgramDir dir;
    for (int n = 1; n <= 8; ++n) dir.write("U3_95_" + std::to_string(n), "");
    const std::string ninth = form_test::block_file({form_test::payment("Adler", "10,00"),
                                                     form_test::payment("Becker", "2550")});
    dir.write("U3_95_9", ninth);
    Session s(on_9_march_1995());
    int shown = 0;
    s.check([&] { shown += screen_shows("U3_95_9 ist beschädigt: ein leerer Block wird gezeigt!"); });
    s.key("Enter").key(flow::SETTLE).check([] {
        EXPECT_STREQ(payment_block.block_file_name, "U3_95_9");
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_EQ(payment_block.total, 0.0);
    });
    type_payment(s);
    s.key("Esc");  // the payee stays out of the master data
    s.key("Alt+D").type("S");
    s.check([&] { shown += screen_shows("Beschädigte Datei aufbewahrt als U3_95_9.defekt!"); });
    s.key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dir.read("U3_95_9.defekt"), ninth);
    EXPECT_EQ(block_file_state("U3_95_9"), BLOCK_FILE_ACCEPTED);
}

// A value no dialog can give falls back to its default, the others stay; one note says so.
TEST(DamagedFiles, ImpossibleSettingsFallBackToTheirDefaults) {
    using dos::Drive;
    struct Case {
        Settings stored;
        std::int16_t stored_drive;  // the file's number for the drive
        Settings loaded;
        bool note;
    } cases[] = {
        {{1, Drive::B, 1, 1, 45.0, 1}, 2, {1, Drive::B, 1, 1, 45.0, 1}, false},
        {{1, Drive::B, 1, 1, 45.0, 300}, 7, {1, Drive::A, 1, 1, 45.0, 0}, true},
        {{-1, Drive::B, 2, -3, -5.0, 1}, 2, {0, Drive::B, 0, 0, 30.0, 1}, true},
        {{0, Drive::A, 0, 0, 1e300, 0}, 1, {0, Drive::A, 0, 0, 30.0, 0}, true},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        SettingsFile file = settings_file_of(c.stored);
        file.drive = c.stored_drive;
        dir.write("ZEP.ini", std::string(reinterpret_cast<const char*>(&file), sizeof file));
        settings = Settings{};
        Session s(on_9_march_1995());
        int notes = 0;
        s.check([&] { notes += screen_shows("Ungültige Werte in ZEP.ini durch Standardwerte ersetzt!"); });
        if (c.note) s.key("Enter");
        s.key(flow::SETTLE).check([&] { notes += screen_shows("Ungültige Werte"); });
        EXPECT_EQ(flow::run_all(s), 0);
        EXPECT_EQ(notes, c.note ? 1 : 0) << c.stored.duplicate;
        EXPECT_EQ(settings_bytes(settings), settings_bytes(c.loaded)) << c.stored.duplicate;
    }
}

// Only the program's own temporary files go: a dot, one of its file names, a dot and six letters
// or digits. The user's files stay, and so do the backups, rescue files and damaged files kept
// aside (RETTUNG.TXT is the rescue note's, which the start shows and takes).
TEST(DamagedFiles, StartUpRemovesTheTemporaryFilesOfCutOffSaves) {
    test_support::ProgramDir dir;
    const std::vector<std::string> ours = {
        ".U3_95_1.a1B2c3",      ".u12_94_9.ZZZZZZ",        ".Empfang.DTB.000000",  ".Auftrag.DTB.abcdef",
        ".OAuftrag.DTB.x1y2z3", ".ZEP.ini.Q9q9Q9",         ".U3_95_1.BAK.a1B2c3",  ".U3_95_1.RE2.a1B2c3",
        ".RETTUNG.TXT.zZ0zZ0",  ".SEPA.ini.a1B2c3",        ".SEPA-Mandate.csv.Zz09aa", ".BTree.BLZ.a1B2c3",
        ".Banken.BLZ.a1B2c3",   ".Drucker.ini.a1B2c3",     ".U3_95_1.FAE.a1B2c3",  ".u3_95_1.fae.bak.Zz09aa"};
    const std::vector<std::string> others = {
        ".bashrc.backup", ".U3_95_1.abc", ".U3_95_1.abcdefg", "U3_95_1.a1B2c3", ".Notiz.txt.a1B2c3",
        "U3_95_1", "U3_95_1.BAK", "U3_95_1.RET", "U3_95_1.RE2", "U3_95_1.defekt", "U3_95_1.FAE", "U3_95_1.FAE.BAK",
        "Empfang.DTB.defekt", "Empfang.DTB.defekt2", "SEPA.ini", "SEPA-Mandate.csv", "SEPA-Mandate.csv.defekt",
        ".SEPA-Mandate.csv.a1B2c"};
    for (const std::string& n : ours) dir.write(n, "half");
    for (const std::string& n : others) dir.write(n, "keep");
    Session s(on_9_march_1995());
    EXPECT_EQ(flow::run_all(s), 0);
    for (const std::string& n : ours) EXPECT_FALSE(dir.exists(n)) << n;
    for (const std::string& n : others) EXPECT_TRUE(dir.exists(n)) << n;
}

}  // namespace
