// Tables of payments as spreadsheets and accounting programs write them: CSV text (RFC 4180) with
// a header row whose names say what each column holds. A pure function over a file's bytes, as
// strict and bounded as every loader of the program: it finds the encoding (UTF-8 with or
// without BOM, Windows-1252, ISO 8859-1), the separator (";", "," or tab) and the line ends (LF,
// CR LF, CR), and gives the cells as UTF-8 with the line each row begins on, or the first place
// where the file breaks the format. And the writer of such tables: UTF-8 with BOM, ";", CR LF.
//
//     csv::Table table;
//     csv::Error error;
//     if (!csv::read_table(bytes, table, error)) show(csv::error_text(error));
//     for (int r = 0; r < table.rows(); ++r) use(table.row_line(r), table.value(r, csv::COLUMN_AMOUNT));
//
// A cell a spreadsheet would run as a formula (its first character = + - @, tab or CR) is written
// with a "'" in front, which spreadsheets show; the reader takes that "'" away again, so that a
// written table reads back as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// What a file may hold. A block has room for 280 payments; a sheet of a few thousand rows is
// read whole so that the rows beyond the block's room can be named.
inline constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
inline constexpr int MAX_COLUMNS = 100;
inline constexpr int MAX_ROWS = 5000;
inline constexpr int MAX_FIELD_CHARACTERS = 1000;

inline constexpr int ENCODING_UTF8 = 0;
inline constexpr int ENCODING_WINDOWS_1252 = 1;
inline constexpr int ENCODING_LATIN1 = 2;

// The columns the reader knows, in the order the writer puts them.
enum Column {
    COLUMN_KIND,        // Art: "Überweisung" / "Lastschrift", "U" / "L"
    COLUMN_NAME,
    COLUMN_PLACE,
    COLUMN_ACCOUNT,
    COLUMN_BANK_CODE,
    COLUMN_BANK,
    COLUMN_IBAN,
    COLUMN_BIC,
    COLUMN_AMOUNT,
    COLUMN_CURRENCY,
    COLUMN_PURPOSE1,
    COLUMN_PURPOSE2,
    COLUMN_PURPOSE3,
    COLUMN_TEXT_KEY,
    COLUMN_MANDATE,     // the mandate reference
    COLUMN_SIGNED,      // the day the mandate was signed
    COLUMN_SEQUENCE,
    COLUMN_COUNT
};

// The name the writer gives a column (UTF-8): "Art", "Name", ..., "Verwendungszweck 2", "Sequenz".
const char* column_name(int column);
// The column a header name stands for, in any letter case, with umlauts or spelt out ("Währung",
// "WAEHRUNG"), blanks, "-", "_", "." and "/" left out ("Konto-Nr."); -1 for a name it does not know.
int column_of_name(std::string_view utf8_name);
// A UTF-8 word as names are compared: small letters, ä ö ü ß (and the capitals) spelt ae oe ue ss,
// without blanks, tabs and - _ . /; other characters as they are.
std::string folded(std::string_view utf8);

// Every known column absent.
constexpr std::array<int, COLUMN_COUNT> no_columns() {
    std::array<int, COLUMN_COUNT> columns{};
    for (int& c : columns) c = -1;
    return columns;
}

struct Cell {
    std::uint32_t offset, length;  // in Table::text
};

struct Table {
    int encoding = ENCODING_UTF8;
    bool bom = false;
    char separator = ';';
    long header_line = 0;
    int width = 0;                      // the header's cells
    std::array<int, COLUMN_COUNT> column = no_columns();  // the header cell of each known column, -1 when absent
    std::vector<int> unknown;           // header cells with a name the reader does not know
    std::vector<long> lines;            // the line each data row begins on, from 1
    std::string text;                   // every cell's UTF-8 text, one after the other
    std::vector<Cell> cells;            // the header's width cells, then width cells a row

    // Data rows: those holding anything but blanks (empty lines and ";;;" rows are left out).
    int rows() const { return int(lines.size()); }
    long row_line(int row) const { return lines[std::size_t(row)]; }
    std::string_view header(int index) const { return at(0, index); }
    // The cell of a data row in a header column; a row shorter than the header has empty cells.
    std::string_view cell(int row, int index) const { return at(std::size_t(row) + 1, index); }
    // The cell of a known column; empty when the header has no such column.
    std::string_view value(int row, int col) const {
        return column[col] < 0 ? std::string_view() : cell(row, column[col]);
    }

private:
    std::string_view at(std::size_t record, int index) const {
        const Cell& c = cells[record * std::size_t(width) + std::size_t(index)];
        return std::string_view(text).substr(c.offset, c.length);
    }
};

// What breaks a file.
enum ErrorCode {
    ERROR_NONE = 0,
    ERROR_EMPTY,             // no byte, or nothing but empty lines
    ERROR_TOO_LARGE,         // more than MAX_FILE_BYTES
    ERROR_UTF16,             // a UTF-16 byte order mark
    ERROR_NUL,               // a zero byte: no text
    ERROR_BAD_UTF8,          // a UTF-8 byte order mark, then bytes that are no UTF-8
    ERROR_QUOTE_IN_FIELD,    // a '"' inside a field that does not begin with one
    ERROR_AFTER_QUOTE,       // something else than a separator or a line end after the closing '"'
    ERROR_OPEN_QUOTE,        // the file ends inside a quoted field (the place of its opening '"')
    ERROR_FIELD_TOO_LONG,    // more than MAX_FIELD_CHARACTERS
    ERROR_TOO_MANY_COLUMNS,  // a header of more than MAX_COLUMNS
    ERROR_EXTRA_FIELD,       // a row with something in a field right of the header's last
    ERROR_TOO_MANY_ROWS,     // more than MAX_ROWS data rows
    ERROR_NO_HEADER,         // the first row names no column the reader knows
    ERROR_DUPLICATE_COLUMN,  // a known column named twice
};

struct Error {
    int code = ERROR_NONE;
    long line = 0;    // from 1; 0 for the file as a whole
    int field = 0;    // from 1; 0 for the line as a whole
    long column = 0;  // the character in its line, from 1; 0 for the line as a whole
    int detail = 0;   // ERROR_EXTRA_FIELD: the header's width; ERROR_DUPLICATE_COLUMN: the Column
};

// The table the bytes hold, or false with the first error. Touches nothing but its arguments.
bool read_table(std::string_view bytes, Table& table, Error& error);
// The error for people, German, code page 437: "Zeile 4, Feld 3 (Zeichen 17): Anführungszeichen
// mitten im Feld".
std::string error_text(const Error& error);
// "UTF-8", "UTF-8 mit BOM", "Windows-1252", "ISO 8859-1" (code page 437).
const char* encoding_name(const Table& table);
// "Semikolon", "Komma", "Tabulator".
const char* separator_name(char separator);

// A table as ZEP writes it: UTF-8 with BOM, ";" between cells, CR LF after each row; a cell with
// ";", '"', CR or LF in double quotes (a '"' in it doubled); a cell that would be a formula with
// a "'" in front.
class Writer {
public:
    Writer();
    void cell(std::string_view utf8);
    void end_row();
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
    bool row_started_ = false;
};

}  // namespace csv
