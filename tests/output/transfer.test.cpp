// "Diskette": the originator check and the diskette prompt, in the running program.
#include "app/command_table_test_seam.h"
#include "output/transfer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/command_table.h"
#include "block/payment_block.h"
#include "platform/platform_test_seam.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

class Transfer : public ::testing::Test {
protected:
    Transfer() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        ::unsetenv("ZEP_PRINTER");
        std::filesystem::create_directory(dir.file("A"));
    }
    // One credit on the form, the given originator; then Alt+I.
    void set_up(Session& s, std::function<void()> originator) {
        s.check([originator] {
             flow::fill_slot(0, "Anna Meier");
             flow::show_block(0, 0);
             originator();
         })
            .key("Alt+I")
            .key(SETTLE);  // the button's pressed look has passed; boxes ignore the key
    }

    test_support::ProgramDir dir;
};

struct MissingField {
    const char* name;
    void (*clear)();
};
void PrintTo(const MissingField& m, std::ostream* os) { *os << m.name; }

// One program run per case: the program's resources are loaded once per run.
class IncompleteOriginator : public Transfer, public ::testing::WithParamInterface<MissingField> {};

TEST_P(IncompleteOriginator, IsRefused) {
    Session s;
    set_up(s, [] {
        flow::set_originator();
        GetParam().clear();
    });
    s.check([] {
         EXPECT_TRUE(screen_shows("Auftraggeberangaben sind unvollständig!"));
         EXPECT_FALSE(screen_shows("Diskette für Kreditinstitut einlegen!"));
     })
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_FALSE(dir.exists("A/dtaus1.txt"));
    EXPECT_EQ(dir.read("LPT1.PRN"), "") << "nothing printed";
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, IncompleteOriginator,
    ::testing::Values(MissingField{"Name", [] { payment_block.originator.name[0] = 0; }},
                      MissingField{"Street", [] { payment_block.originator.street[0] = 0; }},
                      MissingField{"Place", [] { payment_block.originator.place[0] = 0; }},
                      MissingField{"BankCode", [] { payment_block.originator.bank_code[0] = 0; }},
                      MissingField{"AccountNumber", [] { payment_block.originator.account_number[0] = 0; }}),
    [](const ::testing::TestParamInfo<MissingField>& param) { return std::string(param.param.name); });

TEST_F(Transfer, EmptyBankNameIsAcceptedAndTheSlipCentresTheHeading) {
    Session s;
    set_up(s, [] { flow::set_originator(""); });
    s.check([] { EXPECT_TRUE(screen_shows("Diskette für Kreditinstitut einlegen!")); })
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("A/dtaus1.txt").size(), 128u + 384u + 128u);
    // Slip margin 11 at 10 cpi, then (60 - 11) / 2 blanks before the eleven characters.
    const std::string line = std::string(11 + 24, ' ') + "Auftrag an \n\r";
    EXPECT_NE(dir.read("LPT1.PRN").find(line), std::string::npos);
}

// A block whose sums do not fit the E record (100 payments of 999.999.999,99 DM and one of 10,00
// are 14 digits of pfennigs; only a block made elsewhere holds them, the form's total stops
// below) is refused with one message before the diskette is asked for.
TEST_F(Transfer, SumsTooLargeForTheFileAreRefusedBeforeTheDiskette) {
    dir.write("A/dtaus1.txt", "the last good file");
    Session s;
    s.check([] {
         flow::fill_slot(0, "Anna Meier");
         for (int i = 1; i <= 100; ++i) flow::fill_slot(i, "Anna Meier", KIND_CREDIT, "999999999,99");
         reset_slot(101);  // an empty form after the last payment
         flow::show_block(101, 101);
         flow::set_originator();
     })
        .key("Alt+I")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows("Summen zu groß für DTAUS: keine Diskettendatei geschrieben!"));
            EXPECT_FALSE(screen_shows("Diskette für Kreditinstitut einlegen!"));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] { EXPECT_FALSE(screen_shows("Summen zu groß")) << "one message"; });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("A/dtaus1.txt"), "the last good file");
    EXPECT_EQ(dir.read("LPT1.PRN"), "");
}

