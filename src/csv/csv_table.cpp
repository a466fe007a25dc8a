#include "csv/csv_table.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace csv {
namespace {

// ---- encodings -----------------------------------------------------------------------

// Length of the well-formed UTF-8 sequence at s[i] (overlong forms, surrogates and code points
// beyond U+10FFFF are none), 0 when there is none.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || b(1) < low || b(1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    return n;
}

// The offset of the first byte that is no UTF-8, or npos.
std::size_t first_bad_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Eight ASCII bytes at a time: most files are mostly ASCII.
        if (i + 8 <= s.size()) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t n = utf8_sequence(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

// Windows-1252 where it differs from ISO 8859-1: 0x80 ... 0x9F. The five bytes the code page
// leaves free stay the control characters of their value, as browsers read them. A table of 32
// characters rather than a converter library: the code page is fixed and this is all of it.
constexpr char16_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decoded_8bit(std::string_view s, bool windows_1252) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        const unsigned char b = static_cast<unsigned char>(c);
        cp437::append_utf8(out, windows_1252 && b >= 0x80 && b < 0xA0 ? WINDOWS_1252_HIGH[b - 0x80] : char32_t(b));
    }
    return out;
}

// ---- places --------------------------------------------------------------------------

bool line_end(char c) { return c == '\n' || c == '\r'; }
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The line of a byte of the UTF-8 text and its character in that line; only for an error, so one
// pass from the start is no burden.
void locate(std::string_view text, std::size_t offset, Error& e) {
    long line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (line_end(text[i])) {
            if (text[i] == '\r' && i + 1 < offset && text[i + 1] == '\n') ++i;
            ++line;
            column = 1;
        } else if (!continuation(text[i])) {
            ++column;
        }
    }
    e.line = line;
    e.column = column;
}

// ---- column names --------------------------------------------------------------------

constexpr const char* COLUMN_NAMES[COLUMN_COUNT] = {
    "Art", "Name", "Ort", "Konto", "BLZ", "Bank", "IBAN", "BIC", "Betrag", "Währung",
    "Verwendungszweck", "Verwendungszweck 2", "Verwendungszweck 3", "Textschlüssel",
    "Mandatsreferenz", "Unterschrift", "Sequenz"};

// The names each column answers to, as folded makes them.
struct KnownName {
    const char* name;
    int column;
};
constexpr KnownName KNOWN_NAMES[] = {
    {"art", COLUMN_KIND}, {"zahlungsart", COLUMN_KIND},
    {"name", COLUMN_NAME}, {"empfaenger", COLUMN_NAME}, {"zahlungsempfaenger", COLUMN_NAME},
    {"zahlungspflichtiger", COLUMN_NAME},
    {"ort", COLUMN_PLACE}, {"plzort", COLUMN_PLACE},
    {"konto", COLUMN_ACCOUNT}, {"kontonummer", COLUMN_ACCOUNT}, {"kontonr", COLUMN_ACCOUNT},
    {"blz", COLUMN_BANK_CODE}, {"bankleitzahl", COLUMN_BANK_CODE},
    {"bank", COLUMN_BANK}, {"kreditinstitut", COLUMN_BANK}, {"bankname", COLUMN_BANK},
    {"iban", COLUMN_IBAN},
    {"bic", COLUMN_BIC}, {"swiftbic", COLUMN_BIC}, {"bicswift", COLUMN_BIC},
    {"betrag", COLUMN_AMOUNT},
    {"waehrung", COLUMN_CURRENCY},
    {"verwendungszweck", COLUMN_PURPOSE1}, {"verwendungszweck1", COLUMN_PURPOSE1},
    {"verwendungszweck2", COLUMN_PURPOSE2}, {"verwendungszweck3", COLUMN_PURPOSE3},
    {"textschluessel", COLUMN_TEXT_KEY},
    {"mandatsreferenz", COLUMN_MANDATE}, {"mandat", COLUMN_MANDATE},
    {"unterschrift", COLUMN_SIGNED}, {"unterschriftsdatum", COLUMN_SIGNED}, {"mandatsdatum", COLUMN_SIGNED},
    {"sequenz", COLUMN_SEQUENCE}, {"sequenztyp", COLUMN_SEQUENCE},
};

// ---- the formula guard ---------------------------------------------------------------

// True when the cell, past the apostrophes it begins with, begins with a character that makes a
// spreadsheet read it as a formula. The writer puts one more apostrophe in front of such a cell
// and the reader takes one away, so whatever a cell held comes back.
bool formula_like(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && cell[i] == '\'') ++i;
    if (i == cell.size()) return false;
    const char c = cell[i];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// ---- the parser ----------------------------------------------------------------------

