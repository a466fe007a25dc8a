// Rows of a CSV table into payments as the form holds them, or the row's reason: each small file
// gives exactly the payments and reasons stated here; amounts, currencies, kinds, text keys,
// IBANs and mandates by their rules; and a block written and read back is the same block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "bank_codes/iban.h"
#include "csv_payments/csv_payments.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "tests/csv/csv_fixtures.h"
#include "tests/csv_payments/csv_block.h"
#include "tests/support/program_dir.h"
#include "tests/support/record_text.h"

namespace {

using namespace csv_fixtures;
using test_support::set;

// The members are the currency ZEP reckons in, whether SEPA files are on, and the kind for rows
// without Art. A fourth, the pointer to today's date, is left out here and set only where the
// mandate's signature is tested against it.
constexpr CsvImportOptions DM{CURRENCY_DM, false, KIND_CREDIT};
constexpr CsvImportOptions EURO{CURRENCY_EURO, false, KIND_CREDIT};
constexpr CsvImportOptions DM_SEPA{CURRENCY_DM, true, KIND_CREDIT};

// Payments and reasons hold CP437 text, while the expected strings of this file are UTF-8.
// Converting here lets them be compared as they are written.
std::string utf8(const char* cp437_text) { return cp437::to_utf8(cp437_text); }

// A candidate in one line: "line: U51 name | place | account/code | bank | amount | purposes",
// then the SEPA data and the notes; or "line: the reason".
std::string describe(const CsvCandidate& c) {
    std::string s = std::to_string(c.line) + ": ";
    // A refused row shows its reason alone. What its payment may hold by then is no part of what
    // these tests state.
    if (!c.refusal.empty()) return s + utf8(c.refusal.c_str());
    const PaymentRecord& r = c.payment;
    char key[8];
    std::snprintf(key, sizeof key, "%02d", r.text_key);
    s += std::string(r.kind == KIND_DEBIT ? "L" : "U") + key + " " + utf8(r.name) + " | " + utf8(r.place) + " | " +
         r.account_number + "/" + r.bank_code + (c.account_from_iban ? " (IBAN)" : "") + " | " + utf8(r.bank_name) +
         " | " + r.amount + " | " + utf8(r.purpose[0]) + " / " + utf8(r.purpose[1]) + " / " + utf8(r.purpose[2]);
    // Shown as soon as one of the two is there, so a BIC without an IBAN of its own reads "IBAN
    // BIC COBADEFFXXX" with nothing between.
    if (c.sepa.iban[0] || c.sepa.bic[0]) s += std::string(" | IBAN ") + c.sepa.iban + " BIC " + c.sepa.bic;
    if (c.sepa.reference[0]) {
        char date[24];
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", c.sepa.signed_day, c.sepa.signed_month, c.sepa.signed_year);
        // The sequence is used directly as an index into the codes, so a candidate with a mandate
        // reference must carry a valid one.
        s += std::string(" | Mandat ") + c.sepa.reference + " " + date + " " + SEQUENCE_CODES[c.sepa.sequence];
    }
    if (const std::string notes = candidate_notes(c); !notes.empty()) s += " | " + utf8(notes.c_str());
    return s;
}

// Goes the whole way from bytes to described candidates. A file the reader refuses gives its error
// as the single entry, so a comparison shows the reason instead of an empty list. The options
// reach only the second step: the table is read the same way for any currency.
std::vector<std::string> read(std::string_view bytes, const CsvImportOptions& options) {
    csv::Table table;
    csv::Error error;
    if (!csv::read_table(bytes, table, error)) return {utf8(csv::error_text(error).c_str())};
    std::vector<std::string> out;
    for (const CsvCandidate& c : payments_from_table(table, options)) out.push_back(describe(c));
    return out;
}

// The candidates stand in file order, one for each row of the table, with refused rows in their
// places among the payments.
struct FileCase {
    Fixture fixture;
    CsvImportOptions options;
    std::vector<std::string> candidates;
};

// An IBAN alone is split into code and account: DE89 3704 0044 0532 0130 00 gives 37040044 and
// 0532013000, whose leading zero is dropped. If account and code are given as well, they win, and
// a German IBAN that differs is kept beside them with a note. A foreign IBAN needs both the SEPA
// option and an account with its code.
TEST(CsvPayments, EachFileGivesExactlyItsPaymentsAndReasons) {
    // Characters the form lacks are replaced and counted. "Meier; Sohn" loses its semicolon and
    // "Der "beste" Kunde" its two quotes, which makes 3. A line break inside a cell turns into two
    // blanks but isn't counted, so the row of Schulz has no note.
    const FileCase cases[] = {
        {SEMICOLON_UTF8_BOM, DM,
         {"2: U51 Müller GmbH |  | 532013000/37040044 |  | 1234,56 | Rechnung 17 /  / ",
          "3: U51 Özdemir, Ayse |  | 12345/37050198 |  | 75,50 | Miete März /  /  | 1 Zeichen ersetzt"}},
        {COMMA_POINT_DECIMALS, DM,
         {"2: U51 Adler KG |  | 532013000/37040044 (IBAN) |  | 1234,56 | Rechnung 4711, 4712 /  / ",
          "3: U51 Zander |  | 648489890/50010517 (IBAN) |  | 99,90 | Miete /  / "}},
        {TAB_WINDOWS_1252, EURO,
         {"2: L05 Jürgen Bäcker | 80331 München | 1234567/70150000 |  | 12,50 | Beitrag - März /  /  | 1 Zeichen ersetzt"}},
        {TAB_WINDOWS_1252, DM, {"2: Währung EUR, ZEP rechnet in DM (umgerechnet wird nicht)"}},
        {LATIN1, DM, {"2: U51 Größe |  | 1/37040044 |  | 5,00 |  /  / "}},
        {CR_ONLY, DM,
         {"2: U51 Eins |  | 1/37040044 |  | 1,00 |  /  / ", "3: U51 Zwei |  | 2/37040044 |  | 2,00 |  /  / "}},
        {QUOTED, DM,
         {"2: U51 Meier  Sohn |  | 1/37040044 |  | 10,00 | Der  beste  Kunde /  /  | 3 Zeichen ersetzt",
          "3: U51 Schulz |  | 2/37040044 |  | 20,00 | Zeile eins  Zeile zwei /  / ",
          "5: U51 Nach |  | 3/37040044 |  | 30,00 | x /  / "}},
        {IBANS, DM_SEPA,
         {"2: U51 Inland |  | 532013000/37040044 (IBAN) |  | 10,00 |  /  / ",
          "3: U51 Ausland |  | 4711/10000000 |  | 20,00 |  /  /  | IBAN AT611904300234573201 BIC BKAUATWWXXX",
          "4: Ausländische IBAN: Konto und BLZ fehlen, unter denen ZEP sie führt",
          "5: IBAN \"DE89370400440532013001\" ungültig",
          "6: U51 Anderes Konto |  | 1234/37040044 |  | 50,00 |  /  /  | IBAN DE89370400440532013000 BIC  | "
          "IBAN nicht die von Konto und BLZ",
          "7: IBAN \"DE12 5Z01 0517 0648 4898 90\" ungültig"}},
        {IBANS, DM,
         {"2: U51 Inland |  | 532013000/37040044 (IBAN) |  | 10,00 |  /  / ",
          "3: Ausländische IBAN (AT) nur mit SEPA-Dateien (Optionen - SEPA)",
          "4: Ausländische IBAN (AT) nur mit SEPA-Dateien (Optionen - SEPA)",
          "5: IBAN \"DE89370400440532013001\" ungültig",
          "6: U51 Anderes Konto |  | 1234/37040044 |  | 50,00 |  /  /  | IBAN DE89370400440532013000 BIC  | "
          "IBAN nicht die von Konto und BLZ",
          "7: IBAN \"DE12 5Z01 0517 0648 4898 90\" ungültig"}},
        {MISSING_AMOUNT, DM, {"2: Betrag fehlt", "3: U51 Mit |  | 2/37040044 |  | 3,00 |  /  / "}},
        {THREE_DECIMALS, DM, {"2: Betrag \"12,345\": mehr als zwei Dezimalen"}},
        {OTHER_CURRENCY, EURO,
         {"2: Währung \"USD\", ZEP rechnet in EUR", "3: U51 Euro |  | 2/37040044 |  | 13,00 |  /  / ",
          "4: Währung DM, ZEP rechnet in EUR (umgerechnet wird nicht)"}},
        {UNKNOWN_COLUMN, DM, {"2: U51 Xaver |  | 1/37040044 |  | 1,00 |  /  / "}},
    };
    // The lists are compared whole, so a missing, surplus or misplaced candidate fails as much as
    // a wrong text.
    for (const FileCase& c : cases) EXPECT_EQ(read(c.fixture.bytes, c.options), c.candidates) << c.fixture.name;
}

// 300 rows are more than the 280 payments of a block, so this also shows that the conversion
// doesn't stop at a block's size. Fitting the candidates into the form is not its business.
TEST(CsvPayments, ThreeHundredRowsAreThreeHundredCandidatesInTheirOrder) {
    std::string file = "Art;Name;Konto;BLZ;Betrag;Verwendungszweck\r\n";
    std::vector<std::string> expected;
    for (int i = 1; i <= 300; ++i) {
        char row[128], line[160];
        std::snprintf(row, sizeof row, "%s;Zahler %d;%d;37040044;%d,%02d;Rechnung %d\r\n", i % 2 ? "U" : "L", i,
                      1000 + i, i, i % 100, i);
        std::snprintf(line, sizeof line, "%d: %s Zahler %d |  | %d/37040044 |  | %d,%02d | Rechnung %d /  / ", i + 1,
                      i % 2 ? "U51" : "L05", i, 1000 + i, i, i % 100, i);
        file += row;
        expected.push_back(line);
    }
    EXPECT_EQ(read(file, DM), expected);
}

// A comma is the decimal sign and takes at most two digits after it. A point followed by exactly
// two final digits counts as one too, so 1234.56 is taken, while 1.234 and 12.5 could be read in
// two ways and are refused rather than guessed. Points before a comma must part groups of three,
// hence the refusal of 12.34,56. The upper limit lies between 15000000,99 and 15000001.
TEST(CsvPayments, AmountsByTheirRulesAndCurrenciesBesideThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.234,56", "1234,56"}, {"1234.56", "1234,56"}, {"1234", "1234,00"}, {"12,5", "12,50"}, {",50", "0,50"},
        {"12,", "12,00"}, {"0012,30", "12,30"}, {"1.234.567,00", "1234567,00"}, {" 7 ", "7,00"},
        {"15000000,99", "15000000,99"}, {"12,50 EUR", "12,50"}, {"€ 12,50", "12,50"}, {"12,50€", "12,50"},
        {"Euro 3", "3,00"}, {"12,50\u00A0€", "12,50"}, {",", "Betrag \",\" ist keine Zahl"},
        {"1.234", "Betrag \"1.234\" mehrdeutig: 1234,56 oder 1234.56 schreiben"},
        {"12.5", "Betrag \"12.5\" mehrdeutig: 1234,56 oder 1234.56 schreiben"},
        {"1.234.567", "Betrag \"1.234.567\" mehrdeutig: 1234,56 oder 1234.56 schreiben"},
        {"1234,567", "Betrag \"1234,567\": mehr als zwei Dezimalen"},
        {"12,500", "Betrag \"12,500\": mehr als zwei Dezimalen"},
        {"12.34,56", "Betrag \"12.34,56\": Tausenderpunkte an falscher Stelle"},
        {"1,234.56", "Betrag \"1,234.56\" ist keine Zahl"}, {"1,2,3", "Betrag \"1,2,3\" ist keine Zahl"},
        {"-12,50", "Betrag \"-12,50\" negativ"}, {"12 50", "Betrag \"12 50\" ist keine Zahl"},
        {"zwölf", "Betrag \"zwölf\" ist keine Zahl"}, {"0,00", "Betrag \"0,00\" zu klein"},
        {"15000001", "Betrag \"15000001\" zu groß"}, {"123456789,00", "Betrag \"123456789,00\" zu groß"},
        {"", "Betrag fehlt"}, {"EUR", "Betrag fehlt"},
        {"12,50 DM", "Währung DM, ZEP rechnet in EUR (umgerechnet wird nicht)"},
        {"CHF 12,50", "Währung \"CHF\", ZEP rechnet in EUR"},
    };
    for (const auto& [cell, result] : cases) {
        // The cell goes in unquoted. That works because the header settles on the semicolon, so a
        // comma in an amount doesn't part fields.
        const std::string file = std::string("Name;Konto;BLZ;Betrag\nA;1;37040044;") + cell + "\n";
        const std::vector<std::string> got = read(file, EURO);
        ASSERT_EQ(got.size(), 1u) << cell;
        // The second string of a pair is either an amount or a reason. Both lines are built from
        // it and one of them must match in full.
        const std::string payment = std::string("2: U51 A |  | 1/37040044 |  | ") + result + " |  /  / ";
        EXPECT_TRUE(got[0] == payment || got[0] == std::string("2: ") + result) << cell << " gave " << got[0];
    }
    // The currency column and a mark beside the amount.
    EXPECT_EQ(read("Name;Konto;BLZ;Betrag;Währung\nA;1;37040044;5;DM\nB;1;37040044;5 EUR;EUR\nC;1;37040044;5 EUR;DM\n", DM),
              (std::vector<std::string>{"2: U51 A |  | 1/37040044 |  | 5,00 |  /  / ",
                                        "3: Währung EUR, ZEP rechnet in DM (umgerechnet wird nicht)",
                                        "4: Währung \"DM\", beim Betrag steht \"EUR\""}));
}

