// "Öffnen" and "Speichern unter" in the running program: the year and month, the subdivision
// list, loading or starting a block, and the question before overwriting.
#include "block/block_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "master_data/master_files.h"
#include "settings/settings.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/master_data/master_data_fixture.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using master_fixture::text;
using test_support::screen_shows;

constexpr const char* SETTLE = flow::SETTLE;

// The dialog's corner on the screen, and a point relative to it.
constexpr int dx(int x) { return 23 * 8 + x; }
// The corner is column 23, row 8 in cells of 8 by 16 pixels, which is pixel (184, 128). A click at
// dx(150), dy(55) thus lands on (334, 183).
constexpr int dy(int y) { return 8 * 16 + y; }

// True when the choice drawn at (row, column) of the dialog's text window is highlighted.
bool highlighted(Session& s, int row, int column) { return s.pixel(8 * (24 + column) + 1, 16 * (8 + row) + 1) == 0; }
// k counts the three years from 0; they stand seven columns apart, at 3, 10 and 17.
bool year_highlighted(Session& s, int k) { return highlighted(s, 3, 3 + 7 * k); }
// m counts from 0 for January, in two columns of six. September is 8: row 5 + 2 = 7, column 13.
bool month_highlighted(Session& s, int m) { return highlighted(s, 5 + m % 6, m < 6 ? 3 : 13); }
// Also two columns of six, from row 5. The eighth entry, i = 7, stands in row 6 at column 15.
bool entry_highlighted(Session& s, int i) { return highlighted(s, 5 + (i < 6 ? i : i - 6), i < 6 ? 5 : 15); }

headless::Options on(int day, int month, int year) {
    headless::Options o;
    // The dialog takes its years and its preselected month from today, so a test has to fix the
    // date.
    o.today = platform::Date{day, month, year};
    return o;
}

std::vector<std::string> entries_of(const SubdivisionList& list) {
    std::vector<std::string> out;
    // The entries are in code page 437 and the expected texts in this source are UTF-8, so they
    // are converted before comparing.
    for (int i = 0; i < list.count; ++i) out.push_back(cp437::to_utf8(list.entries[i]));
    return out;
}

TEST(Subdivisions, TheListOfAMonth) {
    struct Case {
        std::vector<std::string> files;
        int month, year;
        std::vector<std::string> entries;
    };
    // The new entry is the highest number plus one: 1, 2 and 5 give 6, and the gap at 3 is not
    // filled. Behind 9 nothing is offered, so {3, 9} stays as it is.
    const Case cases[] = {
        {{}, 3, 95, {"DTA·1"}},
        {{"U3_95_5", "U3_95_1", "U3_95_2"}, 3, 95, {"DTA·1", "DTA·2", "DTA·5", "DTA·6"}},
        {{"U3_95_9", "U3_95_3"}, 3, 95, {"DTA·3", "DTA·9"}},
        {{"u3_95_2"}, 3, 95, {"DTA·2", "DTA·3"}},                       // any letter case
        {{"U4_95_1", "U3_96_1", "U13_95_1", "U3_95_X"}, 3, 95, {"DTA·1"}},  // other months, no subdivision
        {{"U3_5_1", "U3_95_4"}, 3, 5, {"DTA·1", "DTA·2"}},              // a one-digit year
    };
    for (const Case& c : cases) {
        // A new directory for each case, so that the files of one month do not turn up in the
        // next.
        test_support::ProgramDir dir(test_support::EMPTY);
        // Empty files will do, since the list goes by the names alone.
        for (const std::string& f : c.files) dir.write(f, "");
        SubdivisionList list{};
        list_subdivisions(c.month, c.year, list);
        EXPECT_EQ(entries_of(list), c.entries) << (c.files.empty() ? "no files" : c.files[0]);
    }
}

