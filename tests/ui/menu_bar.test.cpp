// The menu bar and its pull-downs, driven through the whole program on the headless front end.
#include "app/command_table_test_seam.h"
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/zep_main.h"
#include "tests/app/flow.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Button;
using headless::Options;
using headless::Session;
using test_support::cell_colours;
using test_support::screen_shows;

using Frame = std::vector<std::uint8_t>;

// last_command holds the menu and item of the latest command, counted from 0; {-1, -1} stands for
// none.
bool dispatched(int menu, int item) { return last_command.menu == menu && last_command.item == item; }
bool nothing_dispatched() { return dispatched(-1, -1); }

// Characters from..from+count-1 of a UTF-8 text row.
std::string columns(const std::string& row, int from, int count) {
    std::string out;
    int column = 0;
    for (std::size_t i = 0; i < row.size(); ++column) {
        // n grows over the UTF-8 continuation bytes, those of the form 10xxxxxx, so a letter such
        // as ö counts as one column: Löschen is 8 bytes and 7 columns.
        std::size_t n = 1;
        while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
        if (column >= from && column < from + count) out += row.substr(i, n);
        i += n;
    }
    return out;
}

// One script step: a key name, or "type X", or a click "click X Y [right]", "move X Y".
void step(Session& s, const std::string& line) { ASSERT_TRUE(s.script_line(line)) << line; }

// Gives a test its own program directory with a subdirectory A. dir is a member, so it exists
// before the constructor body uses it and lasts until the test has ended.
class MenuBarFlow : public ::testing::Test {
protected:
    MenuBarFlow() { std::filesystem::create_directory(dir.file("A")); }
    test_support::ProgramDir dir;
};

