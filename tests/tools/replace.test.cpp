// Replace in purpose, through the running program: "Ersetzen" in the "Bearbeiten" menu.
#include "tools/replace_purpose.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

constexpr int DIALOG_X = 8 * 15, DIALOG_Y = 16 * 7;
constexpr const char* CONFIRM_TEXT = "Soll der Verwendungszweck ersetzt werden?";
constexpr const char* OVERFLOW_TEXT = "Feldgröße wird überschritten! Trotzdem ersetzen?";

// Slots 0 ... n - 1 with the purpose lines given (UTF-8); the form shows slot `current`.
void set_up(const std::vector<std::vector<std::string>>& purposes, int current = 0) {
    for (std::size_t i = 0; i < purposes.size(); ++i) {
        flow::fill_slot(int(i), ("Name " + std::to_string(i)).c_str());
        for (std::size_t l = 0; l < purposes[i].size(); ++l)
            flow::set(payment_block.slots[i].purpose[l], cp437::from_utf8(purposes[i][l]).c_str());
        // The payee's purpose is line 2: the payee counts as compared with the lines set.
        PaymentRecord& r = payment_block.slots[i];
        r.payee_checksum = payee_checksum_of(payee_candidate(r));
    }
    flow::show_block(int(purposes.size()) - 1, current);
}

std::string line(int slot, int l) { return cp437::to_utf8(payment_block.slots[slot].purpose[l]); }

// The dialog's rows as read back from the screen, for the texts offered again.
std::string row_with(const std::string& label) {
    for (const std::string& row : headless::read_text_grid())
        if (row.find(label) != std::string::npos) return row;
    return "";
}

// What the dialog's field holds.
std::string field_text(int field) {
    const FormField& f = form_editor.fields[field];
    return std::string(f.cells, std::size_t(f.last + 1));
}

// How the check box "Bestätigen" is toggled.
enum class Toggle { None, Click, AltB };

// Opens the dialog, replaces both texts it offers, toggles the check box when asked to and
// confirms with F10.
Session& replace(Session& s, const std::string& search, const std::string& with, Toggle toggle) {
    s.key("Alt+B").type("R");
    for (const std::string* text : {&search, &with}) {
        for (int i = 0; i < 27; ++i) s.key("Del");
        if (!text->empty()) s.type(*text);
        s.key("Enter");
    }
    if (toggle == Toggle::Click) s.click(DIALOG_X + 60, DIALOG_Y + 120);
    if (toggle == Toggle::AltB) s.key("Alt+B");
    return s.key("F10");
}

Session& replace(Session& s, const std::string& search, const std::string& with, bool toggle = false) {
    return replace(s, search, with, toggle ? Toggle::Click : Toggle::None);
}

// A button of a three-button message box at column 10, row 10 holding the text (UTF-8).
void answer(Session& s, const std::string& text, int button) {
    const int W = int(cp437::from_utf8(text).size()) + 6, C = (W / 2) * 8;
    const int lefts[3] = {C - 133, C - 43, C + 47};
    s.click(80 + lefts[button] + 20, 16 * 10 - 6 + 70);
}

// Every flow runs in a fresh program directory.
class ReplaceInPurpose : public ::testing::Test {
protected:
    test_support::ProgramDir dir;
};

