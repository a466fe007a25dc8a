// The SEPA settings dialog, the payee's SEPA data and the notes at start, in the running program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

// GoogleTest builds a new fixture object for each test, so every test runs in a program directory
// of its own and finds only the files it wrote there itself.
class SepaDialogs : public ::testing::Test {
protected:
    test_support::ProgramDir dir;
};

// A new payee Meier, account 532013000 at 37040044, and its SEPA data opened.
Session& open_new_payees_sepa_data(Session& s) {
    // Three Tabs lead from the name to the bank code, which stands before the account number. Both
    // must be filled before the last Alt+S, because the SEPA data are refused without them. The
    // session is returned so that callers can chain their own keys on.
    return s.key("Alt+S")
        .type("e")
        .type("Meier")
        .key("Tab")
        .key("Tab")
        .key("Tab")
        .type("37040044")
        .key("Tab")
        .type("532013000")
        .key("Alt+S");
}

// One F10 is refused and one accepted. The identifier is typed in lower case with blanks and comes
// out as DE98ZZZ09999999999. The check digits 98 do not fit a number ending in 8, so Shift+Tab,
// End and Backspace go back and turn that last digit into 9.
TEST_F(SepaDialogs, SettingsAreChosenCheckedAndWritten) {
    Session s;
    s.key("Alt+O")
        .type("p")
        .check([] {
            EXPECT_TRUE(screen_shows("SEPA-Einstellungen"));
            EXPECT_TRUE(screen_shows("dtaus1.txt"));
        })
        .key("Alt+S")    // SEPA files
        .key("Alt+L")    // the older version
        .key("Alt+B")    // B2B
        .key("Alt+H")    // instant transfers
        .type("de98 zzz 0999 9999 998")  // a wrong check digit
        .key("Tab")
        .key("Del")
        .type("12")
        .key("F10")
        .check([] { EXPECT_TRUE(screen_shows("Gläubiger-ID ist nicht korrekt!")); })
        .key("Enter")
        .check([] { EXPECT_TRUE(screen_shows("SEPA-Einstellungen")) << "the dialog stays open"; })
        .key("Shift+Tab")
        .key("End")
        .key("Backspace")
        .type("9")
        .key("F10")
        .key(SETTLE)
        .check([] { EXPECT_FALSE(screen_shows("SEPA-Einstellungen")); });
    EXPECT_EQ(flow::run_all(s), 0);
    // The whole text is compared, which pins the order of the keys too. Waehrung and
    // Vorabankuendigung were not touched in the dialog, so settings left alone are written out as
    // well.
    EXPECT_EQ(dir.read("SEPA.ini"), "Ausgabe=SEPA\nVersion=03\nWaehrung=DM\nGlaeubigerID=DE98ZZZ09999999999\n"
                                    "Lastschriftart=B2B\nVorlauf=12\nVorabankuendigung=14\nEchtzeit=Ja\n");
    EXPECT_EQ(dir.read("ZEP.ini"), "") << "ZEP.ini is not touched";
}

// The first F10 only raises the question, and Esc there must leave the currency in memory at DM.
// The second F10 with Enter takes the euro.
TEST_F(SepaDialogs, CurrencyChangesOnlyAfterTheQuestionAndTheFormFollows) {
    Session s;
    s.key("Alt+O")
        .type("p")
        .key("Alt+E")
        .key("F10")
        .check([] { EXPECT_TRUE(screen_shows("Alle Beträge aller Blöcke gelten dann als Euro!")); })
        .key("Esc")  // not now: back in the dialog
        .check([] { EXPECT_EQ(sepa_settings.currency, CURRENCY_DM); })
        .key("F10")
        .key("Enter")
        .key(SETTLE)
        .check([&] {
            EXPECT_EQ(sepa_settings.currency, CURRENCY_EURO);
            // The form behind the dialog has to follow at once. The row is read inside the check,
            // at this point of the key sequence, and is also the failure message.
            EXPECT_NE(s.text_row(1).find("0,00 EUR"), std::string::npos) << s.text_row(1);
        })
        .key("Alt+O")
        .type("p")
        .key("Esc")  // cancel changes nothing
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    // Read after the second visit, which ended with Esc, so this also shows that cancelling did
    // not put DM back into the file.
    EXPECT_NE(dir.read("SEPA.ini").find("Waehrung=EUR\n"), std::string::npos);
}