TEST_F(Transfer, CancellingTheDiskettePromptTouchesNothing) {
    // No drive A: at all: touching it would bring up the critical-error question.
    std::filesystem::remove(dir.file("A"));
    Session s;
    PaymentBlock before{};
    set_up(s, [] { flow::set_originator(); });
    s.check([&] {
         EXPECT_TRUE(screen_shows("Diskette für Kreditinstitut einlegen!"));
         before = payment_block;
     })
        .key("Esc")
        .key(SETTLE)
        .check([&] {
            EXPECT_EQ(last_command.menu, 1);
            EXPECT_EQ(last_command.item, 4);
            EXPECT_FALSE(screen_shows("Diskette für Kreditinstitut einlegen!"));
            EXPECT_EQ(std::memcmp(before.slots, payment_block.slots, sizeof before.slots), 0);
            EXPECT_EQ(before.last_index, payment_block.last_index);
            EXPECT_EQ(before.total, payment_block.total);
        });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("LPT1.PRN"), "") << "nothing printed";
    EXPECT_FALSE(dir.exists("A"));
}

// A medium that does not keep what was written: the stand-in alters the file right after it is
// put in place, before the read-back. The error is shown, no file stays, no slip is printed.
struct Alteration {
    const char* name;
    std::size_t offset;  // in the file
    char byte;
    const char* message;
};
void PrintTo(const Alteration& a, std::ostream* os) { *os << a.name; }

const Alteration* alteration = nullptr;
void alter_written_file(const char* host_path) {
    if (std::FILE* f = std::fopen(host_path, "r+b")) {
        std::fseek(f, long(alteration->offset), SEEK_SET);
        std::fputc(alteration->byte, f);
        std::fclose(f);
    }
}

class AlteredBeforeReadBack : public Transfer, public ::testing::WithParamInterface<Alteration> {};

TEST_P(AlteredBeforeReadBack, ShowsTheErrorAndLeavesNoFile) {
    alteration = &GetParam();
    dos::set_after_commit(alter_written_file);
    Session s;
    set_up(s, [] { flow::set_originator(); });
    s.key("Enter")  // the diskette prompt
        .key(SETTLE)
        .check([] { EXPECT_TRUE(screen_shows(GetParam().message)) << GetParam().message; })
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    dos::set_after_commit(nullptr);
    EXPECT_FALSE(dir.exists("A/dtaus1.txt"));
    EXPECT_EQ(dir.read("LPT1.PRN"), "") << "no slip";
}

// The credit of 10,00 to account 12345: its C record is the file's second.
INSTANTIATE_TEST_SUITE_P(
    Transfer, AlteredBeforeReadBack,
    ::testing::Values(
        Alteration{"AnotherAmount", 128 + 58, '9', "Diskettendatei fehlerhaft (Zahlung 1, Betrag) und gelöscht!"},
        Alteration{"AnotherAccount", 128 + 30, '6', "Diskettendatei fehlerhaft (Zahlung 1, Kontonummer) und gelöscht!"},
        Alteration{"LetterInTheAmount", 128 + 58, 'O', "Diskettendatei fehlerhaft (Satz 2, Byte 178) und gelöscht!"},
        Alteration{"AnotherSum", 128 + 384 + 29, '1', "Diskettendatei fehlerhaft (Satz 3, Byte 529) und gelöscht!"},
        Alteration{"AnotherPlace", 128 + 189, 'X', "Diskettendatei fehlerhaft (Zahlung 1, Ort) und gelöscht!"},
        Alteration{"AnotherOriginatorName", 128 + 128, 'X',
                   "Diskettendatei fehlerhaft (Zahlung 1, Auftraggeber) und gelöscht!"},
        Alteration{"AnotherOriginatorPlace", 128 + 287, 'X',
                   "Diskettendatei fehlerhaft (Zahlung 1, Auftraggeber) und gelöscht!"},
        // A character a bank refuses is named before the payment it is in.
        Alteration{"SmallLetterInTheName", 128 + 94, 'n', "Diskettendatei fehlerhaft (Zeichensatz, Byte 222) und gelöscht!"},
        Alteration{"AtSignInThePurpose", 128 + 160, '@', "Diskettendatei fehlerhaft (Zeichensatz, Byte 288) und gelöscht!"},
        Alteration{"AccentInTheOriginator", 24, char(0x82) /* é */,
                   "Diskettendatei fehlerhaft (Zeichensatz, Byte 24) und gelöscht!"}),
    [](const ::testing::TestParamInfo<Alteration>& param) { return std::string(param.param.name); });

}  // namespace
