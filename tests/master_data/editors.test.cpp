// The payee and originator editors in the running program: paging, appending, deleting, the
// list of all payees, sorting and writing on OK, reading the file again on cancel.
#include "master_data/master_editors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "master_data/master_files.h"
#include "tests/app/flow.h"
#include "tests/master_data/master_data_flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "tests/ui/window_screen.h"

namespace {

using headless::Session;
using master_fixture::originator;
using master_fixture::payee;
using master_fixture::table_of;
using master_fixture::text;
using test_support::screen_shows;

constexpr const char* SETTLE = flow::SETTLE;

// Screen pixels of a point given relative to the editor's frame corner.
constexpr int ex(int x) { return 17 * 8 + x; }
// The corner is at text column 17 and row 5, in cells of 8 by 16 pixels, that is at pixel 136, 80.
// The click at ex(258), ey(140) therefore goes to 394, 220.
constexpr int ey(int y) { return 5 * 16 + y; }

std::vector<std::string> names(const std::vector<PayeeRecord>& records) {
    std::vector<std::string> out;
    for (const PayeeRecord& r : records) out.push_back(text(r.name));
    return out;
}
// Reads the table in memory, unlike names(), which is given records read from the file. payee_last
// is the index of the last entry, not a count; at -1 the loop does not run and the result is
// empty.
std::vector<std::string> table_names() {
    std::vector<std::string> out;
    for (int i = 0; i <= payee_last; ++i) out.push_back(text(payee_table[i].name));
    return out;
}

struct Editors : MasterDataFlow {
    // Meaningful after run_all, or inside a check, because the file is written only while the
    // program runs.
    std::vector<PayeeRecord> stored_payees() const { return table_of<PayeeRecord>(dir.read("Empfang.DTB")); }
    // The entry number in the editor's top-left corner (the row read back is UTF-8).
    static std::string entry_number() { return cp437::from_utf8(headless::read_text_row(6)).substr(20, 3); }
    // The item's letter is that of credit mode; in debit mode the same editor is opened with "Z".
    // The session is returned so that further keys can be chained.
    Session& open_payees() { return s.key("Alt+S").type("E"); }
};

// With no payees the editor still needs an entry to show, so the table holds an empty entry 0
// while it is open, and OK drops it again: payee_last goes from 0 to -1.
TEST_F(Editors, AnEmptyTableShowsEntryOneAndOkWritesAnEmptyFile) {
    open_payees().check([&] {
        EXPECT_TRUE(screen_shows("Empfänger - Stammdaten"));
        EXPECT_TRUE(screen_shows(" Konto-Nr"));
        EXPECT_EQ(entry_number(), "  1");
        EXPECT_EQ(payee_last, 0) << "an empty entry 0 is edited";
        // form_editor is shared with the payment form. The value is 1 while a master data editor
        // uses it and 0 again after closing.
        EXPECT_EQ(form_editor.text_mode, 1);
        EXPECT_EQ(form_editor.field_count, 6);
    });
    s.key("F10").key(SETTLE).check([&] { EXPECT_EQ(payee_last, -1); });
    EXPECT_EQ(flow::run_all(s), 0);
    // The two bytes after the header are -1 as a signed 16-bit number, the same value as
    // payee_last for an empty table.
    EXPECT_EQ(dir.read("Empfang.DTB"), master_fixture::HEADER + std::string("\xFF\xFF", 2));
}

TEST_F(Editors, OkOnTheEmptyEntryBehindATypedPayeeStoresOnePayee) {
    open_payees()
        .type(" Adler")                          // a leading blank is not stored
        .key("Tab").type("Bonn")
        .key("Tab").key("Tab").type("37050198")
        .key("Tab").type("47").key("Right").type("11")  // a gap in the account number
        .key("PgDn")
        .check([&] {
            // The number shown counts from 1, so entry 2 on the screen is index 1 in the table.
            EXPECT_EQ(entry_number(), "  2");
            EXPECT_EQ(payee_last, 1) << "paging past the end appends an entry";
            EXPECT_EQ(field(0), "");
        })
        .key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    const std::vector<PayeeRecord> stored = stored_payees();
    // An ASSERT, since the lines below read stored[0], which does not exist in an empty result.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(text(stored[0].name), "Adler");
    EXPECT_EQ(text(stored[0].place), "Bonn");
    EXPECT_EQ(text(stored[0].bank_code), "37050198");
    // "47", one place skipped with Right, then "11": the blank between them is dropped on storing.
    EXPECT_EQ(text(stored[0].account_number), "4711");
    EXPECT_EQ(text(stored[0].bank_name), "");
    // 11 bytes precede the records and one payee takes 132, so the empty second entry left nothing
    // behind.
    EXPECT_EQ(dir.read("Empfang.DTB").size(), 11u + 132u);
}

TEST_F(Editors, PgUpOnAnEmptiedMiddleEntryClosesTheGap) {
    // The middle payee has a single character in each of its six fields, so one Del per field
    // empties it.
    payees({payee("Adler"), payee("B", "O", "Z", "2", "1", "K"), payee("Zeller")});
    open_payees().key("PgDn").check([&] { EXPECT_EQ(field(0), "B"); });
    for (int f = 0; f < 6; ++f) s.key("Del").key("Tab");
    // Leaving the emptied entry is what removes it. Zeller moves up from the third place to the
    // second, and the table is already shorter before OK.
    s.key("PgUp").check([&] {
        EXPECT_EQ(entry_number(), "  1");
        EXPECT_EQ(field(0), "Adler");
        EXPECT_EQ(table_names(), (std::vector<std::string>{"Adler", "Zeller"}));
    });
    s.key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(names(stored_payees()), (std::vector<std::string>{"Adler", "Zeller"}));
}

TEST_F(Editors, DeletingAsksAndTheOnlyPayeeLeavesAnEmptyEntry) {
    payees({payee("Adler")});
    open_payees().key("Alt+L").check([&] { EXPECT_TRUE(screen_shows("Aktuellen Empfänger löschen?")); });
    // Esc answers the question only; the editor stays open with the entry unchanged.
    s.key("Esc").key(SETTLE).check([&] { EXPECT_EQ(field(0), "Adler") << "declined"; });
    // Deleting the last remaining payee gives the same state as opening an empty table: a blank
    // entry 1 with payee_last 0.
    s.key("Alt+L").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(field(0), "");
        EXPECT_EQ(entry_number(), "  1");
        EXPECT_EQ(payee_last, 0);
    });
    // An empty entry is removed without a question.
    s.key("Alt+L").key(SETTLE).check([&] { EXPECT_FALSE(screen_shows("löschen?")); });
    s.key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    // Only the 11 bytes before the records are left, so the blank entry was not written.
    EXPECT_EQ(dir.read("Empfang.DTB").size(), 11u);
}

