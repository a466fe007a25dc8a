// Small CSV files as spreadsheets and people write them, and damaged ones: the reader's and the
// payments' tests state what each gives, and the fuzzer starts from them.
#pragma once

#include <string_view>

namespace csv_fixtures {

using namespace std::string_view_literals;

struct Fixture {
    const char* name;
    std::string_view bytes;
};

inline constexpr Fixture SEMICOLON_UTF8_BOM{
    "semicolon_utf8_bom",
    "\xEF\xBB\xBFName;Konto;BLZ;Betrag;Verwendungszweck\r\n"
    "Müller GmbH;532013000;37040044;1.234,56;Rechnung 17\r\n"
    "Özdemir, Ayşe;12345;37050198;75,5;Miete März\r\n"sv};

inline constexpr Fixture COMMA_POINT_DECIMALS{
    "comma_point_decimals",
    "Name,IBAN,Betrag,Verwendungszweck\n"
    "Adler KG,DE89370400440532013000,1234.56,\"Rechnung 4711, 4712\"\n"
    "Zander,DE12 5001 0517 0648 4898 90,99.90,Miete\n"sv};

// Windows-1252: umlauts of ISO 8859-1, and the euro sign and a dash where that has controls.
inline constexpr Fixture TAB_WINDOWS_1252{
    "tab_windows_1252",
    "Art\tName\tOrt\tKonto\tBLZ\tBetrag\tVerwendungszweck\r\n"
    "Lastschrift\tJ\xFCrgen B\xE4" "cker\t80331 M\xFCnchen\t1234567\t70150000\t12,50 \x80\tBeitrag \x96 M\xE4rz\r\n"sv};

inline constexpr Fixture LATIN1{
    "latin1",
    "Name;Konto;BLZ;Betrag\n"
    "Gr\xF6\xDF" "e;1;37040044;5\n"sv};

inline constexpr Fixture CR_ONLY{
    "cr_only",
    "Name;Konto;BLZ;Betrag\r"
    "Eins;1;37040044;1\r"
    "Zwei;2;37040044;2\r"sv};

// Separators, quotes and a line break inside quoted fields; the row after them begins on line 5.
inline constexpr Fixture QUOTED{
    "quoted",
    "Name;Konto;BLZ;Betrag;Verwendungszweck\r\n"
    "\"Meier; Sohn\";1;37040044;10,00;\"Der \"\"beste\"\" Kunde\"\r\n"
    "\"Schulz\" ;2;37040044;20,00;\"Zeile eins\r\nZeile zwei\"\r\n"
    "Nach;3;37040044;30,00;x\r\n"sv};

inline constexpr Fixture IBANS{
    "ibans",
    "Art;Name;IBAN;BIC;Konto;BLZ;Betrag\n"
    "Überweisung;Inland;DE89 3704 0044 0532 0130 00;;;;10,00\n"
    "Überweisung;Ausland;AT61 1904 3002 3457 3201;BKAUATWWXXX;4711;10000000;20,00\n"
    "Überweisung;Ausland ohne Schlüssel;AT611904300234573201;;;;30,00\n"
    "Überweisung;Prüfziffer falsch;DE89370400440532013001;;;;40,00\n"
    "Überweisung;Anderes Konto;DE89370400440532013000;;1234;37040044;50,00\n"
    "Überweisung;Buchstabe;DE12 5Z01 0517 0648 4898 90;;;;60,00\n"sv};

inline constexpr Fixture MISSING_AMOUNT{
    "missing_amount",
    "Name;Konto;BLZ;Betrag\n"
    "Ohne;1;37040044;\n"
    "Mit;2;37040044;3\n"sv};

inline constexpr Fixture THREE_DECIMALS{
    "three_decimals",
    "Name;Konto;BLZ;Betrag\n"
    "Drei;1;37040044;12,345\n"sv};

inline constexpr Fixture OTHER_CURRENCY{
    "other_currency",
    "Name;Konto;BLZ;Betrag;Währung\n"
    "Dollar;1;37040044;12,00;USD\n"
    "Euro;2;37040044;13,00;EUR\n"
    "Mark;3;37040044;14,00 DM;\n"sv};

inline constexpr Fixture UNKNOWN_COLUMN{
    "unknown_column",
    "Name;Kundennummer;Konto;BLZ;Betrag;Bemerkung\n"
    "Xaver;K-17;1;37040044;1;egal\n"sv};

inline constexpr Fixture GOOD[] = {SEMICOLON_UTF8_BOM, COMMA_POINT_DECIMALS, TAB_WINDOWS_1252, LATIN1, CR_ONLY,
                                   QUOTED, IBANS, MISSING_AMOUNT, THREE_DECIMALS, OTHER_CURRENCY, UNKNOWN_COLUMN};

// Files the reader refuses as a whole.
inline constexpr Fixture DAMAGED[] = {
    {"empty", ""sv},
    {"empty_lines", "\r\n\r\n;;\r\n"sv},
    {"utf16", "\xFF\xFEN\0a\0m\0e\0"sv},
    {"nul", "Name;Betrag\nA\0;1\n"sv},
    {"bom_not_utf8", "\xEF\xBB\xBFName;Betrag\nM\xFCller;1\n"sv},
    {"quote_in_field", "Name;Betrag\n5\" Diskette;1\n"sv},
    {"after_quote", "Name;Betrag\n\"A\"B;1\n"sv},
    {"open_quote", "Name;Betrag\nA;\"1\nB;2\n"sv},
    {"extra_field", "Name;Betrag\nA;1;x\n"sv},
    {"no_header", "Hallo;Welt\n1;2\n"sv},
    {"duplicate_column", "Name;Betrag;Empfänger\nA;1;B\n"sv},
};

}  // namespace csv_fixtures