TEST_F(ReplaceInPurpose, UmlautsFoldButSharpSDoesNot) {
    Session s;
    s.check([] {
        // Line 2 is the payee's purpose: left alone, so that the second run asks no payee question.
        set_up({{"Miete MÄRZ", "Miete maerz", "Rest März"}, {"Straße 5", "STRASSE 7", "straße"}});
    });
    replace(s, "märz", "April", true);  // confirming off
    replace(s, "STRAßE", "Weg");
    s.key(flow::SETTLE).check([] {
        EXPECT_EQ(line(0, 0), "Miete April");
        EXPECT_EQ(line(0, 1), "Miete maerz");
        EXPECT_EQ(line(0, 2), "Rest April");
        EXPECT_EQ(line(1, 0), "Weg 5");
        EXPECT_EQ(line(1, 1), "STRASSE 7");
        EXPECT_EQ(line(1, 2), "Weg");
        EXPECT_FALSE(screen_shows(CONFIRM_TEXT)) << "no questions with confirming off";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(ReplaceInPurpose, FieldWidthsAndTheOverflowQuestion) {
    Session s;
    // Four characters replaced by nine: 22 grow to 27, 15 in purpose line 3 to 20.
    const std::string l22 = "Abschlag Juni 2024 X 1";
    const std::string l23 = "Abschlag Juni 2024 XY 1";
    const std::string p15 = "Juni Rate 1 2 3";
    const std::string p16 = "Juni Rate 1 2 34";
    s.check([&] { set_up({{l22, "", p15}, {l23, "", p16}, {l23}}); });
    replace(s, "juni", "September", true);
    s.check([&] {
         EXPECT_TRUE(screen_shows("Ersetzen mit Abschneiden"));
         EXPECT_TRUE(screen_shows(OVERFLOW_TEXT));
         EXPECT_EQ(payment_block.current_index, 1) << "the slot asked about is on the form";
         EXPECT_EQ(line(0, 0), "Abschlag September 2024 X 1") << "27 characters fit";
         EXPECT_EQ(line(0, 2), "September Rate 1 2 3") << "20 characters fit line 3";
     });
    answer(s, OVERFLOW_TEXT, 0);  // yes: cut to the width
    s.check([] { EXPECT_TRUE(screen_shows(OVERFLOW_TEXT)) << "line 3 of slot 1 is one too long"; });
    answer(s, OVERFLOW_TEXT, 1);  // no
    s.check([] { EXPECT_EQ(payment_block.current_index, 2); });
    answer(s, OVERFLOW_TEXT, 2);  // cancel: the run stops here
    s.key(flow::SETTLE).check([&] {
        EXPECT_EQ(line(1, 0), "Abschlag September 2024 XY ") << "the first 27 characters";
        EXPECT_EQ(line(1, 2), p16);
        EXPECT_EQ(line(2, 0), l23);
        EXPECT_EQ(payment_block.current_index, 0) << "back on the slot shown before";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(ReplaceInPurpose, ConfirmingEachAndCancelKeepsWhatWasDone) {
    Session s;
    s.check([] { set_up({{"Mai Mai"}, {"Mai"}, {"Mai", "Mai"}}, 2); });
    replace(s, "Mai", "Juni");
    s.check([] {
         EXPECT_TRUE(screen_shows(CONFIRM_TEXT));
         EXPECT_EQ(payment_block.current_index, 0);
     });
    answer(s, CONFIRM_TEXT, 0);  // slot 0: yes
    answer(s, CONFIRM_TEXT, 1);  // slot 1: no
    answer(s, CONFIRM_TEXT, 0);  // slot 2, line 1: yes
    answer(s, CONFIRM_TEXT, 2);  // slot 2, line 2: cancel
    s.key(flow::SETTLE).check([] {
        EXPECT_EQ(line(0, 0), "Juni Mai") << "only the first occurrence";
        EXPECT_EQ(line(1, 0), "Mai");
        EXPECT_EQ(line(2, 0), "Juni");
        EXPECT_EQ(line(2, 1), "Mai");
        EXPECT_EQ(payment_block.current_index, 2);
        EXPECT_FALSE(screen_shows(CONFIRM_TEXT));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Without a mouse: the questions are answered with J, N and Esc, the check box with Alt+B.
TEST_F(ReplaceInPurpose, ByKeysAlone) {
    headless::Options no_mouse;
    no_mouse.mouse = false;
    Session s(no_mouse);
    s.check([] { set_up({{"Juni"}, {"Abschlag Juni 2024 XY 1"}, {"Juni"}, {"Juni"}}); });
    replace(s, "juni", "September");
    s.check([] { EXPECT_TRUE(screen_shows(CONFIRM_TEXT)); }).type("j");  // slot 0: yes
    s.check([] { EXPECT_TRUE(screen_shows(OVERFLOW_TEXT)); }).type("N");  // slot 1 would be cut: no
    s.check([] { EXPECT_TRUE(screen_shows(CONFIRM_TEXT)); }).key("Esc");  // slot 2: "Abbruch"
    s.key(flow::SETTLE).check([] {
        EXPECT_EQ(line(0, 0), "September");
        EXPECT_EQ(line(1, 0), "Abschlag Juni 2024 XY 1");
        EXPECT_EQ(line(2, 0), "Juni");
        EXPECT_EQ(line(3, 0), "Juni");
    });
    replace(s, "juni", "Mai", Toggle::AltB);  // confirming off: no question at all
    s.key(flow::SETTLE).check([] {
        EXPECT_FALSE(screen_shows(CONFIRM_TEXT));
        EXPECT_EQ(line(1, 0), "Abschlag Mai 2024 XY 1");
        EXPECT_EQ(line(3, 0), "Mai");
        EXPECT_EQ(replace_confirm, 0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(ReplaceInPurpose, AnEmptySearchTextGoesInFrontOfEveryLine) {
    Session s;
    s.check([] { set_up({{"Miete", "", "Nr. 4"}, {"", "Zins"}}); });
    replace(s, "", "X.", true);
    s.key(flow::SETTLE).check([] {
        EXPECT_EQ(line(0, 0), "X.Miete");
        EXPECT_EQ(line(0, 1), "") << "empty lines stay empty";
        EXPECT_EQ(line(0, 2), "X.Nr. 4");
        EXPECT_EQ(line(1, 0), "");
        EXPECT_EQ(line(1, 1), "X.Zins");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(ReplaceInPurpose, TheDialogKeepsItsTextsAndCancelForgetsChanges) {
    Session s;
    s.check([] { set_up({{"alt"}}); });
    replace(s, "alt", "neu", true);
    s.key(flow::SETTLE)
        .check([] {
            EXPECT_STREQ(replace_search_text, "alt");
            EXPECT_STREQ(replace_with_text, "neu");
            EXPECT_EQ(replace_confirm, 0);
            EXPECT_EQ(line(0, 0), "neu");
        })
        .key("Alt+B").type("R")
        .check([] {
            EXPECT_TRUE(screen_shows("Ersetzen im Verwendungszweck"));
            EXPECT_EQ(field_text(0), "alt");
            EXPECT_EQ(field_text(1), "neu");
            EXPECT_NE(row_with("Ersetzen durch").find("neu"), std::string::npos);
            EXPECT_EQ(form_editor.current_field, 0) << "the cursor starts in the search field";
            EXPECT_EQ(form_editor.cursor, 0);
        })
        .type("xyz")
        .key("Enter")  // moves to the next field, does not confirm
        .check([] { EXPECT_TRUE(screen_shows("Ersetzen im Verwendungszweck")); })
        .click(DIALOG_X + 60, DIALOG_Y + 120)
        .key("Esc")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows("Ersetzen im Verwendungszweck"));
            EXPECT_STREQ(replace_search_text, "alt");
            EXPECT_STREQ(replace_with_text, "neu");
            EXPECT_EQ(replace_confirm, 0);
        })
        .key("Alt+B").type("R")
        .check([] {
            EXPECT_EQ(field_text(0), "alt");
            EXPECT_EQ(field_text(1), "neu");
        })
        .click(DIALOG_X + 210 + 40, DIALOG_Y + 149 + 10)  // cancel
        .key(flow::SETTLE)
        .check([] { EXPECT_EQ(line(0, 0), "neu"); });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST(ReplaceAt, CutsToTheWidth) {
    struct Case {
        const char *line, *with;
        int width, position, search_length;
        const char* result;
    } cases[] = {
        {"Miete Mai", "Juni", 27, 6, 3, "Miete Juni"},
        {"Mai", "", 27, 0, 3, ""},
        {"abc", "XY", 27, 0, 0, "XYabc"},
        {"12345678901234567890", "ABCDE", 20, 0, 1, "ABCDE234567890123456"},
    };
    for (const Case& c : cases) {
        char line[28];
        std::strcpy(line, c.line);
        replace_at(line, c.width, c.position, c.search_length, c.with);
        EXPECT_STREQ(line, c.result) << c.line;
    }
}

}  // namespace
