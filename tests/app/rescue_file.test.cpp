// The fatal box after the block was changed: the block goes to a rescue file beside the archive,
// never over a block file; the box names it, and so does the next start, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/rescue_file.h"
#include "frontends/headless/session.h"
#include "platform/dos/dos.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

// The file save_block would write for slots 0 ... save_index of the block as it is now.
std::string block_file_of_memory() {
    const PaymentBlock& b = payment_block;
    BlockFileHead head{file_header(BLOCK_VERSION_51), b.originator, b.save_index, {}};
    std::memcpy(head.date_text, b.date_text, sizeof head.date_text);
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    for (int i = 0; i <= b.save_index; ++i) bytes.append(reinterpret_cast<const char*>(&b.slots[i]), RECORD_SIZE);
    return bytes;
}

struct Rescue : ::testing::Test {
    Rescue() {
        dir.write("U3_95_1", form_test::block_file({form_test::payment("Eins", "10,00")}));
        stored = dir.read("U3_95_1");
    }
    // A session after one that ran out of memory gets the memory back.
    static Session& start(Session& s) {
        dos::set_largest_free_paragraphs(dos::DEFAULT_FREE_PARAGRAPHS);
        return s;
    }
    static headless::Options without_ems() {
        headless::Options o = form_test::on(10, 3, 1995);
        o.ems = false;  // the boxes' stores come from DOS memory
        return o;
    }
    // A payment typed into the form; paged on, its payee not taken into the master data.
    static void type_payment(Session& s, const char* name, const char* amount, bool page_on) {
        s.type(name).key("Tab").type("Bonn").key("Tab").type("4711").key("Tab").type("10000000");
        s.key("Tab").type("Postbank").key("Tab").type(amount);
        if (page_on) s.key("PgDn").key("Esc").key(flow::SETTLE);
    }
    // No memory is left for the next box: Alt+E's question ends in the fatal box, whose lines
    // and the rescue file as it stands then are taken.
    static void run_out_of_memory(Session& s, std::string& box, std::string& expected) {
        s.check([] { dos::set_largest_free_paragraphs(0); }).key("Alt+E").check([&] {
            for (const std::string& row : s.text_grid()) box += row + "\n";
            expected = block_file_of_memory();
        });
        s.key("Enter");
    }
    test_support::ProgramDir dir;
    std::string stored;
};

TEST_F(Rescue, TheTypedPaymentsGoToTheRescueFileAndTheBoxNamesIt) {
    Session s(without_ems());
    start(s);
    type_payment(s, "Anna", "12,50", true);
    type_payment(s, "Bert", "3", true);
    type_payment(s, "Carl", "7.5", false);  // on the form only
    std::string box, expected;
    run_out_of_memory(s, box, expected);
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_NE(box.find("Speicherkapazität ist erschöpft!"), std::string::npos) << box;
    EXPECT_NE(box.find("Block gesichert in"), std::string::npos) << box;
    EXPECT_NE(box.find("U3_95_2.RET"), std::string::npos) << box;
    EXPECT_NE(box.find("ZEP.EXE wird beendet!"), std::string::npos) << box;

    const std::string rescued = dir.read("U3_95_2.RET");
    EXPECT_EQ(rescued, expected) << "the block format, byte for byte";
    ASSERT_EQ(rescued.size(), BLOCK_FIXED_SIZE + 3 * sizeof(PaymentRecord));
    const char* names[] = {"Anna", "Bert", "Carl"};
    const char* amounts[] = {"12,50", "3,00", "7,50"};
    for (int i = 0; i < 3; ++i) {
        PaymentRecord r{};
        rescued.copy(reinterpret_cast<char*>(&r), sizeof r, BLOCK_FIXED_SIZE + std::size_t(i) * sizeof r);
        EXPECT_STREQ(r.name, names[i]);
        EXPECT_STREQ(r.amount, amounts[i]);
        EXPECT_STREQ(r.account_number, "4711");
    }
    EXPECT_FALSE(dir.exists("U3_95_2")) << "the block's own file is never written";
    EXPECT_EQ(dir.read("U3_95_1"), stored);
}