// In the first check the fourth name is still missing from the table: what is typed stays in the
// form's fields until the entry is left or the list is opened.
TEST_F(Editors, AppendedEntriesKeepTheirOrderUntilOkSortsThem) {
    payees({payee("Meier")});
    open_payees()
        .key("PgDn").type("Zeller")
        .key("PgDn").type("adler")
        .key("PgDn").type("Adler")
        .check([&] { EXPECT_EQ(table_names(), (std::vector<std::string>{"Meier", "Zeller", "adler", ""})); })
        .move(0, 479)
        .key("Alt+G")
        .check([&] {
            // The list shows the table as it stands, the new entries unsorted at its end.
            EXPECT_TRUE(screen_shows("Auswahl des Empfängers"));
            // The list begins at text row 9, and its title and border take up the two rows above
            // the first entry.
            const int top = 9 + 2;  // the list's first row on the screen
            // Meier comes from payee(), which fills in a place; the typed entries have none, so
            // nothing is expected after their comma.
            EXPECT_NE(headless::read_text_row(top).find(" Meier, Bonn "), std::string::npos);
            EXPECT_NE(headless::read_text_row(top + 1).find(" Zeller, "), std::string::npos);
            EXPECT_NE(headless::read_text_row(top + 2).find(" adler, "), std::string::npos);
            // The name that the table lacked a moment ago is now listed, so opening the list has
            // taken over the fields of the current entry.
            EXPECT_NE(headless::read_text_row(top + 3).find(" Adler, "), std::string::npos);
        })
        .key("Esc")
        .key(SETTLE)
        .check([&] {
            EXPECT_EQ(entry_number(), "  4");
            EXPECT_EQ(field(0), "Adler");
        })
        .key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    const std::vector<std::string> stored = names(stored_payees());
    ASSERT_EQ(stored.size(), 4u);
    // 'adler' and 'Adler' compare equal; their order is not defined.
    EXPECT_EQ(compare_names(stored[0].c_str(), "Adler"), 0);
    EXPECT_EQ(compare_names(stored[1].c_str(), "Adler"), 0);
    EXPECT_EQ(stored[2], "Meier");
    EXPECT_EQ(stored[3], "Zeller");
}

