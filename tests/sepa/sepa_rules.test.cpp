// The rules under the SEPA files: the settings file, the creditor identifier, the mandate file,
// the character set and the conversion from DM.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_text.h"
#include "settings/sepa_settings.h"
#include "bank_codes/bank_info.h"
#include "bank_codes/iban.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"

namespace {

// The notes start afresh with each call: further down, eight bad lines parsed after a call that
// left one note give a count of 8, not 9.
SepaSettings parsed(const std::string& text, SepaSettingsNotes& notes) {
    return parse_sepa_settings(text.data(), int(text.size()), notes);
}

TEST(SepaSettingsFile, ValuesAndDefaults) {
    SepaSettingsNotes notes;
    // An empty text is a valid file: every value takes its default and nothing is noted.
    const SepaSettings d = parsed("", notes);
    EXPECT_EQ(d.output, OUTPUT_DTAUS);
    EXPECT_EQ(d.version, SEPA_VERSION_CURRENT);
    EXPECT_EQ(d.currency, CURRENCY_DM);
    EXPECT_STREQ(d.creditor_id, "");
    EXPECT_EQ(d.debit_kind, DEBIT_CORE);
    EXPECT_EQ(d.lead_days, 1);
    EXPECT_EQ(d.instant, 0) << "instant transfers only when chosen";
    EXPECT_EQ(notes.count, 0);

    // By hand: any letter case, blanks around and inside the identifier, CR LF, comments, a BOM.
    const SepaSettings s = parsed("\xEF\xBB\xBF# ZEP\r\nausgabe = sepa\r\nVersion=03\nWAEHRUNG=eur\n"
                                  "GlaeubigerID = de98 zzz 099 999 999 99\n; B2B\nLastschriftart=B2B\nVorlauf=5\n"
                                  "VORABANKUENDIGUNG=10\nechtzeit=JA",
                                  notes);
    EXPECT_EQ(notes.count, 0) << notes.lines[0];
    EXPECT_EQ(s.output, OUTPUT_SEPA);
    // Version 03 is the older message version; the default, written out as 09, is the current one.
    EXPECT_EQ(s.version, SEPA_VERSION_OLDER);
    EXPECT_EQ(s.currency, CURRENCY_EURO);
    // The parser drops the blanks and raises the letters before the identifier is checked, since
    // the check itself refuses small letters, as the test of creditor identifiers shows.
    EXPECT_STREQ(s.creditor_id, "DE98ZZZ09999999999");
    // The value comes from the Lastschriftart line; the line "; B2B" before it is a comment, as a
    // semicolon starts one just like the # sign.
    EXPECT_EQ(s.debit_kind, DEBIT_B2B);
    EXPECT_EQ(s.lead_days, 5);
    EXPECT_EQ(s.prenotice_days, 10);
    EXPECT_EQ(d.prenotice_days, 14) << "fourteen days unless agreed otherwise";
    // The last line has no line end and still counts.
    EXPECT_EQ(s.instant, 1);

    // What the program writes it reads back the same.
    char text[256];
    // The returned length marks the end of the text, so the checks below do not rely on a
    // terminator.
    const int n = sepa_settings_text(s, text, int(sizeof text));
    const SepaSettings again = parsed(std::string(text, std::size_t(n)), notes);
    EXPECT_EQ(notes.count, 0);
    // Whatever the input looked like, the output has one fixed form: the program's spelling of
    // names and values, one order, plain LF, and no comments or byte order mark.
    EXPECT_EQ(std::string(text, std::size_t(n)),
              "Ausgabe=SEPA\nVersion=03\nWaehrung=EUR\nGlaeubigerID=DE98ZZZ09999999999\n"
              "Lastschriftart=B2B\nVorlauf=5\nVorabankuendigung=10\nEchtzeit=Ja\n");
    EXPECT_EQ(again.output, s.output);
    EXPECT_EQ(again.instant, s.instant);
    EXPECT_EQ(again.currency, s.currency);
    EXPECT_STREQ(again.creditor_id, s.creditor_id);
    EXPECT_EQ(again.lead_days, s.lead_days);
    EXPECT_EQ(again.prenotice_days, s.prenotice_days);
}

TEST(SepaSettingsFile, EachBadLineKeepsItsDefaultAndIsNoted) {
    struct Case {
        const char* line;
        // A piece of the expected note, not always the whole of it, written in UTF-8.
        const char* noted;
    } cases[] = {
        {"Ausgabe=Diskette", "Zeile 1: Ausgabe=Diskette - ungültiger Wert, Standard gilt"},
        {"Version=10", "ungültiger Wert"},
        {"Waehrung=USD", "ungültiger Wert"},
        {"GlaeubigerID=DE99ZZZ09999999999", "ungültiger Wert"},  // wrong check digits
        {"Lastschriftart=COR1", "ungültiger Wert"},
        {"Vorlauf=31", "ungültiger Wert"},
        {"Vorlauf=-1", "ungültiger Wert"},
        {"Vorlauf=", "ungültiger Wert"},
        {"Vorabankuendigung=61", "ungültiger Wert"},
        {"Vorabankuendigung=vierzehn", "ungültiger Wert"},
        {"Echtzeit=Vielleicht", "ungültiger Wert"},
        {"Farbe=blau", "Zeile 1: Farbe=blau - unbekannter Name"},
        {"nur Text", "kein Eintrag Name=Wert"},
    };
    for (const Case& c : cases) {
        // The good line after the bad one must set a different name, because a name given twice is
        // a case of its own, tested after the loop. So Vorlauf cases are followed by Version and
        // all others by Vorlauf.
        SepaSettingsNotes notes;
        // The line after the bad one still counts.
        const bool lead = std::strncmp(c.line, "Vorlauf", 7) == 0;
        const SepaSettings s = parsed(std::string(c.line) + (lead ? "\nVersion=03\n" : "\nVorlauf=7\n"), notes);
        // Fatal on a mismatch, since the first note is read next.
        ASSERT_EQ(notes.count, 1) << c.line;
        // The notes are in code page 437, so the expected text is converted first; the ü of
        // "ungültig" would not match otherwise.
        EXPECT_NE(std::strstr(notes.lines[0], cp437::from_utf8(c.noted).c_str()), nullptr)
            << c.line << ": " << notes.lines[0];
        EXPECT_EQ(s.output, OUTPUT_DTAUS) << c.line;
        EXPECT_EQ(s.currency, CURRENCY_DM) << c.line;
        EXPECT_EQ(s.debit_kind, DEBIT_CORE) << c.line;
        EXPECT_STREQ(s.creditor_id, "") << c.line;
        // For a bad Vorlauf line the lead stays at its default of 1, and the version shows that
        // the next line was read; in the other cases the 7 from the next line shows it.
        EXPECT_EQ(s.lead_days, lead ? 1 : 7) << c.line;
        EXPECT_EQ(s.version, lead ? SEPA_VERSION_OLDER : SEPA_VERSION_CURRENT) << c.line;
    }
    SepaSettingsNotes notes;
    // A repeated name is noted under the number of the second line, and the value from the first
    // line stays.
    EXPECT_EQ(parsed("Ausgabe=SEPA\nAusgabe=DTAUS\n", notes).output, OUTPUT_SEPA) << "the first one counts";
    ASSERT_EQ(notes.count, 1);
    EXPECT_NE(std::strstr(notes.lines[0], "Zeile 2: Ausgabe=DTAUS - doppelt"), nullptr) << notes.lines[0];
    parsed("a\nb\nc\nd\ne\nf\ng\nh\n", notes);
    EXPECT_EQ(notes.count, 8) << "every bad line counts, the first ones are kept";
}

TEST(SepaSettingsFile, MissingFileKeepsTheDefaultsWithoutANote) {
    test_support::ProgramDir dir(test_support::EMPTY);
    // Set to something other than the default, so that the check below proves the load resets the
    // settings even when there is no file.
    sepa_settings.output = OUTPUT_SEPA;
    load_sepa_settings();
    EXPECT_EQ(sepa_settings.output, OUTPUT_DTAUS);
    EXPECT_EQ(sepa_settings_notes.count, 0);

    sepa_settings.currency = CURRENCY_EURO;
    std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999999");
    ASSERT_TRUE(save_sepa_settings());
    // Values still at their default are written out too, so the file lists every setting by name.
    EXPECT_EQ(dir.read("SEPA.ini"),
              "Ausgabe=DTAUS\nVersion=09\nWaehrung=EUR\nGlaeubigerID=DE98ZZZ09999999999\n"
              "Lastschriftart=CORE\nVorlauf=1\nVorabankuendigung=14\nEchtzeit=Nein\n");
    // Clears what was set in memory, so the values checked afterwards can only come from the file.
    sepa_settings = SepaSettings{};
    load_sepa_settings();
    EXPECT_EQ(sepa_settings.currency, CURRENCY_EURO);
    EXPECT_STREQ(sepa_settings.creditor_id, "DE98ZZZ09999999999");
}

// The file as the program reads it: every kind of line end, a line far too long (named, and the
// lines after it read), line numbers from 1, a file longer than the program reads.
TEST(SepaSettingsFile, LineEndsLongLinesAndTheirNumbersAsTheFileHasThem) {
    test_support::ProgramDir dir(test_support::EMPTY);
    struct Case {
        const char* what;
        std::string file;
        const char* noted;  // the first note, "" for none
        // 3 when the Vorlauf line was reached; 1, the default, when it lies beyond the part of the
        // file that is read.
        std::int16_t lead_days;
    } cases[] = {
        {"lone CR", "Ausgabe=SEPA\rVorlauf=3\r", "", 3},
        {"CR LF", "Ausgabe=SEPA\r\nVorlauf=3\r\n", "", 3},
        {"a line of a megabyte", "Ausgabe=SEPA\n" + std::string(1 << 20, 'x') + "\nVorlauf=3\n",
         "Zeile 2: xxxxxxxxxxxxxxxxxxxxxxxxxxxx - zu lang, nicht beachtet", 3},
        {"longer than the program reads", "Ausgabe=SEPA\n" + std::string(20000, '\n') + "Vorlauf=3\n",
         "Zeile ", 1},
    };
    // Each round replaces the file and loads it into the global settings and notes. Ausgabe=SEPA
    // comes first in every file, so it must be taken whatever follows.
    for (const Case& c : cases) {
        dir.write("SEPA.ini", c.file);
        load_sepa_settings();
        EXPECT_EQ(sepa_settings.output, OUTPUT_SEPA) << c.what;
        EXPECT_EQ(sepa_settings.lead_days, c.lead_days) << c.what;
        // An empty expectation means a clean load. The round ends here, as there is no first note
        // to look at.
        if (!c.noted[0]) {
            EXPECT_EQ(sepa_settings_notes.count, 0) << c.what << ": " << sepa_settings_notes.lines[0];
            continue;
        }
        ASSERT_EQ(sepa_settings_notes.count, 1) << c.what;
        EXPECT_NE(std::strstr(sepa_settings_notes.lines[0], c.noted), nullptr) << c.what << ": " << sepa_settings_notes.lines[0];
        EXPECT_EQ(std::strstr(sepa_settings_notes.lines[0], "Zeile 0"), nullptr) << sepa_settings_notes.lines[0];
    }
    // The notes still hold the last case, so the oversized file has to stay at the end of the
    // list. The text searched for stops before the ß, which is a different byte in code page 437
    // than in this source.
    EXPECT_NE(std::strstr(sepa_settings_notes.lines[0], "Datei zu gro"), nullptr) << sepa_settings_notes.lines[0];
}

// Creditor identifiers: the business code (positions 5-7) is left out of the check.
TEST(CreditorId, CheckDigitsByIso7064) {
    // Worked for DE98ZZZ09999999999: without ZZZ the digits 09999999999 are followed by 1314 for
    // DE (D is 13, E is 14) and by 98, and that number leaves 1 when divided by 97. ABC in place
    // of ZZZ therefore changes nothing, while check digits 97 leave 0 and fail.
    struct Case {
        const char* id;
        int valid;
    } cases[] = {
        {"DE98ZZZ09999999999", 1}, {"DE98ABC09999999999", 1}, {"DE97ZZZ09999999999", 0},
        {"DE98ZZZ09999999998", 0}, {"DE98ZZZ0999999999", 0},  {"AT61ZZZ01234567890", 1},
        {"DE98ZZ!09999999999", 0}, {"de98ZZZ09999999999", 0}, {"", 0}, {"DE98ZZZ", 0},
    };
    // Being left out of the sum does not free the business code from rules: ZZ! is refused. So are
    // small letters, an identifier one digit short and an empty one.
    for (const Case& c : cases) EXPECT_EQ(creditor_id_valid(c.id), c.valid) << c.id;
}

// Accounts with IBANs people know: the bank data's construction and check, and the test's own.
TEST(Iban, KnownCheckDigits) {
    // The account is filled up with zeros to ten digits behind the eight of the bank code:
    // 532013000 at 37040044 becomes 370400440532013000 after DE89.
    struct Case {
        const char* account;
        const char* bank_code;
        const char* iban;
    } cases[] = {
        {"532013000", "37040044", "DE89370400440532013000"},
        {"12345678", "21050170", "DE68210501700012345678"},
        {"202051", "12030000", "DE02120300000000202051"},
        {"648489890", "50010517", "DE12500105170648489890"},
        {"137075030", "50010517", "DE02500105170137075030"},
    };
    for (const Case& c : cases) {
        SepaAccount a{};
        ASSERT_EQ(sepa_account(c.account, c.bank_code, a), 1) << c.account;
        EXPECT_STREQ(a.iban, c.iban);
        // The test's own calculation has to reach the same IBAN, so the expected value is
        // confirmed by two separate routes.
        EXPECT_EQ(sepa_test::german_iban(c.account, c.bank_code), c.iban);
        EXPECT_EQ(iban_valid(c.iban), 1) << c.iban;
        std::string wrong = c.iban;
        // Raises the first check digit by one, DE89 to DE99 for instance, and would turn a 9 into
        // 0. The number checked then moves by 10 or by 90; neither is a multiple of 97, so the
        // result cannot be valid.
        wrong[2] = wrong[2] == '9' ? '0' : char(wrong[2] + 1);
        EXPECT_EQ(iban_valid(wrong.c_str()), 0) << wrong;
    }
    // The check is not limited to German IBANs or to their length of 22 characters.
    EXPECT_EQ(iban_valid("AT611904300234573201"), 1) << "another country's";
    EXPECT_EQ(iban_valid("DE8937040044053201300"), 0) << "one digit short";
    // Z counts as 35 in the check digits' sum, and here it fits them: no German IBAN all the same.
    EXPECT_EQ(iban_valid("DE125Z0105170648489890"), 0) << "a letter in the bank code";
}

TEST(SepaText, CharacterSetAndLengths) {
    struct Case {
        const char* text;  // UTF-8 here, code page 437 in the program
        // The longest result allowed, counted after replacement, when ä has already become two
        // characters.
        int max;
        const char* sepa;
    } cases[] = {
        {"Müller & Söhne GmbH", 70, "Mueller + Soehne GmbH"},
        {"ÄÖÜ äöü ß", 70, "AeOeUe aeoeue ss"},
        {"3% Skonto DM 12,34", 70, "3 Prozent Skonto DM 12,34"},
        {"  A  *  B$  ", 70, "A B"},
        {"Rg. 4711/2 (Kd.-Nr.: 8) 'x'+?", 70, "Rg. 4711/2 (Kd.-Nr.: 8) 'x'+?"},
        {"Straße", 4, "Stra"},
        {"ab cd", 3, "ab"},  // no blank at the end
        {"*$*", 70, ""},
    };
    for (const Case& c : cases) {
        char out[200];
        // The limit and the size of the buffer are separate arguments; here the buffer is larger
        // than every limit, so the limit alone decides where the text is cut.
        const int n = sepa_text(cp437::from_utf8(c.text).c_str(), c.max, out, sizeof out);
        EXPECT_STREQ(out, c.sepa) << c.text;
        // The result is the length of the text written, without its terminator.
        EXPECT_EQ(n, int(std::strlen(c.sepa)));
    }
    // 27 umlauts are 54 characters, a name is cut at 70.
    std::string umlauts;
    // One byte for each ä, written as its code page 437 value, so no conversion is needed here.
    for (int i = 0; i < 27; ++i) umlauts += "\x84";  // ä
    char out[SEPA_NAME_LENGTH + 1];
    EXPECT_EQ(sepa_text(umlauts.c_str(), SEPA_NAME_LENGTH, out, sizeof out), 54);
    // 54 umlauts would become 108 characters. The buffer has room for exactly the longest name and
    // its terminator.
    EXPECT_EQ(sepa_text((umlauts + umlauts).c_str(), SEPA_NAME_LENGTH, out, sizeof out), 70);

    const char purpose[3][28] = {"Rechnung 4711", "", "Kunde 08/15"};
    char remittance[SEPA_REMITTANCE_LENGTH + 1];
    sepa_remittance(purpose, remittance, sizeof remittance);
    EXPECT_STREQ(remittance, "Rechnung 4711 Kunde 08/15") << "empty lines leave no gap";
    char full[3][28];
    for (auto& line : full) {
        std::memset(line, 0, sizeof line);
        // Fills 27 of the 28 bytes; the last one stays zero and ends the line.
        std::memcpy(line, umlauts.c_str(), 27);  // 54 characters each, 164 joined
    }
    // The joined text has its blanks at positions 55 and 110. The cut does not fall on either, so
    // no trailing blank is dropped and the result has the full length.
    EXPECT_EQ(sepa_remittance(full, remittance, sizeof remittance), SEPA_REMITTANCE_LENGTH);
}

TEST(SepaAmounts, ConversionFromDmPerPayment) {
    // Each amount on its own: pfennigs / 1.95583 rounded to the cent, computed here in long double.
    // No amount falls on half a cent exactly (the rate's numerator is odd), so the rounding
    // direction of ties never matters; away from zero is what the program states.
    const long long samples[] = {1, 2, 3, 50, 97, 98, 99, 100, 195583, 195584, 391166, 123456,
                                 999999, 1000000, 150000099, 1500000099, 4000000000};
    // The small samples lie close to rounding limits: 3 pfennigs are 1.53 cents and become 2,
    // while 97 (49.59) and 98 (50.11) both become 50. The largest sample no longer fits in a
    // signed 32-bit integer.
    for (long long pf : samples) {
        const long long expected = std::llround(static_cast<long double>(pf) / 1.95583L);
        EXPECT_EQ(dm_to_euro_cents(pf), expected) << pf;
        // Negative amounts must mirror the positive ones, which rules out rounding that always
        // goes down.
        EXPECT_EQ(dm_to_euro_cents(-pf), -expected) << -pf;
    }
    EXPECT_EQ(dm_to_euro_cents(195583), 100000) << "1955.83 DM are 1000.00 EUR";

    // The form accepted is digits, a comma and exactly two decimals. Nothing before the comma
    // counts as zero, thousands dots are refused, and the last amount has the right form but is
    // refused as too large.
    struct Case {
        const char* amount;
        bool ok;
        long long hundredths;
    } cases[] = {{"1234,56", true, 123456}, {"0,01", true, 1}, {"15000000,99", true, 1500000099},
                 {"12,5", false, 0},      {"12", false, 0},   {"1.234,56", false, 0},
                 {",50", true, 50},        {"", false, 0},     {"99999999999999,99", false, 0}};
    for (const Case& c : cases) {
        std::int64_t h = -1;
        // The size passed includes the terminator.
        EXPECT_EQ(amount_hundredths(c.amount, std::strlen(c.amount) + 1, h), c.ok) << c.amount;
        // The value is looked at only on success; what a refused amount leaves in h is not laid
        // down here.
        if (c.ok) {
            EXPECT_EQ(h, c.hundredths) << c.amount;
        }
    }
    char text[24];
    format_cents(123456, text, sizeof text);
    EXPECT_STREQ(text, "1234.56");
    // Amounts under one unit get a leading zero and two decimals. The separator is a point, as the
    // SEPA files need, not the comma of the program's own amounts.
    format_cents(7, text, sizeof text);
    EXPECT_STREQ(text, "0.07");
}

std::string mandate_file(const std::string& lines) { return std::string(MANDATE_HEADER) + "\n" + lines; }

// The table must have room for MANDATE_CAPACITY entries, because that is the limit passed on
// whatever the caller hands in. The result is the number of mandates taken.
int parse(const std::string& text, Mandate* table, MandateNotes& notes) {
    return parse_mandates(text.data(), int(text.size()), table, MANDATE_CAPACITY, notes);
}

TEST(MandateFile, GoodLinesAndTheirRoundTrip) {
    static Mandate table[MANDATE_CAPACITY];
    MandateNotes notes;
    const std::string text = mandate_file(
        "532013000;37040044;;;M-2024-001;01.02.2024;FRST\r\n"
        "0012345;37050198;DE89 3704 0044 0532 0130 00;cobadeffxxx;;;\r\n"
        "\"4711\";\"10000000\";\"\";\"\";\"Mitglied 7, Jugend\";29.02.2024;RCUR;31.12.2024\n"
        "99;12030000\n"
        "\n");
    // Four lines hold data; the blank one at the end is neither a mandate nor a fault.
    ASSERT_EQ(parse(text, table, notes), 4) << notes.lines[0];
    EXPECT_EQ(notes.count, 0);
    EXPECT_STREQ(table[0].reference, "M-2024-001");
    EXPECT_EQ(table[0].signed_day, 1);
    EXPECT_EQ(table[0].signed_month, 2);
    EXPECT_EQ(table[0].signed_year, 2024);
    EXPECT_EQ(table[0].sequence, SEQUENCE_FIRST);
    // Blanks inside the IBAN are removed and the small letters of the BIC are raised while
    // reading.
    EXPECT_STREQ(table[1].iban, "DE89370400440532013000");
    EXPECT_STREQ(table[1].bic, "COBADEFFXXX");
    // With no mandate reference the sequence may stay empty, and the line still serves for its
    // IBAN and BIC.
    EXPECT_EQ(table[1].sequence, SEQUENCE_NONE);
    EXPECT_STREQ(table[2].reference, "Mitglied 7, Jugend") << "quotes as spreadsheets write them";
    EXPECT_EQ(table[2].sequence, SEQUENCE_RECURRING);
    EXPECT_EQ(mandate_used(table[0]), 0) << "a line without the last column: never used";
    EXPECT_EQ(mandate_used(table[2]), 1);
    EXPECT_EQ(table[2].used_day, 31);
    EXPECT_EQ(table[2].used_month, 12);
    EXPECT_EQ(table[2].used_year, 2024);

    char out[4096];
    const int n = mandate_file_text(table, 4, out, int(sizeof out));
    static Mandate again[MANDATE_CAPACITY];
    // Reading back what was written must give the same four entries without a note.
    ASSERT_EQ(parse(std::string(out, std::size_t(n)), again, notes), 4);
    EXPECT_EQ(notes.count, 0);
    // Each line is written with all eight fields, so 99;12030000 gains six empty ones. Leading
    // zeros of the account stay, and the quotes go because a comma does not separate fields here.
    EXPECT_EQ(std::string(out, std::size_t(n)),
              mandate_file("532013000;37040044;;;M-2024-001;01.02.2024;FRST;\n"
                           "0012345;37050198;DE89370400440532013000;COBADEFFXXX;;;;\n"
                           "4711;10000000;;;Mitglied 7, Jugend;29.02.2024;RCUR;31.12.2024\n"
                           "99;12030000;;;;;;\n"));
}

TEST(MandateFile, BadLinesAreLeftOutWithANoteEach) {
    struct Case {
        const char* line;
        const char* noted;
    } cases[] = {
        {"12a;37040044;;;;;", "Kontonummer ungültig"},
        {"12345678901;37040044;;;;;", "Kontonummer ungültig"},
        {"123;3704004;;;;;", "Bankleitzahl ungültig"},
        {"123;37040044;DE88370400440532013000;;;;", "IBAN ungültig"},
        {"123;37040044;;COBADEFF1;;;", "BIC ungültig"},
        {"123;37040044;;;;01.02.2024;FRST", "Mandatsreferenz fehlt"},
        {"123;37040044;;;M1;;FRST", "Unterschrift kein Datum"},
        {"123;37040044;;;M1;29.02.2023;FRST", "Unterschrift kein Datum"},
        {"123;37040044;;;M1;1.2.2024;FRST", "Unterschrift kein Datum"},
        {"123;37040044;;;M1;01.02.2024;ONCE", "Sequenz nicht"},
        {"123;37040044;;;M1;01.02.2024;", "Sequenz nicht"},
        {"123;37040044;;;Müller 1;01.02.2024;RCUR", "unzulässigen Zeichen"},
        {"123;37040044;;;M123456789012345678901234567890123456;01.02.2024;RCUR", "zu lang"},
        {"123;37040044;;;;;;;", "mehr als 8 Felder"},
        {"123;37040044;;;M1;01.02.2024;RCUR;31.2.2024", "Letzte Nutzung kein Datum"},
        {"123;37040044;;;M1;01.02.2024;RCUR;nie", "Letzte Nutzung kein Datum"},
        {"123;37040044;;;;;;01.02.2024", "Mandatsreferenz fehlt"},
        {"123", "Kontonummer und Bankleitzahl fehlen"},
        {"0123;37040044;;;;;", "früheren Zeile"},  // the same account as the good line
    };
    // Most of the bad lines repeat the account of the good line before them and are still noted
    // for their own fault, so a bad field is reported ahead of a repeated account.
    for (const Case& c : cases) {
        static Mandate table[MANDATE_CAPACITY];
        MandateNotes notes;
        const int n = parse(mandate_file(std::string("123;37040044;;;M0;01.01.2020;RCUR\n") + c.line + "\n" +
                                         "456;37040044;;;;;\n"),
                            table, notes);
        EXPECT_EQ(n, 2) << c.line;
        // One note for each line left out, and fatal on a mismatch because the note is read next.
        ASSERT_EQ(notes.count, 1) << c.line;
        EXPECT_EQ(notes.dropped, 1) << c.line;
        EXPECT_NE(std::strstr(notes.lines[0], "Zeile 3: "), nullptr) << notes.lines[0];
        EXPECT_NE(std::strstr(notes.lines[0], cp437::from_utf8(c.noted).c_str()), nullptr)
            << c.line << ": " << notes.lines[0];
    }

    static Mandate table[MANDATE_CAPACITY];
    MandateNotes notes;
    // Without a header the first line is recognised as data: the missing header is noted, but no
    // line is lost.
    EXPECT_EQ(parse("123;37040044;;;;;\n", table, notes), 1);
    EXPECT_NE(std::strstr(notes.lines[0], "Kopfzeile fehlt"), nullptr) << "its first line is data";
    EXPECT_EQ(notes.dropped, 0) << "and taken";
    // A first line that is neither the known header nor data is noted and counted as dropped; the
    // line after it is still taken.
    EXPECT_EQ(parse("Konto;BLZ\n123;37040044;;;;;\n", table, notes), 1);
    EXPECT_NE(std::strstr(notes.lines[0], "Kopfzeile weicht ab"), nullptr);
    EXPECT_EQ(notes.dropped, 1);
}

// SEPA-Mandate.csv as the program reads it: an old spreadsheet's export with CR line ends gives
// its mandates; a line too long is named and the lines after it read; a file longer than the
// program reads is named at its first line left out, never as line 0; a mandate signed after
// today is noted and kept, and the transfer does not use it before that day.
TEST(MandateFile, AsTheProgramReadsIt) {
    test_support::ProgramDir dir(test_support::EMPTY);
    const std::string good = "123;37040044;;;M1;01.02.1995;FRST";
    struct Case {
        const char* what;
        std::string file;
        int count;
        const char* noted;  // "" for none
        // Lines left out, counted apart from the notes: a mandate signed after today brings a note
        // but is kept, so this stays 0.
        int dropped;
    } cases[] = {
        {"CR line ends", std::string(MANDATE_HEADER) + "\r" + good + "\r456;37040044;;;;;\r", 2, "", 0},
        {"a line of a megabyte", mandate_file(good + "\n" + std::string(1 << 20, '9') + "\n456;37040044;;;;;\n"), 2,
         "Zeile 3: zu lang, nicht gelesen", 1},
        {"longer than the program reads", mandate_file(good + "\n" + std::string(300000, '\n') + "456;37040044;;;;;\n"),
         1, "Datei zu gro", 1},
        {"signed after today", mandate_file("123;37040044;;;M1;11.03.1995;FRST\n456;37040044;;;;;\n"), 2,
         "Zeile 2: Unterschrift nach heute", 0},
        {"signed today", mandate_file("123;37040044;;;M1;10.03.1995;FRST\n"), 1, "", 0},
    };
    test_support::NullHost host;
    // Makes 10 March 1995 today for the load. A signature on the 11th is therefore noted and one
    // on the 10th is not.
    host.date = platform::Date{10, 3, 1995};
    for (const Case& c : cases) {
        // Each round overwrites the file, and the load replaces the global table, its count and
        // the notes, so nothing is carried over from the case before.
        dir.write(MANDATE_FILE, c.file);
        load_mandates();
        EXPECT_EQ(mandate_count, c.count) << c.what;
        EXPECT_EQ(mandate_notes.dropped, c.dropped) << c.what;
        if (!c.noted[0]) {
            EXPECT_EQ(mandate_notes.count, 0) << c.what << ": " << mandate_notes.lines[0];
            continue;
        }
        ASSERT_EQ(mandate_notes.count, 1) << c.what;
        EXPECT_NE(std::strstr(mandate_notes.lines[0], cp437::from_utf8(c.noted).c_str()), nullptr)
            << c.what << ": " << mandate_notes.lines[0];
        EXPECT_EQ(std::strstr(mandate_notes.lines[0], "Zeile 0"), nullptr) << mandate_notes.lines[0];
    }
    EXPECT_EQ(find_mandate("123", "37040044"), 0) << "the mandate signed later is kept";
}

// A file of before the last use was kept: every line reads, nothing is kept aside, and the save
// writes the new header with each line as it was and an empty last use.
TEST(MandateFile, AnOldHeaderReadsAndIsWrittenBackWithTheNewColumn) {
    test_support::ProgramDir dir(test_support::EMPTY);
    test_support::NullHost host;
    // The date has to lie after the signatures in the file, all from February 2024, or the load
    // would note them as signed in the future.
    host.date = platform::Date{10, 3, 2024};
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER_WITHOUT_LAST_USE) +
                                "\r\n532013000;37040044;;;M-2024-001;01.02.2024;FRST\r\n"
                                "0012345;37050198;DE89 3704 0044 0532 0130 00;cobadeffxxx;;;\r\n"
                                "4711;10000000;;;\"Mitglied 7, Jugend\";29.02.2024;OOFF\r\n");
    load_mandates();
    // The older header is a known one, so it is not noted as differing.
    EXPECT_EQ(mandate_notes.count, 0) << mandate_notes.lines[0];
    ASSERT_EQ(mandate_count, 3);
    ASSERT_TRUE(save_mandates());
    // Nothing was left out when loading, so the save has no reason to keep the old file under a
    // second name.
    EXPECT_FALSE(dir.exists(std::string(MANDATE_FILE) + ".defekt"));
    // The lines come out in the normal written form: blanks removed from the IBAN, BIC in
    // capitals, quotes gone, and a semicolon at the end for the empty last use.
    EXPECT_EQ(dir.read(MANDATE_FILE), mandate_file("532013000;37040044;;;M-2024-001;01.02.2024;FRST;\n"
                                                   "0012345;37050198;DE89370400440532013000;COBADEFFXXX;;;;\n"
                                                   "4711;10000000;;;Mitglied 7, Jugend;29.02.2024;OOFF;\n"));
}

