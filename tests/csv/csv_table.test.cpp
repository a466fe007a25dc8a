// The CSV reader and writer of tables: what each small file gives (encoding, separator, columns,
// rows with their lines), where a damaged one breaks, the limits, and that whatever the writer
// writes reads back cell for cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_table.h"
#include "platform/cp437.h"
#include "tests/csv/csv_fixtures.h"

namespace {

using namespace csv_fixtures;

// Checks with EXPECT, as an ASSERT can't stand in a function that returns a value. After a failed
// read the caller still gets the table, so its own checks run on whatever was left there.
csv::Table read_ok(std::string_view bytes) {
    csv::Table t;
    csv::Error e;
    EXPECT_TRUE(csv::read_table(bytes, t, e)) << csv::error_text(e);
    return t;
}

// The vectors run in parallel: lines has one entry per data row, while first[k] and last[k] belong
// to columns[k]. A file with a single row states the same cells twice, as its first row is also
// its last.
struct TableCase {
    Fixture fixture;
    int encoding;
    bool bom;
    char separator;
    std::vector<long> lines;
    // Row 0, then the last row: the cells of these columns.
    std::vector<int> columns;
    std::vector<std::string> first, last;
};

TEST(CsvTable, EachFileGivesItsEncodingSeparatorAndRowsWithTheirLines) {
    const TableCase cases[] = {
        {SEMICOLON_UTF8_BOM, csv::ENCODING_UTF8, true, ';', {2, 3}, {csv::COLUMN_NAME, csv::COLUMN_AMOUNT},
         {"Müller GmbH", "1.234,56"}, {"Özdemir, Ayşe", "75,5"}},
        {COMMA_POINT_DECIMALS, csv::ENCODING_UTF8, false, ',', {2, 3}, {csv::COLUMN_IBAN, csv::COLUMN_PURPOSE1},
         {"DE89370400440532013000", "Rechnung 4711, 4712"}, {"DE12 5001 0517 0648 4898 90", "Miete"}},
        {TAB_WINDOWS_1252, csv::ENCODING_WINDOWS_1252, false, '\t', {2},
         {csv::COLUMN_NAME, csv::COLUMN_PLACE, csv::COLUMN_AMOUNT, csv::COLUMN_PURPOSE1},
         {"Jürgen Bäcker", "80331 München", "12,50 €", "Beitrag – März"}, {"Jürgen Bäcker", "80331 München", "12,50 €", "Beitrag – März"}},
        {LATIN1, csv::ENCODING_LATIN1, false, ';', {2}, {csv::COLUMN_NAME}, {"Größe"}, {"Größe"}},
        {CR_ONLY, csv::ENCODING_UTF8, false, ';', {2, 3}, {csv::COLUMN_NAME, csv::COLUMN_AMOUNT}, {"Eins", "1"},
         {"Zwei", "2"}},
        {QUOTED, csv::ENCODING_UTF8, false, ';', {2, 3, 5}, {csv::COLUMN_NAME, csv::COLUMN_PURPOSE1},
         {"Meier; Sohn", "Der \"beste\" Kunde"}, {"Nach", "x"}},
        {MISSING_AMOUNT, csv::ENCODING_UTF8, false, ';', {2, 3}, {csv::COLUMN_AMOUNT}, {""}, {"3"}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.fixture.name);
        const csv::Table t = read_ok(c.fixture.bytes);
        EXPECT_EQ(t.encoding, c.encoding);
        EXPECT_EQ(t.bom, c.bom);
        EXPECT_EQ(t.separator, c.separator);
        EXPECT_EQ(t.header_line, 1);
        // Must stop the test on a wrong count, as the loop below indexes c.lines by row and the
        // last row is read at rows() - 1.
        ASSERT_EQ(t.rows(), int(c.lines.size()));
        for (int r = 0; r < t.rows(); ++r) EXPECT_EQ(t.row_line(r), c.lines[std::size_t(r)]);
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            EXPECT_EQ(t.value(0, c.columns[k]), c.first[k]);
            EXPECT_EQ(t.value(t.rows() - 1, c.columns[k]), c.last[k]);
        }
    }
    // The quoted line break stays in its cell as the file has it.
    EXPECT_EQ(read_ok(QUOTED.bytes).value(1, csv::COLUMN_PURPOSE1), "Zeile eins\r\nZeile zwei");
    // The blank between the closing quote and the separator is dropped. Any other character there
    // is an error, as the damaged file after_quote shows.
    EXPECT_EQ(read_ok(QUOTED.bytes).value(1, csv::COLUMN_NAME), "Schulz");
}