// Over the file's text as UTF-8, in one pass: every byte is looked at once or twice.
class Parser {
public:
    Parser(std::string_view text, char separator, Table& table, Error& error)
        : s_(text), sep_(separator), t_(table), e_(error) {}

    // The next record that holds more than blanks, its cells appended to the table's (a data
    // row's padded or cut to the header's width), the line it begins on into line. The header
    // keeps where its fields begin. 1 for a record, 0 at the end of the text, -1 for an error.
    int record(bool header, long& line) {
        while (at_ < s_.size()) {
            line = line_;
            const std::size_t first_cell = t_.cells.size(), first_text = t_.text.size();
            if (header) starts.clear();
            bool filled = false;
            field_index_ = 0;
            for (int more = 1; more > 0;) {
                const std::size_t start = at_;
                ++field_index_;
                if (header && field_index_ > MAX_COLUMNS) return fail(ERROR_TOO_MANY_COLUMNS, start);
                more = field();
                if (more < 0) return -1;
                const Cell c = field_cell_;
                bool holds = false;
                for (std::uint32_t k = 0; k < c.length && !holds; ++k)
                    holds = t_.text[c.offset + k] != ' ' && t_.text[c.offset + k] != '\t';
                if (header || field_index_ <= t_.width) {
                    t_.cells.push_back(c);
                    if (header) starts.push_back(start);
                } else if (holds) {
                    e_.detail = t_.width;
                    return fail(ERROR_EXTRA_FIELD, start);
                } else {
                    t_.text.resize(c.offset);
                }
                filled = filled || holds;
            }
            if (!filled) {  // an empty line, or separators and blanks alone
                t_.cells.resize(first_cell);
                t_.text.resize(first_text);
                continue;
            }
            if (!header)
                while (t_.cells.size() - first_cell < std::size_t(t_.width))
                    t_.cells.push_back(Cell{std::uint32_t(t_.text.size()), 0});
            return 1;
        }
        return 0;
    }

    std::vector<std::size_t> starts;  // where the header's fields begin

private:
    bool blank(char c) const { return c == ' ' || (c == '\t' && sep_ != '\t'); }

    // One field into field_cell_: 1 when a separator follows it, 0 when its record ends there,
    // -1 for an error. Blanks around a quoted field are no part of it.
    int field() {
        const std::size_t start = at_;
        const std::uint32_t offset = std::uint32_t(t_.text.size());
        std::size_t p = at_;
        while (p < s_.size() && blank(s_[p])) ++p;
        if (p < s_.size() && s_[p] == '"') {
            const std::size_t quote = p++;
            while (true) {
                const std::size_t q = s_.find('"', p);
                if (q == std::string_view::npos) return fail(ERROR_OPEN_QUOTE, quote);
                count_lines(p, q);
                t_.text.append(s_.data() + p, q - p);
                if (q + 1 < s_.size() && s_[q + 1] == '"') {  // a doubled quote stands for one
                    t_.text.push_back('"');
                    p = q + 2;
                    continue;
                }
                p = q + 1;
                break;
            }
            while (p < s_.size() && blank(s_[p])) ++p;
            if (p < s_.size() && s_[p] != sep_ && !line_end(s_[p])) return fail(ERROR_AFTER_QUOTE, p);
        } else {
            p = at_;
            while (p < s_.size() && s_[p] != sep_ && !line_end(s_[p])) {
                if (s_[p] == '"') return fail(ERROR_QUOTE_IN_FIELD, p);
                ++p;
            }
            t_.text.append(s_.data() + at_, p - at_);
        }
        std::uint32_t length = std::uint32_t(t_.text.size()) - offset;
        long characters = 0;
        for (std::uint32_t k = 0; k < length; ++k) characters += !continuation(t_.text[offset + k]);
        if (characters > MAX_FIELD_CHARACTERS) return fail(ERROR_FIELD_TOO_LONG, start);
        if (length > 0 && t_.text[offset] == '\'' && formula_like(std::string_view(t_.text).substr(offset, length))) {
            t_.text.erase(offset, 1);
            --length;
        }
        field_cell_ = Cell{offset, length};
        at_ = p;
        if (at_ >= s_.size()) return 0;
        if (s_[at_] == sep_) {
            ++at_;
            return 1;
        }
        if (s_[at_] == '\r' && at_ + 1 < s_.size() && s_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
        return 0;
    }

    // Line ends inside a quoted field still count as lines of the file.
    void count_lines(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (s_[i] == '\n' || (s_[i] == '\r' && !(i + 1 < to && s_[i + 1] == '\n'))) ++line_;
    }

    int fail(int code, std::size_t offset) {
        e_.code = code;
        e_.field = field_index_;
        locate(s_, offset, e_);
        return -1;
    }

    std::string_view s_;
    char sep_;
    Table& t_;
    Error& e_;
    std::size_t at_ = 0;
    long line_ = 1;
    int field_index_ = 0;
    Cell field_cell_{};
};

// The header with the separator into the table, its known columns found: how many, 0 when it
// names none, -1 for an error; empty when the text holds nothing.
int read_header(Parser& p, std::string_view text, Table& t, Error& e, bool& empty) {
    long line = 0;
    const int r = p.record(true, line);
    empty = r == 0;
    if (r <= 0) return -1;
    t.width = int(t.cells.size());
    t.header_line = line;
    t.column = no_columns();
    int found = 0;
    for (int i = 0; i < t.width; ++i) {
        std::string_view name = t.header(i);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        const int c = column_of_name(name);
        if (c < 0) {
            if (!name.empty()) t.unknown.push_back(i);
        } else if (t.column[c] >= 0) {
            e = Error{ERROR_DUPLICATE_COLUMN, 0, i + 1, 0, c};
            locate(text, p.starts[std::size_t(i)], e);
            return -1;
        } else {
            t.column[c] = i;
            ++found;
        }
    }
    if (found == 0) e = Error{ERROR_NO_HEADER, line};
    return found;
}
}  // namespace