TEST_F(Rescue, AStoredBlockKeepsItsFileAndASecondRescueTakesTheNextName) {
    for (const char* name : {"U3_95_1.RET", "U3_95_1.RE2"}) {
        Session s(without_ems());
        start(s).check([] {
            set_block_names(BlockId{3, 95, 1});
            load_block();
            payment_block.current_index = 0;
            page_form(0);
        });
        for (int field = 0; field < FIELD_PURPOSE3; ++field) s.key("Tab");
        s.type("Nachtrag");
        std::string box, expected;
        run_out_of_memory(s, box, expected);
        EXPECT_EQ(s.run(zep_main), 255);
        EXPECT_NE(box.find(name), std::string::npos) << box;
        EXPECT_EQ(dir.read(name), expected);
        EXPECT_EQ(dir.read("U3_95_1"), stored) << "the block's file is untouched";
        EXPECT_EQ(dir.read(RESCUE_NOTE), std::string(name) + "\r\n") << "for the next start";
        std::filesystem::remove(dir.file(RESCUE_NOTE));
    }
}

TEST_F(Rescue, WithoutChangesTheBoxIsAsBeforeAndNothingIsWritten) {
    for (bool name_typed : {false, true}) {
        Session s(without_ems());
        // A name on the form without an amount is no payment: nothing to keep either.
        if (name_typed) start(s).type("Anna");
        std::string box, expected;
        run_out_of_memory(start(s), box, expected);
        EXPECT_EQ(s.run(zep_main), 255);
        EXPECT_EQ(box.find("gesichert"), std::string::npos) << box;
        EXPECT_FALSE(dir.exists("U3_95_2.RET")) << name_typed;
        EXPECT_FALSE(dir.exists(RESCUE_NOTE)) << name_typed;
    }
}

// "Beenden" in the disk-error question with two payments not saved: they go to the rescue file,
// the question's row names it until a key, the text screen repeats it, the next start names it.
TEST_F(Rescue, BeendenInTheDiskErrorQuestionKeepsThePayments) {
    ::setenv("ZEP_DRIVE_A", dir.file("fehlt").c_str(), 1);  // drive A: not ready
    Session s(form_test::on(10, 3, 1995));
    start(s).check([] { flow::set_originator(); });
    type_payment(s, "Anna", "12,50", true);
    type_payment(s, "Bert", "3", true);
    std::string question, named;
    s.key("Alt+I").key("Enter").check([&] { question = s.text_row(1); });
    s.type("B").check([&] { named = s.text_row(1); });
    s.key("Enter");
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_NE(question.find("Ein-/Ausgabefehler:  Wiederholen  Beenden"), std::string::npos) << question;
    EXPECT_NE(named.find("Ein-/Ausgabefehler:  Block gesichert in U3_95_2.RET"), std::string::npos) << named;
    EXPECT_NE(s.stdout_text().find("Ungespeicherte Zahlungen wurden in U3_95_2.RET gesichert."), std::string::npos)
        << s.stdout_text();
    const std::string rescued = dir.read("U3_95_2.RET");
    ASSERT_EQ(rescued.size(), BLOCK_FIXED_SIZE + 2 * sizeof(PaymentRecord));
    const char* names[] = {"Anna", "Bert"};
    for (int i = 0; i < 2; ++i) {
        PaymentRecord r{};
        rescued.copy(reinterpret_cast<char*>(&r), sizeof r, BLOCK_FIXED_SIZE + std::size_t(i) * sizeof r);
        EXPECT_STREQ(r.name, names[i]);
    }
    EXPECT_FALSE(dir.exists("U3_95_2"));

    Session next(form_test::on(10, 3, 1995));
    bool noted = false;
    next.check([&] { noted = screen_shows("Ungespeicherte Zahlungen wurden in U3_95_2.RET gesichert."); });
    EXPECT_EQ(flow::run_all(next), 0);
    EXPECT_TRUE(noted);
}

TEST_F(Rescue, TheNextStartNamesTheFileOnce) {
    struct Case {
        const char* note;  // RETTUNG.TXT as the last run left it
        bool named;
    } cases[] = {
        {"U3_95_1.RET\r\n", true},
        {"U3_95_9.RET\r\n", false},   // its file is gone
        {"../ZEP.ini\r\n", false},    // not a rescue file's name
        {"\xFF\xFF\xFFU3_95_1.RET", false},
    };
    for (const Case& c : cases) {
        dir.write("U3_95_1.RET", stored);
        dir.write(RESCUE_NOTE, c.note);
        for (bool first : {true, false}) {
            Session s(form_test::on(10, 3, 1995));
            start(s).check([&] {
                EXPECT_EQ(screen_shows("Ungespeicherte Zahlungen wurden in U3_95_1.RET gesichert."), c.named && first)
                    << c.note;
            });
            EXPECT_EQ(flow::run_all(s), 0);
            EXPECT_FALSE(dir.exists(RESCUE_NOTE));
        }
        EXPECT_EQ(dir.read("U3_95_1.RET"), stored) << "the rescue file stays for the user";
    }
}

}  // namespace