TEST(CsvTable, TheHeaderNamesItsColumnsInAnyCaseWithUmlautsOrSpeltAndTheUnknownOnes) {
    const std::pair<const char*, int> names[] = {
        {"Name", csv::COLUMN_NAME}, {"EMPFÄNGER", csv::COLUMN_NAME}, {"Empfaenger", csv::COLUMN_NAME},
        {"zahlungspflichtiger", csv::COLUMN_NAME}, {"Kontonummer", csv::COLUMN_ACCOUNT},
        {"Konto-Nr.", csv::COLUMN_ACCOUNT}, {"Bankleitzahl", csv::COLUMN_BANK_CODE}, {"WAEHRUNG", csv::COLUMN_CURRENCY},
        {"Währung", csv::COLUMN_CURRENCY}, {"verwendungszweck 2", csv::COLUMN_PURPOSE2},
        {"Verwendungszweck_3", csv::COLUMN_PURPOSE3}, {"Textschluessel", csv::COLUMN_TEXT_KEY},
        {"Textschlüssel", csv::COLUMN_TEXT_KEY}, {" Mandatsreferenz ", csv::COLUMN_MANDATE},
        {"Sequenz", csv::COLUMN_SEQUENCE}, {"Unterschrift", csv::COLUMN_SIGNED}, {"Art", csv::COLUMN_KIND},
        {"Kundennummer", -1}, {"Namen", -1}, {"Überweisung", -1}, {"", -1}};
    for (const auto& [name, column] : names) EXPECT_EQ(csv::column_of_name(name), column) << name;
    // The name the program itself gives a column must lead back to that column, or a written
    // header would not be read again.
    for (int c = 0; c < csv::COLUMN_COUNT; ++c) EXPECT_EQ(csv::column_of_name(csv::column_name(c)), c);

    const csv::Table t = read_ok(UNKNOWN_COLUMN.bytes);
    ASSERT_EQ(t.unknown.size(), 2u);
    EXPECT_EQ(t.header(t.unknown[0]), "Kundennummer");
    EXPECT_EQ(t.header(t.unknown[1]), "Bemerkung");
    EXPECT_EQ(t.value(0, csv::COLUMN_AMOUNT), "1");
    // A column the header lacks has index -1, and value() gives an empty cell for it, so callers
    // may ask for it without looking first.
    EXPECT_EQ(t.column[csv::COLUMN_IBAN], -1);
    EXPECT_EQ(t.value(0, csv::COLUMN_IBAN), "");
}

// Each candidate separator is judged by the known names it yields. In the first header the
// semicolon gives Betrag and Konto, as "Name, Vorname" is no known name, while the comma gives
// Name alone, so 2 beats 1. Data rows have no say.
TEST(CsvTable, TheSeparatorIsTheOneByWhichTheHeaderNamesMostColumns) {
    // Commas inside the names of a semicolon header, semicolons in the cells of a comma file.
    EXPECT_EQ(read_ok("Name, Vorname;Betrag;Konto\nA;1;2\n").separator, ';');
    EXPECT_EQ(read_ok("Name,Betrag,\"Konto; alt\"\nA;B,1,2\n").separator, ',');
    EXPECT_EQ(read_ok("Name\tBetrag\tKonto\nA;B\t1\t2\n").separator, '\t');
    // A row shorter than the header has empty cells; empty rows and trailing empty fields are left.
    const csv::Table t = read_ok("Name;Betrag;Konto\n\nA\n;;\nB;2;3;;\n");
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.row_line(0), 3);
    EXPECT_EQ(t.value(0, csv::COLUMN_AMOUNT), "");
    EXPECT_EQ(t.row_line(1), 5);
    EXPECT_EQ(t.value(1, csv::COLUMN_ACCOUNT), "3");
}

// What read_table must report. Line, field and column count from 1, and 0 means the error has no
// such place. The column counts characters within the line, not within the field: in "A;1;x" the
// surplus x is field 3, column 5.
struct Damage {
    const char* name;
    int code;
    long line;
    int field;
    long column;
    const char* text;
};