TEST(CsvPayments, KindsTextKeysAndMandates) {
    const std::string file =
        "Art;Name;Konto;BLZ;Betrag;Textschlüssel;Mandatsreferenz;Unterschrift;Sequenz\n"
        "Lastschrift;A;1;37040044;1;;M-1;01.02.2024;FRST\n"
        "l;B;1;37040044;1;04;M 2/24;2024-02-29;rcur\n"
        ";C;1;37040044;1;;;;\n"
        "Überweisung;D;1;37040044;1;53;;;\n"
        "UEBERWEISUNG;E;1;37040044;1;05;;;\n"
        "Dauerauftrag;F;1;37040044;1;;;;\n"
        "Überweisung;G;1;37040044;1;;M-3;01.02.2024;FRST\n"
        "Lastschrift;H;1;37040044;1;;M-4;;FRST\n"
        "Lastschrift;I;1;37040044;1;;M-5;30.02.2024;FRST\n"
        "Lastschrift;J;1;37040044;1;;M-6;1.2.2024;ERST\n"
        "Lastschrift;K;1;37040044;1;;;01.02.2024;\n"
        "Lastschrift;L;1;37040044;1;;Müller-1;01.02.2024;FRST\n"
        "Lastschrift;M;1;37040044;1;51;;;\n"
        "Lastschrift;N;1;37040044;1;52;;;\n";
    // Case doesn't matter in Art or Sequenz, and a date may be written 01.02.2024 or 2024-02-29.
    // 30.02.2024 is refused because the day doesn't exist. A mandate is taken whole or not at all:
    // a reference without a signature date refuses the row, and so does a date without a
    // reference. A text key of the other kind has its own reason, apart from one that is unknown,
    // like 52.
    const std::vector<std::string> expected = {
        "2: L05 A |  | 1/37040044 |  | 1,00 |  /  /  | Mandat M-1 01.02.2024 FRST",
        "3: L04 B |  | 1/37040044 |  | 1,00 |  /  /  | Mandat M 2/24 29.02.2024 RCUR",
        "4: L05 C |  | 1/37040044 |  | 1,00 |  /  / ",
        "5: U53 D |  | 1/37040044 |  | 1,00 |  /  / ",
        "6: Textschlüssel 05 passt nicht zu einer Überweisung",
        "7: Art \"Dauerauftrag\" unbekannt (Überweisung oder Lastschrift)",
        "8: Mandatsreferenz bei einer Überweisung",
        "9: Unterschrift fehlt (TT.MM.JJJJ)",
        "10: Unterschrift \"30.02.2024\" kein Datum TT.MM.JJJJ",
        "11: Sequenz \"ERST\" nicht FRST, RCUR, OOFF oder FNAL",
        "12: Mandatsreferenz fehlt",
        "13: Mandatsreferenz mit unzulässigen Zeichen",
        "14: Textschlüssel 51 passt nicht zu einer Lastschrift",
        "15: Textschlüssel \"52\" unbekannt (51, 53, 04 oder 05)",
    };
    // Without Art the kind the caller names: here the form's debit mode.
    EXPECT_EQ(read(file, CsvImportOptions{CURRENCY_DM, false, KIND_DEBIT}), expected);
    // The same row C, which has no Art, under the credit default. Its kind changes, and with it
    // the text key that is filled in, from 05 to 51.
    EXPECT_EQ(read(file, DM)[2], "4: U51 C |  | 1/37040044 |  | 1,00 |  /  / ");
    // Given today, a mandate signed after it is no mandate yet; one signed today is.
    const platform::Date today{1, 2, 2024};
    // The options hold only a pointer to the date, so today must live until the call is done.
    const std::vector<std::string> on_the_day = read(file, CsvImportOptions{CURRENCY_DM, false, KIND_DEBIT, &today});
    EXPECT_EQ(on_the_day[0], expected[0]);
    // The reason quotes the cell as the file has it, not the date in the form's own notation.
    EXPECT_EQ(on_the_day[1], "3: Unterschrift \"2024-02-29\" liegt in der Zukunft");
}