TEST(MandateFile, TableKeyedByAccountAndBankCode) {
    test_support::NullHost host;
    host.date = platform::Date{10, 3, 2024};
    test_support::ProgramDir dir(test_support::EMPTY);
    Mandate m{};
    std::strcpy(m.account_number, "0532013000");  // leading zeros do not count
    std::strcpy(m.bank_code, "37040044");
    std::strcpy(m.reference, "A1");
    m.signed_day = 1, m.signed_month = 1, m.signed_year = 2020, m.sequence = SEQUENCE_RECURRING;
    ASSERT_TRUE(store_mandate(m));
    // The result is the index in the table, found although the account was stored with a leading
    // zero; -1 means there is no entry.
    EXPECT_EQ(find_mandate("532013000", "37040044"), 0);
    // The bank code is part of the key, so the same account at another bank is not found.
    EXPECT_EQ(find_mandate("532013000", "37040045"), -1);
    std::strcpy(m.reference, "A2");
    ASSERT_TRUE(store_mandate(m));
    EXPECT_EQ(mandate_count, 1) << "the same key is replaced";
    EXPECT_STREQ(mandate_table[0].reference, "A2");
    ASSERT_TRUE(save_mandates());
    // Leading zeros are ignored for comparing only; the stored text keeps them.
    EXPECT_EQ(dir.read(MANDATE_FILE), mandate_file("0532013000;37040044;;;A2;01.01.2020;RCUR;\n"))
        << "the account as it was typed";

    // Only the key is filled in, and without the leading zero, so this also shows that the removal
    // finds the entry the same way as the search.
    Mandate empty{};
    std::strcpy(empty.account_number, "532013000");
    std::strcpy(empty.bank_code, "37040044");
    ASSERT_TRUE(store_mandate(empty));
    EXPECT_EQ(mandate_count, 0) << "an entry with nothing in it removes its key";
    // Storing and removing change only the table in memory. The file saved before the removal
    // still has the mandate, so loading brings it back.
    load_mandates();
    EXPECT_EQ(mandate_count, 1);
    EXPECT_EQ(mandate_notes.count, 0);
}

}  // namespace