// An unclosed quote is noticed only at the end of the file but reported where it opens. The byte
// FC passes as an umlaut in a file without a BOM, yet is refused here, because the BOM promises
// UTF-8.
TEST(CsvTable, ADamagedFileIsRefusedWithTheFirstPlaceItBreaks) {
    const Damage expected[] = {
        {"empty", csv::ERROR_EMPTY, 0, 0, 0, "Die Datei ist leer."},
        {"empty_lines", csv::ERROR_EMPTY, 0, 0, 0, "Die Datei ist leer."},
        {"utf16", csv::ERROR_UTF16, 0, 0, 0, "Die Datei ist UTF-16-Text: bitte als UTF-8 speichern."},
        {"nul", csv::ERROR_NUL, 2, 0, 2, "Zeile 2, Zeichen 2: Nullbyte, die Datei ist keine Textdatei."},
        {"bom_not_utf8", csv::ERROR_BAD_UTF8, 2, 0, 2, "Zeile 2, Zeichen 2: kein UTF-8, obwohl die Datei als UTF-8 beginnt."},
        {"quote_in_field", csv::ERROR_QUOTE_IN_FIELD, 2, 1, 2,
         "Zeile 2, Feld 1, Zeichen 2: Anführungszeichen mitten im Feld (ein Feld mit \" darin steht ganz in \")."},
        {"after_quote", csv::ERROR_AFTER_QUOTE, 2, 1, 4,
         "Zeile 2, Feld 1, Zeichen 4: nach dem schließenden Anführungszeichen kein Trennzeichen."},
        {"open_quote", csv::ERROR_OPEN_QUOTE, 2, 2, 3,
         "Zeile 2, Feld 2, Zeichen 3: das Anführungszeichen wird bis zum Dateiende nicht geschlossen."},
        {"extra_field", csv::ERROR_EXTRA_FIELD, 2, 3, 5,
         "Zeile 2, Feld 3, Zeichen 5: Wert rechts der letzten Spalte (die Kopfzeile hat 2 Spalten)."},
        {"no_header", csv::ERROR_NO_HEADER, 1, 0, 0,
         "Zeile 1: die Kopfzeile nennt keine bekannte Spalte (Name, Konto, BLZ, IBAN, Betrag ...)."},
        {"duplicate_column", csv::ERROR_DUPLICATE_COLUMN, 1, 3, 13, "Zeile 1, Feld 3, Zeichen 13: Spalte Name zum zweiten Mal."},
    };
    ASSERT_EQ(std::size(expected), std::size(DAMAGED));
    for (std::size_t i = 0; i < std::size(DAMAGED); ++i) {
        const Damage& d = expected[i];
        // The two arrays are matched by position, so the name guards against one of them being
        // reordered or extended alone.
        ASSERT_STREQ(DAMAGED[i].name, d.name);
        csv::Table t;
        csv::Error e;
        EXPECT_FALSE(csv::read_table(DAMAGED[i].bytes, t, e)) << d.name;
        EXPECT_EQ(e.code, d.code) << d.name;
        EXPECT_EQ(e.line, d.line) << d.name;
        EXPECT_EQ(e.field, d.field) << d.name;
        EXPECT_EQ(e.column, d.column) << d.name;
        EXPECT_EQ(csv::error_text(e), cp437::from_utf8(d.text)) << d.name;
    }
}