// The export's IBAN and BIC are those the SEPA files name: a payee's own from the table, else the
// IBAN made from account and code with the bank list's BIC; mandates are written for debits alone.
TEST(CsvPayments, ABlockIsWrittenWithTheIbanAndBicTheSepaFilesName) {
    // Static, so that the lambda below can give out its address without a capture.
    static BankInfoRecord bank{};
    bank.code = 37040044;
    // Copies the full size of the field, so the literal with its terminating zero must be at least
    // that long.
    std::memcpy(bank.bic, "COBADEFFXXX", sizeof bank.bic);
    // Two functions stand in for the bank list. The second knows 37040044 alone and gives null for
    // other codes.
    const BankData banks{[](std::uint32_t) { return 1; },
                         [](std::uint32_t code) -> const BankInfoRecord* { return code == 37040044 ? &bank : nullptr; }};
    auto block = std::make_unique<PaymentBlock>();
    const char* names[] = {"Eigene IBAN", "Bankliste", "Lastschrift", "Mandat ohne Lastschrift"};
    // Four payments at one bank, accounts 532013000 to 532013003. Only the third is a debit, with
    // text key 5.
    for (int i = 0; i < 4; ++i) {
        PaymentRecord& r = block->slots[i];
        clear_payment(r, i == 2 ? KIND_DEBIT : KIND_CREDIT, i == 2 ? 5 : 51);
        set(r.name, names[i]);
        std::snprintf(r.account_number, sizeof r.account_number, "%d", 532013000 + i);
        set(r.bank_code, "37040044");
        set(r.amount, "1,00");
    }
    // Entries are found by account and code, not by slot. The first gives payment 0 its own
    // Austrian IBAN, the second a mandate for the debit in slot 2, and the third the same mandate
    // data for slot 3, a credit, where the export must leave it out. Payment 1 has no entry at all
    // and takes its BIC from the bank list.
    Mandate table[3]{};
    for (Mandate& m : table) m.sequence = SEQUENCE_NONE;
    set(table[0].account_number, "532013000");
    set(table[0].bank_code, "37040044");
    set(table[0].iban, "AT611904300234573201");
    set(table[0].bic, "BKAUATWWXXX");
    for (Mandate* m : {&table[1], &table[2]}) {
        std::snprintf(m->account_number, sizeof m->account_number, "%d", m == &table[1] ? 532013002 : 532013003);
        set(m->bank_code, "37040044");
        set(m->reference, "M-1");
        m->signed_day = 1, m->signed_month = 2, m->signed_year = 1995, m->sequence = SEQUENCE_FIRST;
    }
    const std::string bytes = block_csv(*block, 4, Mandates{table, 3}, banks, "DM");
    std::vector<std::string> rows;
    // Starts behind the header and cuts at each line end. It counts on cells without line breaks
    // and on a last row that ends in CR LF as well, since only then does the position arrive at
    // the end of the bytes.
    for (std::size_t at = bytes.find("\r\n") + 2; at < bytes.size(); at = bytes.find("\r\n", at) + 2)
        rows.push_back(bytes.substr(at, bytes.find("\r\n", at) - at));
    // The expected IBAN comes from the same calculation with the same bank list, so this test is
    // about which IBAN the export picks, not about its check digits.
    const auto iban = [&](const char* account) {
        SepaAccount computed{};
        sepa_account(banks, account, "37040044", computed);
        return std::string(computed.iban);
    };
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Überweisung;Eigene IBAN;;532013000;37040044;;AT611904300234573201;BKAUATWWXXX;1,00;DM;;;;51;;;",
                        "Überweisung;Bankliste;;532013001;37040044;;" + iban("532013001") + ";COBADEFFXXX;1,00;DM;;;;51;;;",
                        "Lastschrift;Lastschrift;;532013002;37040044;;" + iban("532013002") +
                            ";COBADEFFXXX;1,00;DM;;;;05;M-1;01.02.1995;FRST",
                        "Überweisung;Mandat ohne Lastschrift;;532013003;37040044;;" + iban("532013003") +
                            ";COBADEFFXXX;1,00;DM;;;;51;;;"}));
}