const char* column_name(int column) {
    return column >= 0 && column < COLUMN_COUNT ? COLUMN_NAMES[column] : "";
}

std::string folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '-' || c == '_' || c == '.' || c == '/') continue;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(char(c - 'A' + 'a'));
            continue;
        }
        const char next = i + 1 < s.size() ? s[i + 1] : 0;
        const char* spelt = nullptr;
        if (c == '\xC3') {
            switch (next) {
                case '\xA4': case '\x84': spelt = "ae"; break;  // ä Ä
                case '\xB6': case '\x96': spelt = "oe"; break;  // ö Ö
                case '\xBC': case '\x9C': spelt = "ue"; break;  // ü Ü
                case '\x9F': spelt = "ss"; break;                // ß
                default: break;
            }
        }
        if (spelt) {
            out += spelt;
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int column_of_name(std::string_view utf8_name) {
    const std::string name = folded(utf8_name);
    for (const KnownName& k : KNOWN_NAMES)
        if (name == k.name) return k.column;
    return -1;
}

bool read_table(std::string_view bytes, Table& table, Error& error) {
    table = Table{};
    error = Error{};
    if (bytes.size() > MAX_FILE_BYTES) {
        error.code = ERROR_TOO_LARGE;
        return false;
    }
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        error.code = ERROR_UTF16;
        return false;
    }
    // UTF-8 when the bytes are UTF-8; else Windows-1252 when a byte 0x80 ... 0x9F occurs (ISO
    // 8859-1 has control characters there that no text holds); else ISO 8859-1.
    int encoding = ENCODING_UTF8;
    bool bom = false;
    std::string decoded;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        bom = true;
        text.remove_prefix(3);
        if (const std::size_t bad = first_bad_utf8(text); bad != std::string_view::npos) {
            error.code = ERROR_BAD_UTF8;
            locate(text, bad, error);
            return false;
        }
    } else if (first_bad_utf8(text) != std::string_view::npos) {
        bool c1 = false;
        for (char c : text) c1 = c1 || (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xA0);
        encoding = c1 ? ENCODING_WINDOWS_1252 : ENCODING_LATIN1;
        decoded = decoded_8bit(text, c1);
        text = decoded;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error.code = ERROR_NUL;
        locate(text, nul, error);
        return false;
    }

    // The separator: the one of ";", tab and "," by which the header names the most known
    // columns; on a tie the one that gives more fields, then the first. Where none gives a
    // header, the first one's error is told.
    constexpr char SEPARATORS[3] = {';', '\t', ','};
    int best = -1, best_found = 0, best_width = 0;
    Error first_error{};
    for (int k = 0; k < 3; ++k) {
        Table t;
        Error e;
        bool empty = false;
        Parser p(text, SEPARATORS[k], t, e);
        const int found = read_header(p, text, t, e, empty);
        if (empty) {
            error.code = ERROR_EMPTY;
            return false;
        }
        if (found <= 0 && first_error.code == ERROR_NONE) first_error = e;
        if (found > best_found || (found > 0 && found == best_found && t.width > best_width)) {
            best = k;
            best_found = found;
            best_width = t.width;
        }
    }
    if (best < 0) {
        error = first_error;
        return false;
    }

    table.encoding = encoding;
    table.bom = bom;
    table.separator = SEPARATORS[best];
    table.text.reserve(text.size());
    Parser p(text, table.separator, table, error);
    bool empty = false;
    if (read_header(p, text, table, error, empty) <= 0) return false;  // read before, as it was
    long line = 0;
    for (int r; (r = p.record(false, line)) != 0;) {
        if (r < 0) return false;
        if (table.rows() == MAX_ROWS) {
            error = Error{ERROR_TOO_MANY_ROWS, line};
            return false;
        }
        table.lines.push_back(line);
    }
    return true;
}