TEST(CsvTable, ItStopsAtItsLimits) {
    csv::Table t;
    csv::Error e;
    EXPECT_FALSE(csv::read_table(std::string(csv::MAX_FILE_BYTES + 1, 'a'), t, e));
    EXPECT_EQ(e.code, csv::ERROR_TOO_LARGE);

    // A field of 1000 characters (umlauts count once) is read, one more is not.
    std::string field;
    for (int i = 0; i < csv::MAX_FIELD_CHARACTERS; ++i) field += "ä";
    // The quotes around the field don't count towards its limit: with them it has two characters
    // more and is still read.
    EXPECT_TRUE(csv::read_table("Name;Betrag\n\"" + field + "\";1\n", t, e));
    EXPECT_FALSE(csv::read_table("Name;Betrag\n" + field + "x;1\n", t, e));
    EXPECT_EQ(e.code, csv::ERROR_FIELD_TOO_LONG);
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.field, 1);

    std::string header = "Name";
    for (int i = 1; i < csv::MAX_COLUMNS; ++i) header += ";x";
    // The same unknown name may repeat, here x in all columns but the first. Only a known column
    // given twice is an error.
    EXPECT_TRUE(csv::read_table(header + "\nA\n", t, e));
    EXPECT_FALSE(csv::read_table(header + ";y\nA\n", t, e));
    EXPECT_EQ(e.code, csv::ERROR_TOO_MANY_COLUMNS);

    std::string rows = "Name\n";
    for (int i = 0; i < csv::MAX_ROWS; ++i) rows += "A\n";
    EXPECT_TRUE(csv::read_table(rows, t, e));
    // The same table has been filled by the reads above, so the exact count also shows that
    // read_table starts afresh and doesn't append.
    EXPECT_EQ(t.rows(), csv::MAX_ROWS);
    EXPECT_FALSE(csv::read_table(rows + "B\n", t, e));
    EXPECT_EQ(e.code, csv::ERROR_TOO_MANY_ROWS);
    EXPECT_EQ(e.line, csv::MAX_ROWS + 2);
}

TEST(CsvTable, TheWriterWritesUtf8WithBomSemicolonsAndCrLfQuotingWhatNeedsIt) {
    csv::Writer w;
    for (const char* cell : {"Name", "Betrag"}) w.cell(cell);
    w.end_row();
    // A cell that begins like a formula gets an apostrophe in front, which the reader takes away.
    // A cell that already has an apostrophe before such a character gets a second one, or '+x
    // would come back as +x. In 'a the apostrophe is harmless to that rule and stays single.
    for (const char* cell : {"Meier; Sohn", "Der \"beste\"", "zwei\nZeilen", "", "=1+2", "-5", "'+x", "'a"}) w.cell(cell);
    w.end_row();
    EXPECT_EQ(w.bytes(),
              "\xEF\xBB\xBFName;Betrag\r\n"
              "\"Meier; Sohn\";\"Der \"\"beste\"\"\";\"zwei\nZeilen\";;'=1+2;'-5;''+x;'a\r\n");
}

// Whatever cells the writer is given come back from the reader as they were, and none of them
// begins in the file with a character that makes a spreadsheet run it as a formula.
TEST(CsvTable, WrittenCellsReadBackAsTheyWereAndNoneIsAFormula) {
    const std::vector<std::string> cells = {
        "Name", "=SUMME(A1:A9)", "+49 30 1234", "-Meier", "@home", "\tEingerückt", "\rWagenrücklauf", "'=schon", "''-",
        "'", "''", "'normal", "a;b", "\"", "x\r\ny", " Blank ", "€ 5", "Ölmühle", "=", "-", ""};
    csv::Writer w;
    // The reader needs at least one known column and a header as wide as the row, so Name comes
    // first and unknown x columns fill up the rest.
    w.cell("Name");
    for (std::size_t i = 1; i < cells.size(); ++i) w.cell("x");
    w.end_row();
    for (const std::string& c : cells) w.cell(c);
    w.end_row();
    const std::string& bytes = w.bytes();

    // Each cell of the file as it stands there: after a separator or a line end, past a quote.
    bool quoted = false, start = true;
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (start) {
            start = false;
            if (c == '"') {
                quoted = true;
                start = true;  // the cell's first character comes next
                continue;
            }
            EXPECT_TRUE(c != '=' && c != '+' && c != '-' && c != '@' && c != '\t') << "at " << i;
        }
        if (quoted && c == '"') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '"') ++i;
            else quoted = false;
        } else if (!quoted && (c == ';' || c == '\n')) {
            start = true;
        }
    }

    csv::Table t;
    csv::Error e;
    ASSERT_TRUE(csv::read_table(bytes, t, e)) << csv::error_text(e);
    ASSERT_EQ(t.rows(), 1);
    // Compared by position, since the x columns have no column number that value() could take.
    for (int i = 0; i < t.width; ++i) EXPECT_EQ(t.cell(0, i), cells[std::size_t(i)]) << i;
}

}  // namespace