// Name, bank and the first two purpose lines take 27 characters. A purpose alone in its row is
// broken at blanks, so "Mitgliedsbeitrag für das" ends at 24, as the next word wouldn't fit. A
// word longer than a line is split at 27. With Verwendungszweck 2 filled, each cell keeps to its
// own line and is cut there, not carried over.
TEST(CsvPayments, TextsAreCutAsTheFormTakesThemAndOnePurposeFillsTheThreeLines) {
    const std::string file =
        "Name;Ort;Konto;BLZ;Bank;Betrag;Verwendungszweck;Verwendungszweck 2\n"
        "Allgemeine Ortskrankenkasse Bayern;80331 München-Altstadt;1;37040044;Commerzbank Köln, Filiale Ehrenfeld;1;"
        "Mitgliedsbeitrag für das zweite Halbjahr 2024 laut Beschluss der Versammlung;\n"
        "Kurz;;1;37040044;;1;Beitrag 2024 Kundennummer 4711 0815;\n"
        "Zwei;;1;37040044;;1;Erste Zeile eines Zwecks der länger ist;Zweite\n"
        "Wort;;1;37040044;;1;Donaudampfschifffahrtsgesellschaftskapitän;\n"
        ";;1;37040044;;1;;\n"
        "Konto;;12a;37040044;;1;;\n"
        "Code;;1;3704004;;1;;\n"
        "Nur Code;;;37040044;;1;;\n"
        "Gruppen;;0532 0130 00;370 400 44;;1;;\n"
        "###;;1;37040044;;1;;\n";
    // Blanks in an account or code are taken out but leading zeros stay, so "0532 0130 00" becomes
    // 0532013000, unlike an account taken from an IBAN. A name of which no character is left is
    // refused with its own reason, not as a missing one.
    EXPECT_EQ(read(file, DM),
              (std::vector<std::string>{
                  "2: U51 Allgemeine Ortskrankenkasse | 80331 München-Altstad | 1/37040044 | Commerzbank Köln, Filiale E | "
                  "1,00 | Mitgliedsbeitrag für das / zweite Halbjahr 2024 laut / Beschluss der | Name gekürzt, Ort gekürzt, "
                  "Bank gekürzt, Verwendungszweck gekürzt",
                  "3: U51 Kurz |  | 1/37040044 |  | 1,00 | Beitrag 2024 Kundennummer / 4711 0815 / ",
                  "4: U51 Zwei |  | 1/37040044 |  | 1,00 | Erste Zeile eines Zwecks de / Zweite /  | Verwendungszweck gekürzt",
                  "5: U51 Wort |  | 1/37040044 |  | 1,00 | Donaudampfschifffahrtsgesel / lschaftskapitän / ",
                  "6: Name fehlt",
                  "7: Kontonummer \"12a\" ungültig",
                  "8: Bankleitzahl \"3704004\" ungültig (8 Ziffern)",
                  "9: Kontonummer fehlt",
                  "10: U51 Gruppen |  | 0532013000/37040044 |  | 1,00 |  /  / ",
                  "11: Name \"###\" ohne ein Zeichen, das das Formular kennt",
              }));
}