std::string error_text(const Error& e) {
    char place[96] = "";
    if (e.line > 0 && e.field > 0 && e.column > 0)
        std::snprintf(place, sizeof place, "Zeile %ld, Feld %d, Zeichen %ld: ", e.line, e.field, e.column);
    else if (e.line > 0 && e.field > 0)
        std::snprintf(place, sizeof place, "Zeile %ld, Feld %d: ", e.line, e.field);
    else if (e.line > 0 && e.column > 0)
        std::snprintf(place, sizeof place, "Zeile %ld, Zeichen %ld: ", e.line, e.column);
    else if (e.line > 0)
        std::snprintf(place, sizeof place, "Zeile %ld: ", e.line);
    char what[160];
    switch (e.code) {
        case ERROR_EMPTY: std::snprintf(what, sizeof what, "%s", "Die Datei ist leer."); break;
        case ERROR_TOO_LARGE:
            std::snprintf(what, sizeof what, "Die Datei ist größer als %u MB."_cp, unsigned(MAX_FILE_BYTES >> 20));
            break;
        case ERROR_UTF16:
            std::snprintf(what, sizeof what, "%s", "Die Datei ist UTF-16-Text: bitte als UTF-8 speichern.");
            break;
        case ERROR_NUL: std::snprintf(what, sizeof what, "%s", "Nullbyte, die Datei ist keine Textdatei."); break;
        case ERROR_BAD_UTF8:
            std::snprintf(what, sizeof what, "%s", "kein UTF-8, obwohl die Datei als UTF-8 beginnt."_cp);
            break;
        case ERROR_QUOTE_IN_FIELD:
            std::snprintf(what, sizeof what, "%s",
                          "Anführungszeichen mitten im Feld (ein Feld mit \" darin steht ganz in \")."_cp);
            break;
        case ERROR_AFTER_QUOTE:
            std::snprintf(what, sizeof what, "%s", "nach dem schließenden Anführungszeichen kein Trennzeichen."_cp);
            break;
        case ERROR_OPEN_QUOTE:
            std::snprintf(what, sizeof what, "%s", "das Anführungszeichen wird bis zum Dateiende nicht geschlossen."_cp);
            break;
        case ERROR_FIELD_TOO_LONG:
            std::snprintf(what, sizeof what, "Feld länger als %d Zeichen."_cp, MAX_FIELD_CHARACTERS);
            break;
        case ERROR_TOO_MANY_COLUMNS:
            std::snprintf(what, sizeof what, "mehr als %d Spalten.", MAX_COLUMNS);
            break;
        case ERROR_EXTRA_FIELD:
            std::snprintf(what, sizeof what, "Wert rechts der letzten Spalte (die Kopfzeile hat %d Spalten).", e.detail);
            break;
        case ERROR_TOO_MANY_ROWS: std::snprintf(what, sizeof what, "mehr als %d Zeilen.", MAX_ROWS); break;
        case ERROR_NO_HEADER:
            std::snprintf(what, sizeof what, "%s",
                          "die Kopfzeile nennt keine bekannte Spalte (Name, Konto, BLZ, IBAN, Betrag ...)."_cp);
            break;
        case ERROR_DUPLICATE_COLUMN:
            std::snprintf(what, sizeof what, "Spalte %s zum zweiten Mal.",
                          cp437::from_utf8(column_name(e.detail)).c_str());
            break;
        default: std::snprintf(what, sizeof what, "%s", "kein Fehler."); break;
    }
    return std::string(place) + what;
}

const char* encoding_name(const Table& table) {
    switch (table.encoding) {
        case ENCODING_WINDOWS_1252: return "Windows-1252";
        case ENCODING_LATIN1: return "ISO 8859-1";
        default: return table.bom ? "UTF-8 mit BOM" : "UTF-8";
    }
}

const char* separator_name(char separator) {
    switch (separator) {
        case '\t': return "Tabulator";
        case ',': return "Komma";
        default: return "Semikolon";
    }
}

Writer::Writer() : out_("\xEF\xBB\xBF") {}

void Writer::cell(std::string_view s) {
    if (row_started_) out_.push_back(';');
    row_started_ = true;
    const bool guard = formula_like(s);
    const bool quote = s.find_first_of(";\"\r\n") != std::string_view::npos;
    if (quote) out_.push_back('"');
    if (guard) out_.push_back('\'');
    for (char c : s) {
        if (c == '"') out_.push_back('"');
        out_.push_back(c);
    }
    if (quote) out_.push_back('"');
}

void Writer::end_row() {
    out_ += "\r\n";
    row_started_ = false;
}

}  // namespace csv