TEST_F(Editors, TheListAndTheButtonsMoveBetweenEntries) {
    payees({payee("Adler"), payee("Becker"), payee("Zeller")});
    std::vector<std::uint8_t> opened;
    // The pointer was moved to the lower left corner first, to keep it out of the picture that is
    // compared later.
    open_payees().move(0, 479).check([&] { opened = s.frame(); });
    // The first Down goes to the first row, so three of them reach the third entry.
    s.key("Alt+G").key("Down").key("Down").key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(entry_number(), "  3");
        EXPECT_EQ(field(0), "Zeller");
    });
    s.key("Ctrl+Home").key(SETTLE).check([&] {
        EXPECT_EQ(field(0), "Adler");
        // The list button shares its right column with the paging buttons; its pressed look
        // leaves that column to whichever was drawn last.
        std::vector<std::uint8_t> now = s.frame();
        // Takes column 384, rows 212 to 280, over from the earlier picture, so that these pixels
        // cannot count as differences. A frame has one byte per pixel and 640 bytes per row.
        for (int y = ey(132); y <= ey(200); ++y) now[std::size_t(y * 640 + ex(248))] = opened[std::size_t(y * 640 + ex(248))];
        EXPECT_EQ(window_test::differences(now, opened), 0) << "the nested list left the editor as it was";
    });
    s.key("Ctrl+End").key(SETTLE).check([&] { EXPECT_EQ(field(0), "Zeller"); });
    // The four paging buttons lie 17 pixels apart: first at 132, previous at 149, next at 166,
    // last at 183. Each click starts from the entry the one before it reached, so their order
    // matters.
    s.click(ex(248 + 10), ey(132 + 8)).check([&] { EXPECT_EQ(field(0), "Adler") << "first"; });
    s.click(ex(248 + 10), ey(166 + 8)).check([&] { EXPECT_EQ(field(0), "Becker") << "next"; });
    s.click(ex(248 + 10), ey(183 + 8)).check([&] { EXPECT_EQ(field(0), "Zeller") << "last"; });
    s.click(ex(248 + 10), ey(149 + 8)).check([&] { EXPECT_EQ(field(0), "Becker") << "previous"; });
    // Becker is the current entry, yet one Down and Enter choose Adler: the list opens without a
    // highlight on the current entry.
    s.click(ex(220 + 10), ey(132 + 30)).key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(field(0), "Adler") << "the list button";
    });
    s.click(ex(117 + 40), ey(245 + 10)).key(SETTLE).check([&] {
        EXPECT_EQ(form_editor.text_mode, 0) << "cancel closed the editor";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Editors, TheOriginatorEditorStopsAtEntryTen) {
    std::vector<OriginatorRecord> records;
    // The table is filled to its capacity, so there is no free entry left to append.
    for (int i = 0; i < ORIGINATOR_CAPACITY; ++i) records.push_back(originator("Firma " + std::to_string(i)));
    dir.write("Auftrag.DTB", master_fixture::table_file(records));
    s.key("Alt+S").type("A").check([&] {
        EXPECT_TRUE(screen_shows("Auftraggeber - Stammdaten"));
        EXPECT_TRUE(screen_shows(" Straße"));
    });
    // Nine steps lead from entry 1 to entry 10; the other three must neither append an entry nor
    // move on.
    for (int i = 0; i < 12; ++i) s.key("PgDn");
    s.check([&] {
        EXPECT_EQ(entry_number(), " 10");
        EXPECT_EQ(field(0), "Firma 9");
        EXPECT_EQ(originator_last, 9);
    });
    s.key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(table_of<OriginatorRecord>(dir.read("Auftrag.DTB")).size(), 10u);
}

TEST_F(Editors, OriginatorsAreAppendedAndSorted) {
    // There is no originator file at the start, so the first name goes into the blank entry and
    // PgDn appends the second. They are typed in reverse order to show that OK sorts them.
    s.key("Alt+S").type("A").type("Zeller").key("PgDn").type("Adler").key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    const auto stored = table_of<OriginatorRecord>(dir.read("Auftrag.DTB"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(text(stored[0].name), "Adler");
    EXPECT_EQ(text(stored[1].name), "Zeller");
}

// A payee taken in by the prompt of the form is written when the editor opens, so that
// cancelling the editor, which reads the file again, keeps it.
TEST_F(Editors, CancelRestoresTheFileIncludingPayeesThePromptsInserted) {
    payees({payee("Meier")});
    std::string at_opening;
    // Fills in the payment form, not the editor. PgDn there asks whether to store the unknown
    // payee, and Enter agrees.
    s.type("Neu").key("Tab").type("Bonn").key("Tab").type("998872").key("Tab").type("37050198")
        .key("Tab").key("Tab").type("10").key("PgDn")
        .check([&] { EXPECT_TRUE(screen_shows("Neuen Empfänger in die Stammdaten einfügen?")); })
        .key("Enter").key(SETTLE)
        .check([&] {
            EXPECT_EQ(table_names(), (std::vector<std::string>{"Meier", "Neu"}));
            // The new payee is in the table but not yet in the file; the flag marks that
            // difference.
            EXPECT_EQ(payees_modified, 1);
        });
    open_payees().check([&] {
        // Read while the program runs, right after the opening has written the table and cleared
        // the flag. This content is what cancelling has to come back to.
        at_opening = dir.read("Empfang.DTB");
        EXPECT_EQ(names(table_of<PayeeRecord>(at_opening)), (std::vector<std::string>{"Meier", "Neu"}));
        EXPECT_EQ(payees_modified, 0);
    });
    // Deletes one entry and types into others before cancelling, so the table in memory differs
    // clearly from the file when Esc is pressed.
    s.key("Alt+L").key("Enter").type("X").key("PgDn").type("Ypsilon").key("Esc").key(SETTLE).check([&] {
        EXPECT_EQ(dir.read("Empfang.DTB"), at_opening);
        EXPECT_EQ(table_names(), (std::vector<std::string>{"Meier", "Neu"}));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Editors, ClosingGivesTheFormItsFieldsBack) {
    std::vector<std::uint8_t> before;
    // Home puts the cursor at the start of the first field, the position expected after the editor
    // has closed.
    s.type("Teil").key("Home").check([&] { before = s.frame(); });
    open_payees().type("Fremd").key("Esc").key(SETTLE).check([&] {
        EXPECT_EQ(form_editor.text_mode, 0);
        // The editor had set six fields of its own; the form's field count, cell width, position
        // and contents all have to come back, or typing would go on with the editor's settings.
        EXPECT_EQ(form_editor.field_count, PAYMENT_FIELD_COUNT);
        EXPECT_EQ(form_editor.CELL_WIDTH, 10);
        EXPECT_EQ(form_editor.current_field, 0);
        EXPECT_EQ(form_editor.cursor, 0);
        EXPECT_EQ(field(FIELD_NAME), "Teil");
        EXPECT_EQ(s.frame(), before);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Both editors in both modes: the title, the originator's street label and the question before
// deleting, each read back from the screen.
TEST_F(Editors, TitlesAndDeleteQuestionsOfBothModes) {
    // Both tables get an entry with a name, because a blank one is deleted without the question
    // this test looks for.
    payees({payee("Adler")});
    dir.write("Auftrag.DTB", master_fixture::table_file(std::vector<OriginatorRecord>{originator("Firma")}));
    struct Case {
        bool debit;
        const char* item;  // the letter of the "Stammdaten" menu item
        const char* title;
        // The first and the last case have the same title and question; only the street label,
        // which the originator editor alone has, tells which editor opened.
        bool originators;
        const char* question;
    };
    const Case cases[] = {
        {false, "E", "Empfänger - Stammdaten", false, "Aktuellen Empfänger löschen?"},
        {false, "A", "Auftraggeber - Stammdaten", true, "Aktuellen Auftraggeber löschen?"},
        {true, "Z", "   Zahlungspflichtige - Stammdaten", false, "Aktuellen Zahlungspflichtigen löschen?"},
        {true, "E", "Empfänger - Stammdaten", true, "Aktuellen Empfänger löschen?"},
    };
    bool debit = false;
    for (const Case& c : cases) {
        // The mode is switched only when a case needs the other one, since the menu command
        // toggles it. debit follows the mode as the keys sent so far will have set it.
        if (c.debit != debit) s.key("Alt+B").type("T").key(SETTLE);
        debit = c.debit;
        s.key("Alt+S").type(c.item).check([&] {
            EXPECT_TRUE(screen_shows(c.title)) << c.title;
            EXPECT_EQ(screen_shows(" Straße"), c.originators) << c.title;
        });
        s.key("Alt+L").check([&] { EXPECT_TRUE(screen_shows(c.question)) << c.title; });
        // The first Esc declines the question, the second closes the editor, so that the next case
        // starts from the form.
        s.key("Esc").key("Esc").key(SETTLE);
    }
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