// ---- a block out and in again ----------------------------------------------------------

TEST(CsvPayments, ABlockWrittenAndReadBackIsTheSameBlock) {
    const csv_fixtures::Block b = csv_fixtures::block_of_280();
    // SEPA is on in both runs because payment 10 has an Austrian IBAN, which would be refused
    // otherwise. The kind for rows without Art differs between them and must make no difference,
    // since the export names the kind in every row.
    for (const CsvImportOptions& options : {DM_SEPA, CsvImportOptions{CURRENCY_EURO, true, KIND_DEBIT}}) {
        // The currency written has to be the one the rows are read with, as nothing is converted
        // and the rows would be refused.
        const std::string bytes =
            payments_csv(b.payments.data(), b.sepa.data(), SLOT_COUNT, options.currency == CURRENCY_EURO ? "EUR" : "DM");
        csv::Table table;
        csv::Error error;
        ASSERT_TRUE(csv::read_table(bytes, table, error)) << csv::error_text(error);
        const std::vector<CsvCandidate> back = payments_from_table(table, options);
        ASSERT_EQ(back.size(), std::size_t(SLOT_COUNT));
        for (int i = 0; i < SLOT_COUNT; ++i) {
            const CsvCandidate& c = back[std::size_t(i)];
            const PaymentRecord &a = b.payments[std::size_t(i)], &r = c.payment;
            SCOPED_TRACE(i);
            ASSERT_EQ(c.refusal, "");
            EXPECT_EQ(c.line, i + 2);
            // The block's texts fill the fields without exceeding them and use only characters the
            // form has, so nothing may be cut or replaced on the way.
            EXPECT_EQ(c.notes, 0u);
            EXPECT_EQ(c.replaced, 0);
            EXPECT_STREQ(r.name, a.name);
            EXPECT_STREQ(r.place, a.place);
            // Every seventh account is written with two leading zeros. Number 7 is 0012604, and it
            // must come back so, although the IBAN beside it says nothing of how many zeros were
            // typed.
            EXPECT_STREQ(r.account_number, a.account_number);
            EXPECT_STREQ(r.bank_code, a.bank_code);
            EXPECT_STREQ(r.bank_name, a.bank_name);
            EXPECT_STREQ(r.amount, a.amount);
            for (int k = 0; k < 3; ++k) EXPECT_STREQ(r.purpose[k], a.purpose[k]);
            EXPECT_EQ(r.kind, a.kind);
            EXPECT_EQ(r.text_key, a.text_key);
            // No column of the file carries this and the next two values, so a payment read in
            // must hold -1 in each.
            EXPECT_EQ(r.gross_amount, -1.0);
            EXPECT_EQ(r.accepted_bank_code, -1);
            EXPECT_EQ(r.payee_checksum, -1);
            // The payee's SEPA data: the IBAN only where it is not the computed one.
            const Mandate& m = b.sepa[std::size_t(i)];
            // The export writes an IBAN for the others too, but the reader finds it equal to the
            // one made from account and code and drops it. Only the Austrian one of payment 10 is
            // kept.
            EXPECT_STREQ(c.sepa.iban, i == 10 ? m.iban : "");
            EXPECT_STREQ(c.sepa.bic, m.bic);
            EXPECT_STREQ(c.sepa.reference, m.reference);
            EXPECT_EQ(c.sepa.sequence, m.sequence);
            EXPECT_EQ(c.sepa.signed_day, m.signed_day);
            // Mandate entries are looked up by account, so the SEPA data must carry the account
            // exactly as the payment has it.
            EXPECT_STREQ(c.sepa.account_number, a.account_number);
        }
    }
}