TEST_F(MenuBarFlow, BarShowsFiveTitlesWithRedFirstLetters) {
    Session s;
    s.check([&] {
        EXPECT_EQ(columns(s.text_row(1), 2, 45), "Datei  Bearbeiten  Stammdaten  Optionen  Ende");
        // Entries 0 to 4 belong to the five titles, and entry 5, column 48, is the end of the bar;
        // 8 * 48 = 384 is where the click tests expect no reaction.
        EXPECT_EQ(menu_bar.menu_positions[0], 1);
        EXPECT_EQ(menu_bar.menu_positions[5], 48);
        EXPECT_EQ(menu_bar.menu_positions[6], -1);
        EXPECT_EQ(cell_colours(s, 2, 1), (std::set<int>{7, 4})) << "D of Datei";
        EXPECT_EQ(cell_colours(s, 3, 1), (std::set<int>{7, 0})) << "a of Datei";
        EXPECT_EQ(cell_colours(s, 9, 1), (std::set<int>{4, 7})) << "B of Bearbeiten";
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(MenuBarFlow, EndeAsksWithoutAPanelAndCancelKeepsTheProgramRunning) {
    Session s;
    Frame before;
    // Compares the strip below the bar from x = 328 to 419 with the picture taken first. Ende
    // starts at column 43, x = 344, so a panel opened under it would change this area.
    auto no_panel_under_ende = [&] {
        // The area a panel under "Ende" would cover, below the bar.
        Frame now = s.frame();
        for (int y = 33; y < 100; ++y)
            for (int x = 328; x < 420; ++x) ASSERT_EQ(now[std::size_t(y) * 640 + std::size_t(x)], before[std::size_t(y) * 640 + std::size_t(x)]);
    };
    s.check([&] { before = s.frame(); })
        .key("Alt+E")
        .check([&] {
            EXPECT_TRUE(dispatched(4, 0));
            EXPECT_TRUE(screen_shows("Hiermit beenden Sie ZEP!"));
            no_panel_under_ende();
        })
        .key("Esc")
        .key("F5")  // taken by the main loop only once the box has closed
        .check([&] {
            EXPECT_EQ(quit_requested, 0);
            EXPECT_EQ(s.frame(), before) << "cancelled: the screen as it was";
            // Cleared by hand, so that the next check proves a new command from the click and not
            // the one left by Alt+E.
            last_command = CommandId{-1, -1};
        })
        .click(8 * 45, 20)  // "Ende" on the bar
        .check([&] {
            EXPECT_TRUE(dispatched(4, 0));
            EXPECT_TRUE(screen_shows("Hiermit beenden Sie ZEP!"));
            no_panel_under_ende();
        })
        .key("Enter")
        .key("Alt+D");  // never read: the loop has ended
    // zep_main is run directly and has to end by the Enter in the box, with Alt+D still in the
    // queue.
    EXPECT_EQ(s.run(zep_main), 0);
    EXPECT_EQ(quit_requested, 1);
}

// One program run per case: the program's resources are loaded once per run.
template <typename Case>
class MenuBarCases : public ::testing::TestWithParam<Case> {
protected:
    MenuBarCases() { std::filesystem::create_directory(dir.file("A")); }
    test_support::ProgramDir dir;
};

// Supplies the suffix of the test's name. GoogleTest wants these unique within the suite and made
// of letters, digits and underscores, so a name field must not hold blanks or umlauts.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> steps;
    int menu, item;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

using KeysChooseItems = MenuBarCases<ChoiceCase>;

TEST_P(KeysChooseItems, Dispatches) {
    const ChoiceCase& c = GetParam();
    Session s;
    for (const std::string& line : c.steps) step(s, line);
    s.check([&] { EXPECT_TRUE(dispatched(c.menu, c.item)) << last_command.menu << "," << last_command.item; })
        .key("Esc");  // whatever the command opened
    EXPECT_EQ(flow::run_all(s), 0);
}

// A panel opens with no item highlighted: the first Down goes to the first item and the first Up
// to the last, so Down, Down, Enter picks item 1. In Datei, which has seven items, the seventh
// Down reaches item 6 and the eighth is back at item 0. Letters work in either case and with Alt,
// as u, U and Alt+U show.
INSTANTIATE_TEST_SUITE_P(
    MenuBar, KeysChooseItems,
    ::testing::Values(
        ChoiceCase{"DownDownEnterIsSortieren", {"key Alt+B", "key Down", "key Down", "key Enter"}, 1, 1},
        // The last item stands below "Ersetzen" and has the command beyond the buttons' ones.
        ChoiceCase{"UpFirstWrapsToVorabankuendigung", {"key Alt+B", "key Up", "key Enter"}, 1, 15},
        ChoiceCase{"UpFromTheFirstItemWraps", {"key Alt+B", "key Down", "key Up", "key Enter"}, 1, 15},
        ChoiceCase{"UpTwiceIsErsetzen", {"key Alt+B", "key Up", "key Up", "key Enter"}, 1, 8},
        ChoiceCase{"LetterV", {"key Alt+B", "type v"}, 1, 15},
        ChoiceCase{"AltV", {"key Alt+B", "key Alt+V"}, 1, 15},
        ChoiceCase{"LetterU", {"key Alt+D", "type U"}, 0, 2},
        ChoiceCase{"SmallLetterU", {"key Alt+D", "type u"}, 0, 2},
        ChoiceCase{"AltU", {"key Alt+D", "key Alt+U"}, 0, 2},
        ChoiceCase{"DownWrapsToTheFirstItem",
                   {"key Alt+D", "key Down", "key Down", "key Down", "key Down", "key Down", "key Down",
                    "key Down", "key Down", "key Enter"},
                   0, 0},
        ChoiceCase{"LetterDReadsDtaus", {"key Alt+D", "type d"}, 0, 4},
        ChoiceCase{"LetterVReadsCsv", {"key Alt+D", "type v"}, 0, 5},
        ChoiceCase{"AltAWritesCsv", {"key Alt+D", "key Alt+A"}, 0, 6},
        ChoiceCase{"StammdatenA", {"key Alt+S", "type a"}, 2, 1},
        ChoiceCase{"OptionenN", {"key Alt+O", "type n"}, 3, 4},
        ChoiceCase{"EmpfaengerOnACreditForm", {"key Alt+B", "type e"}, 1, 2}),
    case_name<ChoiceCase>);

// Follows the labels and letters that change with the form. Command (1, 2) is reached with Z here
// and with e on a credit form; command (2, 1) with E here and with a there. The program starts in
// credit mode, so the first steps have to switch the form.
TEST_F(MenuBarFlow, DebitModeLabelsAndLetters) {
    Session s;
    s.key("Alt+B").type("T")  // "Lastschrift": the form becomes a debit form
        .check([&] { EXPECT_EQ(payment_block.entry_kind, KIND_DEBIT); })
        .key("Alt+B")
        .check([&] {
            EXPECT_TRUE(screen_shows("Zahlungspfl."));
            EXPECT_TRUE(screen_shows("Gutschrift"));
            EXPECT_FALSE(screen_shows("Auftraggeber"));
        })
        .type("Z")
        .check([&] { EXPECT_TRUE(dispatched(1, 2)); })
        .key("Alt+S")
        .check([&] { EXPECT_TRUE(screen_shows("Zahlungspfl.")); })
        .type("E")
        .check([&] { EXPECT_TRUE(dispatched(2, 1)); })
        .key("Esc")
        // V is free in the debit labels too; a block without debits says so.
        .key("Alt+B")
        .type("V")
        .check([&] {
            EXPECT_TRUE(dispatched(1, 15));
            EXPECT_TRUE(screen_shows("Der Block enthält keine Lastschrift."));
        })
        .key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
}

struct ClosingCase {
    const char* name;
    std::vector<std::string> steps;
};
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

using ClosingWithoutChoosing = MenuBarCases<ClosingCase>;

// before is taken ahead of Alt+B and the whole picture is compared, so bar title, highlight and
// covered area have to be back. The steps start with the Bearbeiten panel open.
TEST_P(ClosingWithoutChoosing, DispatchesNothingAndRestoresTheScreen) {
    Session s;
    Frame before;
    s.check([&] { before = s.frame(); }).key("Alt+B");
    for (const std::string& line : GetParam().steps) step(s, line);
    s.check([&] {
        EXPECT_TRUE(nothing_dispatched());
        EXPECT_EQ(s.frame(), before);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The point (300, 10) is right of the panel, which ends at x = 216, and above the title row at y =
// 16 to 31, so the click meets neither an item nor another title.
INSTANTIATE_TEST_SUITE_P(
    MenuBar, ClosingWithoutChoosing,
    ::testing::Values(
        ClosingCase{"Esc", {"key Esc"}},
        ClosingCase{"EscWithAnItemHighlighted", {"key Down", "key Down", "key Esc"}},
        ClosingCase{"KeyThatIsNoLetterOfThePanel", {"type 9"}},
        ClosingCase{"EnterWithoutAHighlightedItem", {"key Enter"}},
        ClosingCase{"ExtendedKeyThatIsNoAltCodeOfThePanel", {"key Down", "key F5"}},
        ClosingCase{"RightClickWithNoItemHighlighted", {"click 300 10 right"}},
        ClosingCase{"LeftClickOutsideTheItems", {"click 300 10"}},
        ClosingCase{"LeftClickOutsideWithAnItemHighlighted", {"key Down", "click 300 10"}}),
    case_name<ClosingCase>);

struct PanelCase {
    const char* name;
    const char* key;
    bool ems;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

using EveryPanel = MenuBarCases<PanelCase>;

// The highlight is moved once before Esc, so the inverted row is part of what has to vanish. The
// result must be the same with and without expanded memory.
TEST_P(EveryPanel, PutsTheScreenBackExactly) {
    Options o;
    o.ems = GetParam().ems;
    Session s(o);
    Frame before;
    s.check([&] { before = s.frame(); })
        .key(GetParam().key)
        .key("Down")
        .check([&] { EXPECT_NE(s.frame(), before) << "the panel is drawn"; })
        .key("Esc")
        .check([&] { EXPECT_EQ(s.frame(), before); });
    EXPECT_EQ(flow::run_all(s), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MenuBar, EveryPanel,
    ::testing::Values(PanelCase{"Datei", "Alt+D", true}, PanelCase{"Bearbeiten", "Alt+B", true},
                      PanelCase{"Stammdaten", "Alt+S", true}, PanelCase{"Optionen", "Alt+O", true},
                      PanelCase{"DateiWithoutEms", "Alt+D", false},
                      PanelCase{"BearbeitenWithoutEms", "Alt+B", false},
                      PanelCase{"StammdatenWithoutEms", "Alt+S", false},
                      PanelCase{"OptionenWithoutEms", "Alt+O", false}),
    case_name<PanelCase>);

TEST_F(MenuBarFlow, PanelGeometryAndHighlight) {
    Session s;
    Frame before;
    s.check([&] { before = s.frame(); })
        .key("Alt+B")
        .check([&] {
            // "Bearbeiten": x1 = 56, 20 columns (for "Vorabankündigung"), 12 rows.
            PanelRect p = panel_rect(1);
            // 20 columns of 8 pixels from 56 end at 216, and 12 rows of 16 pixels down to 224 put
            // the top at 32, right below the title row. The items run from text row 3 to 12, which
            // leaves one row above and one below them.
            EXPECT_EQ(p.x1, 56);
            EXPECT_EQ(p.x2, 216);
            EXPECT_EQ(p.y2, 224);
            EXPECT_EQ(columns(s.text_row(3), 9, 7), "Löschen");
            EXPECT_EQ(columns(s.text_row(11), 9, 8), "Ersetzen");
            EXPECT_EQ(columns(s.text_row(12), 9, 16), "Vorabankündigung");
            // The probes at y = 100 cross the side borders: x = 56, 59 and 65 on the left, 213 and
            // 207 on the right. Light and shadow are swapped between the outer bevel and the
            // sunken frame.
            EXPECT_EQ(s.pixel(p.x1 + 4 - 4, 100), 0) << "black outer bevel line";
            EXPECT_EQ(s.pixel(p.x1 + 4 - 1, 100), 15) << "white bevel";
            EXPECT_EQ(s.pixel(p.x2 - 4 + 1, 100), 8) << "dark grey bevel";
            EXPECT_EQ(s.pixel(p.x1 + 9, 100), 8) << "sunken frame, left";
            EXPECT_EQ(s.pixel(p.x2 - 9, 100), 15) << "sunken frame, right";
            // Bar title in white while the panel is open.
            EXPECT_EQ(cell_colours(s, 10, 1), (std::set<int>{7, 15}));
        })
        .key("Down")
        .check([&] {
            // The first row inverted from x = 68 to 204: grey becomes dark grey.
            for (int x : {68, 100, 204}) EXPECT_EQ(s.pixel(x, 48), 15 - 7) << "x " << x;
            // The strip runs from x1 + 12 = 68 to x2 - 12 = 204, so 67 and 205 are its direct
            // neighbours.
            EXPECT_EQ(s.pixel(67, 48), 7) << "left of the strip";
            EXPECT_EQ(s.pixel(205, 48), 7) << "right of the strip";
        })
        .key("Down")
        .check([&] {
            EXPECT_EQ(s.pixel(100, 48), 7) << "the old highlight undone";
            EXPECT_EQ(s.pixel(100, 64), 8) << "the second row inverted";
        })
        .key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(MenuBarFlow, MouseOpensPanelsAndChoosesItems) {
    Session s;
    // (100, 20) is column 12 of the title row, inside Bearbeiten at columns 9 to 18. (100, 72) is
    // text row 4, and since the items start in row 3 it is the second one.
    s.click(100, 20)  // "Bearbeiten"
        .check([&] {
            EXPECT_TRUE(screen_shows("Sortieren"));
            EXPECT_TRUE(nothing_dispatched()) << "the opening click does not choose";
        })
        .move(100, 72)
        .click(100, 72)  // second row: "Sortieren"
        .check([&] { EXPECT_TRUE(dispatched(1, 1)); });
    EXPECT_EQ(flow::run_all(s), 0);
}

class ClicksBesideTheTitles : public ::testing::TestWithParam<int> {
protected:
    test_support::ProgramDir dir;
};

// The parameter is the x of the click. The values lie on both sides of the titles: x = 7 is the
// last pixel of column 0, 384 the first of column 48.
TEST_P(ClicksBesideTheTitles, OpenNothing) {
    Session s;
    Frame before;
    s.check([&] { before = s.frame(); }).click(GetParam(), 20).check([&] {
        EXPECT_EQ(s.frame(), before);
        EXPECT_TRUE(nothing_dispatched());
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Pixel columns 0-7 (k = 0) and 384 and right of it (k >= 48).
INSTANTIATE_TEST_SUITE_P(MenuBar, ClicksBesideTheTitles, ::testing::Values(0, 7, 384, 400, 639));

TEST_F(MenuBarFlow, WithoutMouseDriverTheKeysMoveTheProgramsPointer) {
    Options o;
    o.mouse = false;
    Session s(o);
    // The first Down highlights item 0 and the second item 1, so Enter has to give (3, 1) without
    // a mouse as well.
    s.key("Alt+O").key("Down").key("Down").key("Enter").check([&] {
        EXPECT_TRUE(dispatched(3, 1));
        EXPECT_TRUE(screen_shows("Diskettenlaufwerk-Installation"));
    });
    s.key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
}

// Help is asked for in two ways, F1 for the highlighted item and the right button for the item
// under the pointer. A bubble takes its own Esc and the panel stays, which is why two follow the
// right click: one for the bubble, one for the panel. Info has no text, so both ways must leave
// the picture alone.
TEST_F(MenuBarFlow, HelpOverItems) {
    Session s;
    Frame with_panel;
    s.key("Alt+D").key("Down")
        .check([&] { with_panel = s.frame(); })
        .key("F1")
        .check([&] { EXPECT_TRUE(screen_shows("Auswahl eines Über-")); })
        .key("Esc")  // dismisses the bubble only
        .check([&] {
            EXPECT_EQ(s.frame(), with_panel) << "panel still open, highlight unchanged";
            EXPECT_TRUE(nothing_dispatched());
        })
        .move(60, 56)
        .click(60, 56, Button::Right)
        .check([&] { EXPECT_TRUE(screen_shows("Auswahl eines Über-")); })
        .key("Esc")
        .key("Esc")
        .key("Alt+O")
        .key("Up")
        .key("Up")  // "Info", above "SEPA"
        .check([&] { with_panel = s.frame(); })
        .key("F1")
        .check([&] { EXPECT_EQ(s.frame(), with_panel) << "no help for Info"; })
        .click(280, 120, Button::Right)
        .check([&] {
            // Unlike a right click beside the items, which closes the panel, one on an item
            // without help has no effect.
            EXPECT_EQ(s.frame(), with_panel) << "nor on the right button; the panel stays";
            EXPECT_TRUE(nothing_dispatched());
        })
        .key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