// The path has two refusals: no SEPA data before account and bank code are there, and no OK for a
// mandate with reference and date but no sequence. The inner F10 changes only the table in memory;
// the outer F10 writes the file.
TEST_F(SepaDialogs, PayeeSepaDataAreWrittenWithThePayeesOnOk) {
    Session s;
    s.key("Alt+S")
        .type("e")
        .type("Meier")
        .key("Alt+S")
        .check([] { EXPECT_TRUE(screen_shows("Erst Konto-Nr. und BLZ eingeben!")); })
        .key("Enter")
        .key("Tab")
        .key("Tab")
        .key("Tab")
        .type("37040044")
        .key("Tab")
        .type("532013000")
        .key("Alt+S")
        .check([] {
            EXPECT_TRUE(screen_shows("SEPA-Daten"));
            // The account is padded to ten digits: 37040044 and 0532013000 follow DE89, shown in
            // groups of four.
            EXPECT_TRUE(screen_shows("IBAN errechnet: DE89 3704 0044 0532 0130 00"));
            EXPECT_TRUE(screen_shows("BIC laut Bankliste: COBADEFFXXX"));
        })
        .key("Tab")
        .key("Tab")
        .type("M-7")
        .key("Tab")
        .type("15.01.2024")
        .key("F10")
        .check([] { EXPECT_TRUE(screen_shows("Bitte die Sequenz wählen!")); })
        .key("Enter")
        .key("Alt+F")
        .key("F10")
        .check([&] {
            EXPECT_FALSE(screen_shows("SEPA-Daten"));
            EXPECT_FALSE(dir.exists(MANDATE_FILE)) << "written with the payees";
        })
        .key("F10")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    // The third and fourth fields, IBAN and BIC, stay empty although the dialog showed both:
    // values worked out from the bank code are not stored. The last field is the date of last use,
    // empty for a new mandate.
    EXPECT_EQ(dir.read(MANDATE_FILE), std::string(MANDATE_HEADER) + "\n532013000;37040044;;;M-7;15.01.2024;FRST;\n");
    EXPECT_EQ(payee_last, 0);
}

// The last use belongs to the mandate signed: OK on it keeps it, another reference starts anew.
TEST_F(SepaDialogs, TheLastUseStaysWithItsMandateOnly) {
    // The file must exist before the run. Its account and bank code are those the helper types for
    // Meier, so the dialog opens on this mandate.
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n532013000;37040044;;;ALT;01.01.2020;RCUR;15.02.2024\n");
    Session s;
    open_new_payees_sepa_data(s)
        .key("F10")
        .check([] {
            EXPECT_EQ(mandate_table[0].used_day, 15);
            EXPECT_EQ(mandate_table[0].used_year, 2024);
        })
        .key("Alt+S")
        .key("Tab")
        .key("Tab")
        .key("End")
        .type("-NEU")
        .key("F10")
        .check([] {
            // The changed reference stands in entry 0, so the mandate was replaced in place and
            // not added as a second one.
            EXPECT_STREQ(mandate_table[0].reference, "ALT-NEU");
            EXPECT_EQ(mandate_used(mandate_table[0]), 0) << "a new mandate was never used";
        })
        .key("Esc")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(SepaDialogs, CancellingThePayeeEditorDropsTheSepaDataToo) {
    // This line ends after the sequence, without the field for the last use, and is still
    // accepted. The text is kept in a variable for the comparison at the end.
    const std::string file = std::string(MANDATE_HEADER) + "\n532013000;37040044;;;ALT;01.01.2020;RCUR\n";
    dir.write(MANDATE_FILE, file);
    Session s;
    open_new_payees_sepa_data(s)
        .check([] { EXPECT_TRUE(screen_shows("ALT")); })
        .key("Tab")
        .key("Tab")
        .key("End")
        .type("-NEU")
        .key("F10")
        .check([] { EXPECT_STREQ(mandate_table[0].reference, "ALT-NEU"); })
        .key("Esc")
        .key(SETTLE)
        .check([] { EXPECT_STREQ(mandate_table[0].reference, "ALT") << "read again"; });
    EXPECT_EQ(flow::run_all(s), 0);
    // Equal to the last byte: a line written by the program would end in a further semicolon, so
    // the file was not even rewritten with the old values.
    EXPECT_EQ(dir.read(MANDATE_FILE), file);
}

TEST_F(SepaDialogs, BadLinesOfBothFilesAreNotedOnceAtStart) {
    dir.write("SEPA.ini", "Ausgabe=SEPA\nWaehrung=Taler\n");
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n1;37040044;;;M1;31.02.2024;RCUR\n2;37040044;;;;;\n");
    Session s;
    s.check([] {
         EXPECT_TRUE(screen_shows("SEPA.ini: Standardwert statt ungültiger Zeile:"));
         EXPECT_TRUE(screen_shows("Zeile 2: Waehrung=Taler - ungültiger Wert, Standard gilt"));
     })
        .key("Enter")
        .check([] {
            EXPECT_TRUE(screen_shows("SEPA-Mandate.csv: nicht übernommene Zeilen:"));
            EXPECT_TRUE(screen_shows("Zeile 2: Unterschrift kein Datum TT.MM.JJJJ"));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows("Hinweis"));
            EXPECT_EQ(sepa_settings.output, OUTPUT_SEPA);
            EXPECT_EQ(sepa_settings.currency, CURRENCY_DM);
            EXPECT_EQ(mandate_count, 1);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