TEST(CsvPayments, TheExportHasTheHeaderAndNoCellAFormulaWouldRun) {
    const csv_fixtures::Block b = csv_fixtures::block_of_280();
    const std::string bytes = payments_csv(b.payments.data(), b.sepa.data(), SLOT_COUNT, "DM");
    const std::string header =
        "\xEF\xBB\xBF"
        "Art;Name;Ort;Konto;BLZ;Bank;IBAN;BIC;Betrag;Währung;Verwendungszweck;Verwendungszweck 2;"
        "Verwendungszweck 3;Textschlüssel;Mandatsreferenz;Unterschrift;Sequenz\r\n";
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // "-Ärztekammer" and "+Zuschlag" stand with an apostrophe in front, which the reader took away above.
    EXPECT_NE(bytes.find(";'-Ärztekammer Süd 0;"), std::string::npos);
    EXPECT_NE(bytes.find(";'+Zuschlag für März;"), std::string::npos);
    std::size_t cells = 0;
    for (std::size_t i = header.size(); i < bytes.size(); ++i) {
        // A cell begins at the first byte after the header, after a separator or after a line end.
        // For an empty cell that byte is already the next separator or the line end, so it is
        // counted as well.
        if (i == header.size() || bytes[i - 1] == ';' || bytes[i - 1] == '\n') {
            ++cells;
            EXPECT_TRUE(bytes[i] != '=' && bytes[i] != '+' && bytes[i] != '-' && bytes[i] != '@') << "at " << i;
        }
    }
    // 280 rows of 17 columns make 4760 cells. The count fits only while no cell holds a semicolon
    // or line break of its own. The last line end opens no further cell, as no byte follows it.
    EXPECT_EQ(cells, std::size_t(SLOT_COUNT) * csv::COLUMN_COUNT);
}