// The dialogs work on the one global payment_block. The helpers read its name and title at the
// moment of the call, so they are called inside the check steps.
struct BlockDialogs : ::testing::Test {
    test_support::ProgramDir dir;
    // A block file with payments to the names.
    void block(const std::string& file, const std::vector<const char*>& names) {
        // Each payment is 10,00, which makes the total of a loaded block easy to tell: 1000.0 for
        // each name.
        std::vector<PaymentRecord> slots;
        for (const char* n : names) slots.push_back(form_test::payment(n, "10,00"));
        dir.write(file, form_test::block_file(slots));
    }
    static std::string file_name() { return payment_block.block_file_name; }
    static std::string title() { return cp437::to_utf8(payment_block.block_title); }
};

TEST_F(BlockDialogs, AMonthWithoutFilesOffersOnlyDta1) {
    Session s(on(10, 3, 1995));
    s.key("Alt+D").type("F").check([&] {
        EXPECT_TRUE(screen_shows("Öffnen"));
        // The current year in the middle, with one before and one after.
        EXPECT_TRUE(screen_shows(" 1994   1995   1996 "));
        EXPECT_TRUE(screen_shows("   März      September"));
        EXPECT_TRUE(year_highlighted(s, 1));
        EXPECT_TRUE(month_highlighted(s, 2));
        // A neighbour that must not be highlighted, to show that the pixel read really tells the
        // two apart.
        EXPECT_FALSE(month_highlighted(s, 3));
    });
    s.key("Enter").check([&] {
        EXPECT_TRUE(screen_shows("März         1995"));
        EXPECT_TRUE(screen_shows(" DTA·1 "));
        EXPECT_FALSE(screen_shows("DTA·2"));
        EXPECT_TRUE(entry_highlighted(s, 0));
    });
    // Nothing is on disk under this name, so the block is started and not loaded.
    s.key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_95_1");
        EXPECT_EQ(title(), "März 95/1");
        EXPECT_EQ(std::string(payment_block.reference_number), "0395000001");
        EXPECT_FALSE(screen_shows("Öffnen"));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, TheNewSubdivisionIsPreselectedAndStartsEmptyWithTheDefaultOriginator) {
    block("U3_95_1", {"Eins"});
    block("U3_95_2", {"Zwei"});
    block("U3_95_5", {"Fünf"});
    // One originator on file, the default that a new block is to take.
    dir.write("OAuftrag.DTB", master_fixture::HEADER + master_fixture::record_bytes(master_fixture::originator("Vorgabe")));
    Session s(on(10, 3, 1995));
    s.check([&] {
        // Two payments that are not saved. They bring up the question about saving, and both have
        // to be gone afterwards.
        flow::fill_slot(0, "Offen");
        flow::fill_slot(1, "Auch offen");
        // Cleared, so that "Vorgabe" can only have come from the file when the new block starts.
        payment_block.originator = OriginatorRecord{};
        flow::show_block(1, 1);
    });
    s.key("Alt+D").type("F");
    flow::answer_save_question(s, flow::SAVE_NO).key("Enter").check([&] {
        for (const char* e : {" DTA·1 ", " DTA·2 ", " DTA·5 ", " DTA·6 "}) EXPECT_TRUE(screen_shows(e)) << e;
        // Index 3 is DTA·6, the new one behind 1, 2 and 5.
        EXPECT_TRUE(entry_highlighted(s, 3));
        EXPECT_FALSE(entry_highlighted(s, 0));
    });
    s.key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_95_6");
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(payment_block.last_index, 0);
        EXPECT_EQ(payment_block.total, 0.0);
        EXPECT_TRUE(slot_is_fresh(0));
        // The second slot lies behind last_index but held "Auch offen", so clearing the first
        // alone would not be enough.
        EXPECT_TRUE(slot_is_fresh(1));
        EXPECT_EQ(text(payment_block.originator.name), "Vorgabe");
        EXPECT_TRUE(form_is_empty());
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, WithSubdivisionNineNothingNewIsOfferedAndTheChoiceIsLoaded) {
    block("U3_95_1", {"Eins"});
    block("U3_95_9", {"Neun", "Neun b"});
    Session s(on(10, 3, 1995));
    s.key("Alt+D").type("F").key("Enter").check([&] {
        EXPECT_TRUE(screen_shows(" DTA·9 "));
        EXPECT_FALSE(screen_shows("DTA·2"));
        // With no new entry the last existing one is preselected, DTA·9 at index 1.
        EXPECT_TRUE(entry_highlighted(s, 1));
    });
    s.key("Down").check([&] { EXPECT_TRUE(entry_highlighted(s, 1)) << "nothing behind the last entry"; });
    s.key("Up").check([&] {
        EXPECT_TRUE(entry_highlighted(s, 0));
        EXPECT_FALSE(entry_highlighted(s, 1));
    });
    // F10 takes the highlighted entry as Enter does.
    s.key("Down").key("F10").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_95_9");
        EXPECT_EQ(payment_block.last_index, 1);
        EXPECT_EQ(text(payment_block.slots[1].name), "Neun b");
        // Two payments of 10,00, in hundredths.
        EXPECT_EQ(payment_block.total, 2000.0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// A stored amount without a comma (a damaged file): "Öffnen" refuses the block with one message,
// and the block in memory stays, name and all.
TEST_F(BlockDialogs, ABlockWithAnAmountWithoutACommaIsNotOpened) {
    // The first payment is sound and the second is not, so a block must be refused even if the
    // damage comes after a good record.
    dir.write("U3_95_1", form_test::block_file({form_test::payment("Eins", "10,00"),
                                                form_test::payment("Zwei", "1000")}));
    Session s(on(10, 3, 1995));
    // Typing makes the block count as changed, so "Öffnen" asks about saving first. The name also
    // shows later that the form was left alone.
    s.type("Mein Name");
    int shown = 0;
    s.key("Alt+D").type("F").check([] { EXPECT_TRUE(screen_shows("Zahlungsblock speichern?")); });
    // N to the question, Enter for March, Up from the new DTA·2 to the damaged DTA·1, Enter to
    // open it.
    s.type("N").key("Enter").key("Up").key("Enter").check([&] {
        // Adds 1 when the message is up, and the count is checked after the run. A step that never
        // ran would leave 0 and fail.
        shown += screen_shows("Zahlungsblock U3_95_1 ist beschädigt und wird nicht geöffnet!");
    });
    s.key("Enter").key(SETTLE).check([&] {
        EXPECT_FALSE(screen_shows("ist beschädigt"));
        // The name the session began with, the first free one beside U3_95_1, and not the one that
        // was refused.
        EXPECT_EQ(file_name(), "U3_95_2");
        EXPECT_EQ(title(), "März 95/2");
        EXPECT_EQ(form_test::field_text(FIELD_NAME), "Mein Name") << "the form as it was";
    });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(BlockDialogs, MonthBreakOnTheTenthOfJanuaryPreselectsDecemberOfTheYearBefore) {
    Settings settings_15th;
    // With this setting 10 January 1996 still belongs to December 1995. The year moves along with
    // the month, so the three years are those around 1995.
    settings_15th.month_break = 1;
    dir.write("ZEP.ini", flow::settings_file(settings_15th));
    Session s(on(10, 1, 1996));
    s.key("Alt+D").type("F").check([&] {
        EXPECT_TRUE(screen_shows(" 1994   1995   1996 "));
        EXPECT_TRUE(year_highlighted(s, 1));
        EXPECT_TRUE(month_highlighted(s, 11));
    });
    s.key("Enter").key("Enter").key(SETTLE).check([&] { EXPECT_EQ(file_name(), "U12_95_1"); });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, KeysAndClicksChooseYearMonthAndSubdivision) {
    // The one file of October 1996. The clicks below lead to it, in a month and year that are not
    // preselected.
    block("U10_96_1", {"Okt"});
    Session s(on(10, 3, 1995));
    s.key("Alt+D").type("F");
    // From 1995 in the middle, the second Right has nowhere to go. Three times Left then leads
    // from the last year to the first and stops there too.
    s.key("Right").key("Right").check([&] { EXPECT_TRUE(year_highlighted(s, 2)) << "no wrap"; });
    s.key("Left").key("Left").key("Left").check([&] {
        EXPECT_TRUE(year_highlighted(s, 0));
        EXPECT_FALSE(year_highlighted(s, 1));
    });
    // Four steps from March, index 2, lead to 6, across the break from the left column into the
    // right.
    s.key("Down").key("Down").key("Down").key("Down").check([&] { EXPECT_TRUE(month_highlighted(s, 6)) << "Juli"; });
    // Eight more would be 14, but December, 11, is the end.
    for (int i = 0; i < 8; ++i) s.key("Down");
    s.check([&] { EXPECT_TRUE(month_highlighted(s, 11)); });
    s.click(dx(150), dy(55)).check([&] { EXPECT_TRUE(year_highlighted(s, 2)); });
    // 135 pixels down is text row 8, the fourth month of the right column: 6 + 3 = 9.
    s.click(dx(150), dy(135)).check([&] { EXPECT_TRUE(month_highlighted(s, 9)) << "Oktober"; });
    s.click(dx(50), dy(85)).check([&] { EXPECT_TRUE(month_highlighted(s, 0)) << "Januar"; });
    // October has to be clicked again because January was chosen last; 1996 still holds from the
    // click before. The second click is on the button that goes on to the list.
    s.click(dx(150), dy(135)).click(dx(16 + 40), dy(197 + 10)).check([&] {
        EXPECT_TRUE(screen_shows("Oktober      1996"));
        EXPECT_TRUE(entry_highlighted(s, 1)) << "DTA·2, the new one";
    });
    // The point that was January in the first step is the first entry here.
    s.click(dx(50), dy(85)).check([&] { EXPECT_TRUE(entry_highlighted(s, 0)); });
    // Two entries fill no more than the left column. A click on the empty right one leaves the
    // choice as it was.
    s.click(dx(150), dy(85)).check([&] { EXPECT_TRUE(entry_highlighted(s, 0)) << "no entry in the right column"; });
    s.click(dx(16 + 40), dy(197 + 10)).key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U10_96_1");
        EXPECT_EQ(text(payment_block.slots[0].name), "Okt");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, CancellingEitherStepChangesNothing) {
    Session s(on(10, 3, 1995));
    std::vector<std::uint8_t> before;
    std::string name;
    s.check([&] {
        flow::fill_slot(0, "Offen");
        flow::show_block(0, 0);
        // Marks the block as saved, otherwise "Öffnen" would ask about saving first and the Esc
        // below would answer that question.
        flow::as_saved();
        // The whole picture, so that anything the dialog left behind on the screen would show.
        before = s.frame();
        name = file_name();
    });
    s.key("Alt+D").type("F").key("Esc").key(SETTLE).check([&] {
        EXPECT_EQ(s.frame(), before);
        EXPECT_EQ(file_name(), name);
    });
    // Another month is chosen before the list is left. Esc there ends the dialog altogether and
    // the choice has no effect.
    s.key("Alt+D").type("F").key("Down").key("Enter").key("Esc").key(SETTLE).check([&] {
        EXPECT_EQ(s.frame(), before);
        EXPECT_EQ(file_name(), name);
        EXPECT_EQ(text(payment_block.slots[0].name), "Offen");
    });
    // The button beside the one that goes on does the same as Esc.
    s.key("Alt+D").type("F").click(dx(122 + 40), dy(197 + 10)).key(SETTLE).check([&] { EXPECT_EQ(s.frame(), before); });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, SaveAsAsksBeforeOverwritingAndNoGoesBackToTheList) {
    block("U3_95_1", {"Alt"});
    const std::string old_file = dir.read("U3_95_1");
    Session s(on(10, 3, 1995));
    s.check([&] {
        flow::fill_slot(0, "Neu");
        flow::show_block(0, 0);
    });
    s.key("Alt+D").type("U").check([&] { EXPECT_TRUE(screen_shows("Speichern unter...")); });
    // The new DTA·2 is preselected, so a plain Enter would overwrite nothing. The question takes a
    // deliberate Up to DTA·1.
    s.key("Enter").check([&] { EXPECT_TRUE(entry_highlighted(s, 1)); });
    s.key("Up").key("Enter").check([&] {
        EXPECT_TRUE(screen_shows("Zahlungsblock existiert schon. Überschreiben?"));
    });
    // Esc means no: nothing is written, and the list keeps the entry so that another can be
    // chosen.
    s.key("Esc").key(SETTLE).check([&] {
        EXPECT_FALSE(screen_shows("Überschreiben?"));
        EXPECT_TRUE(screen_shows(" DTA·1 ")) << "back in the list";
        EXPECT_TRUE(entry_highlighted(s, 0));
        EXPECT_EQ(dir.read("U3_95_1"), old_file);
    });
    // The free name is taken without a question, and the block in memory goes by it from then on.
    s.key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_95_2");
        EXPECT_EQ(title(), "März 95/2");
        EXPECT_TRUE(dir.exists("U3_95_2"));
        EXPECT_EQ(dir.read("U3_95_1"), old_file);
        EXPECT_EQ(text(payment_block.slots[0].name), "Neu") << "the block in memory stays";
    });
    // A yes overwrites.
    s.key("Alt+D").type("U").key("Enter").key("Up").key("Up").key("Enter").key("Enter").key(SETTLE).check([&] {
        // The list now has DTA·3 as the new entry, so it takes two Ups to reach DTA·1. The second
        // Enter after them answers the question with yes.
        EXPECT_EQ(file_name(), "U3_95_1");
        // Both files were saved from the same block in memory, so they have to be equal byte for
        // byte.
        EXPECT_EQ(dir.read("U3_95_1"), dir.read("U3_95_2"));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The debits saved under another name were announced to their payers: the new name takes the
// announcement along, and the old file keeps its own.
TEST_F(BlockDialogs, SaveAsTakesTheAnnouncementOfTheDebits) {
    PaymentRecord debit = form_test::payment("Meier", "30,00");
    // The announced date belongs to debits, and a block saved without one would lose it.
    debit.kind = KIND_DEBIT;
    dir.write("U3_95_1", form_test::block_file({debit}));
    ASSERT_EQ(write_announced_date("U3_95_1", {27, 3, 1995}), FileError::NONE);
    Session s(on(10, 3, 1995));
    // Up leaves the new DTA·2 for the block on file, which has to be loaded before it can be saved
    // under another name.
    s.key("Alt+D").type("F").key("Enter").key("Up").key("Enter").key(SETTLE).check([&] {
        ASSERT_EQ(file_name(), "U3_95_1");
        ASSERT_EQ(payment_block.slots[0].kind, KIND_DEBIT);
    });
    // The second Enter takes the preselected DTA·2, a free name, so no question comes in between.
    s.key("Alt+D").type("U").key("Enter").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_95_2");
        EXPECT_EQ(dir.read("U3_95_2.FAE"), "Faelligkeit=27.03.1995\n");
        EXPECT_EQ(dir.read("U3_95_1.FAE"), "Faelligkeit=27.03.1995\n");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BlockDialogs, AYearOf2005SearchesTheOneDigitYear) {
    // 2005 is written as 5 in the file name, without a leading zero.
    block("U3_5_1", {"Zwei"});
    Session s(on(10, 3, 2005));
    s.key("Alt+D").type("F").check([&] { EXPECT_TRUE(screen_shows(" 2004   2005   2006 ")); });
    s.key("Enter").check([&] {
        EXPECT_TRUE(screen_shows("März         2005"));
        EXPECT_TRUE(screen_shows(" DTA·1 "));
        EXPECT_TRUE(screen_shows(" DTA·2 "));
    });
    // From the new DTA·2 up to the file found, to show that it is loaded under the same short
    // name.
    s.key("Up").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(file_name(), "U3_5_1");
        EXPECT_EQ(text(payment_block.slots[0].name), "Zwei");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
