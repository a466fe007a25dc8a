// The payee and originator pickers in the running program: abbreviation matching, taking a
// payee into the form, the list's rows, taking an originator and writing it.
#include "master_data/payee_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "master_data/list_picker.h"
#include "master_data/master_files.h"
#include "master_data/originator_picker.h"
#include "tests/app/flow.h"
#include "tests/master_data/master_data_flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using master_fixture::originator;
using master_fixture::payee;
using master_fixture::text;
using test_support::screen_shows;

constexpr const char* SETTLE = flow::SETTLE;
// A point at the left edge near the bottom, clear of the lists.
constexpr int OFF_THE_LISTS_X = 0, OFF_THE_LISTS_Y = 479;

// Steps chained to start() are queued, and flow::run_all plays them at the end of the test. Files
// must be written before that, and variables captured by a check must live until then.
struct Pickers : MasterDataFlow {
    // The program starts with the pointer over the middle of the screen, where the lists are.
    Session& start() { return s.move(OFF_THE_LISTS_X, OFF_THE_LISTS_Y); }
    // Looks up the current index at each call, so a check sees the slot that is current at that
    // moment.
    const PaymentRecord& slot() const { return payment_block.slots[payment_block.current_index]; }
};

// "mei" is found at the start of "Meier" despite the capital M, and in the middle of "Obermeier".
// payee_matches holds table indexes, not list rows: the second match is entry 2, because "Müller"
// lies between.
TEST_F(Pickers, AbbreviationMatchesSubstringsWithAToZFoldedOnly) {
    payees({payee("Meier"), payee("Müller"), payee("Obermeier", "München")});
    start().type("mei").key("Alt+F").check([&] {
        EXPECT_EQ(payee_match_count, 2);
        EXPECT_EQ(payee_matches[0], 0);
        EXPECT_EQ(payee_matches[1], 2);
        EXPECT_TRUE(screen_shows("Auswahl des Empfängers"));
        EXPECT_TRUE(screen_shows(" Meier, Bonn "));
        EXPECT_TRUE(screen_shows(" Obermeier, München "));
        EXPECT_FALSE(screen_shows("Müller"));
    });
    // Leaving with Esc keeps the typed abbreviation in the form and the slot empty.
    s.key("Esc").key(SETTLE).check([&] {
        EXPECT_EQ(text(slot().name), "") << "cancelled: nothing taken";
        EXPECT_EQ(field(FIELD_NAME), "mei");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// M folds to m, but Ü does not fold to ü, so "mü" finds "Müller" and passes over "MÜLLER". With a
// single match no list has to be answered. The payee's own purpose goes to the second purpose
// line, since the first receives "Rech. Nr.", and the cursor moves on to the amount.
TEST_F(Pickers, UmlautsAreNotFoldedSoOneMatchIsTakenAtOnce) {
    payees({payee("Adler"), payee("MÜLLER", "Berlin"), payee("Müller", "Köln", "Kundennr. 77", "998877")});
    start().type("mü").key("Alt+F").key(SETTLE).check([&] {
        EXPECT_EQ(payee_match_count, 1);
        EXPECT_EQ(text(slot().name), "Müller");
        EXPECT_EQ(text(slot().place), "Köln");
        EXPECT_EQ(text(slot().account_number), "998877");
        EXPECT_EQ(text(slot().bank_code), "37050198");
        EXPECT_EQ(text(slot().bank_name), "Sparkasse");
        EXPECT_EQ(text(slot().purpose[0]), "Rech. Nr.");
        EXPECT_EQ(text(slot().purpose[1]), "Kundennr. 77");
        EXPECT_EQ(field(FIELD_NAME), "Müller") << "the form shows the slot again";
        EXPECT_EQ(field(FIELD_PURPOSE1), "Rech. Nr.");
        EXPECT_EQ(form_editor.current_field, FIELD_AMOUNT);
        EXPECT_EQ(form_editor.cursor, 0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Pickers, NoMatchDoesNothing) {
    payees({payee("Adler"), payee("Zeller")});
    std::vector<std::uint8_t> before;
    // The frame is kept after typing, so "xyz" is part of the picture, and Alt+F must leave every
    // pixel of it as it was.
    start().type("xyz").check([&] { before = s.frame(); }).key("Alt+F").key(SETTLE).check([&] {
        EXPECT_EQ(payee_match_count, 0);
        EXPECT_EQ(s.frame(), before);
        EXPECT_EQ(text(slot().name), "");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// An empty abbreviation matches every payee; as only one is stored, it is taken as a single match,
// without a list.
TEST_F(Pickers, EmptyNameFieldWithOnePayeeTakesIt) {
    payees({payee("Adler")});
    start().key("Alt+F").key(SETTLE).check([&] {
        EXPECT_EQ(text(slot().name), "Adler");
        EXPECT_EQ(form_editor.current_field, FIELD_AMOUNT);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Pickers, EmptyNameFieldWithFortyPayeesListsThemAllAndTheKeysReachTheLast) {
    std::vector<PayeeRecord> records;
    // Numbers from 10 to 49 have two digits throughout, so the order by name and the order in the
    // file are the same.
    for (int i = 0; i < 40; ++i) records.push_back(payee("Name " + std::to_string(10 + i), "Ort " + std::to_string(i)));
    payees(records);
    start().key("Alt+F").check([&] {
        EXPECT_EQ(payee_match_count, 40);
        EXPECT_TRUE(screen_shows(" Name 10, Ort 0 "));
        EXPECT_TRUE(screen_shows(" Name 19, Ort 9 "));
        EXPECT_FALSE(screen_shows(" Name 20, Ort 10 ")) << "ten rows";
    });
    // The list opens with no row chosen, and the first Down goes to the first row. Reaching the
    // fortieth row therefore takes 40 presses, not 39, and the list has to scroll on the way.
    for (int i = 0; i < 40; ++i) s.key("Down");
    s.check([&] { EXPECT_TRUE(screen_shows(" Name 49, Ort 39 ")); });
    s.key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(text(slot().name), "Name 49");
        EXPECT_EQ(text(slot().purpose[0]), "Rech. Nr.");
        EXPECT_EQ(form_editor.current_field, FIELD_AMOUNT);
        EXPECT_EQ(form_editor.cursor, 0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The row would be 27 + 2 + 21 = 50 characters long. After the cut at 41, twelve characters of the
// place remain, "12345 Mönche", followed by the guillemet.
TEST_F(Pickers, ALongRowIsCutToFortyOneCharactersAndAGuillemet) {
    const std::string name = "Abcdefghijklmnopqrstuvwxyza";  // 27
    const std::string place = "12345 Mönchengladbach";        // 21
    // The second payee is there to make the list open; a single one would be taken at once.
    payees({payee(name, place), payee("Zeller")});
    start().key("Alt+F").check([&] {
        // The cut is made in code page 437, where each character is one byte. In UTF-8 the ö takes
        // two, and the row would end one character early. 0xAF is the guillemet in that code page.
        const std::string shown = cp437::to_utf8(cp437::from_utf8(name + ", " + place).substr(0, 41) + "\xAF");
        EXPECT_EQ(shown.substr(shown.size() - 2), "»");
        EXPECT_TRUE(screen_shows(" " + shown + " ")) << headless::read_text_row(9);
    });
    s.key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Pickers, AClickOnARowTakesThatPayee) {
    payees({payee("Meier"), payee("Obermeier", "München")});
    const ListLayout& l = LIST_FORM_PAYEES;
    // Text cells are 8 by 16 pixels. The rows begin 32 pixels below the top of the list; 16 more
    // lead to the second row and 8 to its middle. The click alone takes the payee, without Enter.
    start().type("mei").key("Alt+F").click(8 * l.column + 100, 16 * l.row + 32 + 16 + 8).key(SETTLE).check([&] {
        EXPECT_EQ(text(slot().name), "Obermeier");
        EXPECT_EQ(text(slot().place), "München");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Pickers, DebitModeNamesThePayer) {
    payees({payee("Meier"), payee("Obermeier")});
    // Alt+B and T switch the form to debit before the picker opens, which changes the title of the
    // list.
    start().key("Alt+B").type("T").key(SETTLE).key("Alt+F").check([&] {
        EXPECT_TRUE(screen_shows("Auswahl des Zahlungspflichtigen"));
    });
    // One Down stands on the first row, so Enter takes "Meier" and not "Obermeier".
    s.key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(text(slot().name), "Meier");
        EXPECT_EQ(slot().kind, KIND_DEBIT) << "the slot takes the form's kind";
        EXPECT_EQ(int{slot().text_key}, 5);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Pickers, OneOriginatorIsTakenAtOnceAndWritten) {
    originators({originator("Muster GmbH")});
    // A different default lies on disk at the start, so the last check shows that the choice
    // replaced it.
    dir.write("OAuftrag.DTB", master_fixture::HEADER + master_fixture::record_bytes(originator("Alt")));
    start().key("Alt+B").type("U").key(SETTLE).check([&] {
        EXPECT_EQ(text(payment_block.originator.name), "Muster GmbH");
        EXPECT_EQ(text(default_originator.name), "Muster GmbH");
        char line[51];
        originator_line(line);
        EXPECT_EQ(cp437::to_utf8(line), "Muster GmbH, Hauptstr. 1, 53111 Bonn");
    });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("OAuftrag.DTB"), master_fixture::HEADER + master_fixture::record_bytes(originator("Muster GmbH")));
}

TEST_F(Pickers, OriginatorRowsAlignBankAndAccountAndTheChoiceIsWritten) {
    originators({originator("Adler KG", "Sparkasse", "12345"), originator("Becker", "Volksbank Bonn", "9876543210"),
                 originator("Zeller", "Postbank", "77")});
    // The originator lines of the form open the same list.
    start().click(200, 345).check([&] {
        EXPECT_TRUE(screen_shows("Auswahl des Auftraggebers"));
        // The account starts 16 characters behind the bank and the name 12 behind the account,
        // whatever their lengths: "Sparkasse" is followed by 7 spaces, "Volksbank Bonn" by 2.
        EXPECT_TRUE(screen_shows(" Sparkasse       12345       Adler KG "));
        EXPECT_TRUE(screen_shows(" Volksbank Bonn  9876543210  Becker "));
        EXPECT_TRUE(screen_shows(" Postbank        77          Zeller "));
    });
    s.key("Esc").key(SETTLE).check([&] { EXPECT_FALSE(screen_shows("Auswahl des Auftraggebers")); });
    // The list opens afresh after Esc, again with no row chosen, so two Downs lead to the second
    // row, "Becker".
    s.key("Alt+B").type("U").key("Down").key("Down").key("Enter").key(SETTLE).check([&] {
        EXPECT_EQ(text(payment_block.originator.name), "Becker");
        EXPECT_EQ(text(payment_block.originator.bank_name), "Volksbank Bonn");
    });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("OAuftrag.DTB"),
              master_fixture::HEADER + master_fixture::record_bytes(originator("Becker", "Volksbank Bonn", "9876543210")));
}

// Without stored originators the command must leave the screen as it was before the menu opened,
// and must not create a default file.
TEST_F(Pickers, NoOriginatorDoesNothing) {
    std::vector<std::uint8_t> before;
    start().check([&] { before = s.frame(); }).key("Alt+B").type("U").key(SETTLE).check([&] {
        EXPECT_EQ(s.frame(), before);
    });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_FALSE(dir.exists("OAuftrag.DTB"));
}

}  // namespace