// The template beside the program, as the build wrote it: the header and two rows that the
// reader takes whatever currency the program keeps and whatever it writes.
TEST(CsvPayments, TheTemplateReadsAsTwoPaymentsInEitherCurrency) {
    // Opened as binary so that the CR LF at the end of the header arrives unchanged. A file that
    // isn't there gives an empty string, which the next check stops at.
    std::ifstream in(test_support::built_program_dir() + "/Vorlage-Zahlungen.csv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1),
              "\xEF\xBB\xBF"
              "Art;Name;Ort;Konto;BLZ;Bank;IBAN;BIC;Betrag;Währung;Verwendungszweck;Verwendungszweck 2;"
              "Verwendungszweck 3;Textschlüssel;Mandatsreferenz;Unterschrift;Sequenz\r\n");
    // The BIC stays with the candidate even when SEPA is off, and the IBAN is empty as the account
    // and code already yield it. That way one list holds for the three sets of options.
    const std::vector<std::string> expected = {
        "2: U51 Muster GmbH | 10115 Berlin | 532013000/37040044 | Commerzbank | 1234,56 | "
        "Rechnung 4711 vom 1.3.2024 /  /  | IBAN  BIC COBADEFFXXX",
        "3: L05 Erika Mustermann | 80331 München | 648489890/50010517 | ING-DiBa | 25,00 | "
        "Mitgliedsbeitrag 2024 / Mitglied 815 /  | IBAN  BIC INGDDEFFXXX | Mandat MITGLIED-0815 01.02.2024 RCUR"};
    for (const CsvImportOptions& options : {DM, EURO, DM_SEPA})
        EXPECT_EQ(read(bytes, options), expected);
}

// Name and Betrag are always needed, and the payee's account either as IBAN or as Konto together
// with BLZ. Konto alone is not enough, and the message then asks for the IBAN with the pair as the
// alternative.
TEST(CsvPayments, TheHeaderSaysWhichColumnsAreMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Name;Betrag;IBAN", ""},
        {"Name;Betrag;Konto;BLZ", ""},
        {"Name;Betrag;Konto", "Spalte fehlt: IBAN (oder Konto und BLZ)"},
        {"Name;Konto;BLZ", "Spalte fehlt: Betrag"},
        {"Ort;Konto;Verwendungszweck", "Spalten fehlen: Name, Betrag, IBAN (oder Konto und BLZ)"},
    };
    for (const auto& [header, missing] : cases) {
        csv::Table table;
        csv::Error error;
        // A header without any row is a valid table, so the missing columns can be told before
        // there is a payment. One known column is enough for the reader, as the last case with Ort
        // and Konto shows.
        ASSERT_TRUE(csv::read_table(std::string(header) + "\n", table, error)) << header;
        EXPECT_EQ(missing_columns(table), missing) << header;
    }
}

}  // namespace
