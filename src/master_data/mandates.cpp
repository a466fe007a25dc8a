/*
 * Keeps the table of mandates in memory and reads and writes it as a CSV file. Loading goes
 * through read_mandate_file to parse_mandates, which passes each data line through split_line and
 * take_line and notes the lines it leaves out. Both ways of saving build the text with
 * mandate_file_text and hand over mandate_file_accepted as the check of a file. An entry is found
 * by its bank code and its account without leading zeros, and the parser takes a key only once.
 * store_mandate marks the table as modified; loading or a successful save clears the mark.
 */
#include "master_data/mandates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <tuple>

#include "calendar/target_calendar.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/text/text_lines.h"
#include "printer_output/damaged_file.h"
#include "printer_output/printer_output.h"

namespace {

constexpr int LINE_SIZE = 144;  // the longest line the program writes is 129 characters
// Room for the header and a full table even when each line is twice the expected length, 288
// bytes.
constexpr int MAX_FILE_BYTES = (MANDATE_CAPACITY + 1) * LINE_SIZE * 2;
constexpr int FIELD_COUNT = 8;
// The order of the fields in a line; mandate_file_text writes them in the same order.
enum Column { ACCOUNT, BANK_CODE, IBAN, BIC, REFERENCE, SIGNED, SEQUENCE, LAST_USE };

bool digit(char c) { return c >= '0' && c <= '9'; }
bool upper_alnum(char c) { return digit(c) || (c >= 'A' && c <= 'Z'); }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// True for an empty text too, so callers check the length as well.
bool all_digits(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (!digit(text[i])) return false;
    return true;
}

// The account without its leading zeros: the number the key compares.
const char* significant(const char* account) {
    while (*account == '0') ++account;
    // "0012345" and "12345" both come out as "12345"; an account of zeros only becomes the empty
    // text.
    return account;
}

// A piece of the line or of the scratch buffer, without a terminating zero. It holds only as long
// as both stay unchanged.
struct Field {
    const char* text;
    int length;
};

// Splits one line at its semicolons; a field in double quotes may hold semicolons, a doubled
// quote inside stands for one. The quoted texts are unquoted into scratch. Blanks around each
// field are dropped. The number of fields, FIELD_COUNT + 1 when there are more.
int split_line(const char* line, int length, Field (&fields)[FIELD_COUNT], char* scratch) {
    // The unquoted texts lie one after another in scratch, and used is the end of the last. Each
    // character written uses up at least one of the line, so a scratch as long as the line is
    // enough.
    int count = 0, at = 0, used = 0;
    while (true) {
        while (at < length && blank(line[at])) ++at;
        Field f{line + at, 0};
        if (at < length && line[at] == '"') {
            f.text = scratch + used;
            ++at;
            while (at < length) {
                // A doubled quote is tested before a single one, which would end the field:
                // "a;""b" in quotes gives a;"b.
                if (line[at] == '"' && at + 1 < length && line[at + 1] == '"') {
                    scratch[used++] = '"';
                    at += 2;
                } else if (line[at] == '"') {
                    // The closing quote. Whatever stands between it and the next semicolon is
                    // passed over.
                    ++at;
                    break;
                } else {
                    scratch[used++] = line[at++];
                }
                ++f.length;
            }
            while (at < length && line[at] != ';') ++at;
        } else {
            while (at < length && line[at] != ';') ++at, ++f.length;
        }
        while (f.length > 0 && blank(f.text[f.length - 1])) --f.length;
        // Tested before storing, so a ninth field is never written past the array.
        if (count == FIELD_COUNT) return FIELD_COUNT + 1;
        fields[count++] = f;
        // A line that ends in a semicolon gets one more, empty field: "1;2;" has three.
        if (at >= length) return count;
        ++at;  // the semicolon
    }
}

// A note for a line; dropped unless the line was taken all the same.
void add_note(MandateNotes& notes, int line, const char* what, bool dropped = true) {
    if (notes.count < MANDATE_NOTE_LINES)
        std::snprintf(notes.lines[notes.count], MANDATE_NOTE_SIZE, "Zeile %d: %s", line, what);
    // Counts on when the stored lines are full, so count can be larger than MANDATE_NOTE_LINES and
    // must not serve as an index limit.
    ++notes.count;
    if (dropped) ++notes.dropped;
}

// One data line into m; nullptr when it is good, else what is wrong with it (code page 437).
const char* take_line(const Field (&f)[FIELD_COUNT], int count, Mandate& m) {
    // Starts from a zeroed entry, which also supplies the terminators for the copies below. When a
    // fault is returned, m is only partly filled and not to be used.
    m = Mandate{};
    m.sequence = SEQUENCE_NONE;
    // Both checks on the count come before any field is read, because the fields from count on are
    // not set.
    if (count > FIELD_COUNT) return "mehr als 8 Felder"_cp;
    if (count < 2) return "Kontonummer und Bankleitzahl fehlen"_cp;
    if (f[ACCOUNT].length < 1 || f[ACCOUNT].length > 10 || !all_digits(f[ACCOUNT].text, f[ACCOUNT].length))
        return "Kontonummer ungültig"_cp;
    if (f[BANK_CODE].length != 8 || !all_digits(f[BANK_CODE].text, f[BANK_CODE].length))
        return "Bankleitzahl ungültig"_cp;
    std::memcpy(m.account_number, f[ACCOUNT].text, std::size_t(f[ACCOUNT].length));
    std::memcpy(m.bank_code, f[BANK_CODE].text, 8);
    // Fields missing at the end of a line count as empty, so files from before the last-use column
    // can still be read.
    auto field = [&](int c) { return c < count ? f[c] : Field{"", 0}; };

    // An empty IBAN or BIC is accepted, since an entry may hold only some of the data.
    if (!normalise_code(field(IBAN).text, field(IBAN).length, m.iban, IBAN_TEXT_SIZE) ||
        (m.iban[0] && !iban_valid(m.iban)))
        return "IBAN ungültig"_cp;
    if (!normalise_code(field(BIC).text, field(BIC).length, m.bic, BIC_SIZE) ||
        (m.bic[0] && !bic_well_formed(m.bic)))
        return "BIC ungültig"_cp;

    const Field reference = field(REFERENCE), signed_on = field(SIGNED), sequence = field(SEQUENCE),
                last_use = field(LAST_USE);
    // Without a reference the entry is good with just its IBAN and BIC. A date, sequence or last
    // use would then belong to no mandate, so the line is refused.
    if (reference.length == 0) {
        if (signed_on.length || sequence.length || last_use.length) return "Mandatsreferenz fehlt"_cp;
        return nullptr;
    }
    // The size includes the terminating zero, so a reference of exactly that length is already too
    // long.
    if (reference.length >= MANDATE_REFERENCE_SIZE) return "Mandatsreferenz zu lang"_cp;
    std::memcpy(m.reference, reference.text, std::size_t(reference.length));
    if (!mandate_reference_well_formed(m.reference)) return "Mandatsreferenz mit unzulässigen Zeichen"_cp;
    int day = 0, month = 0, year = 0;
    if (!parse_date(signed_on.text, signed_on.length, day, month, year))
        return "Unterschrift kein Datum TT.MM.JJJJ"_cp;
    m.signed_day = std::int16_t(day);
    m.signed_month = std::int16_t(month);
    m.signed_year = std::int16_t(year);
    // The position in SEQUENCE_CODES becomes the stored number. Only capitals match: "frst" is
    // refused.
    for (int s = 0; s < 4; ++s)
        if (sequence.length == 4 && std::strncmp(sequence.text, SEQUENCE_CODES[s], 4) == 0)
            m.sequence = std::int16_t(s);
    if (m.sequence == SEQUENCE_NONE) return "Sequenz nicht FRST, RCUR, OOFF oder FNAL"_cp;
    // A last use after today is right: it is the collection date of a file that went out.
    if (last_use.length) {
        if (!parse_date(last_use.text, last_use.length, day, month, year))
            return "Letzte Nutzung kein Datum TT.MM.JJJJ"_cp;
        m.used_day = std::int16_t(day);
        m.used_month = std::int16_t(month);
        m.used_year = std::int16_t(year);
    }
    return nullptr;
}

// Leading zeros count for nothing in the account, but the bank code must match exactly.
bool same_key(const Mandate& m, const char* account_number, const char* bank_code) {
    return std::strcmp(significant(m.account_number), significant(account_number)) == 0 &&
           std::strcmp(m.bank_code, bank_code) == 0;
}

int find_in(const Mandate* table, int count, const char* account_number, const char* bank_code) {
    for (int i = 0; i < count; ++i)
        if (same_key(table[i], account_number, bank_code)) return i;
    return -1;
}

// Only the letters A to Z are folded, and the lengths must be equal before anything is compared.
bool same_header(const char* line, int length, const char* header) {
    const int n = int(std::strlen(header));
    if (length != n) return false;
    for (int i = 0; i < n; ++i) {
        char a = line[i], b = header[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// The header as the program writes it or wrote it before the last use, in any letter case.
bool is_header(const char* line, int length) {
    return same_header(line, length, MANDATE_HEADER) || same_header(line, length, MANDATE_HEADER_WITHOUT_LAST_USE);
}

// "TT.MM.JJJJ", or "" for a day that is 0.
void file_date(int day, int month, int year, char (&out)[11]) {
    out[0] = 0;
    if (day != 0) calendar::german_date(platform::Date{day, month, year}, out);
}

}  // namespace

// "de12 3456" becomes "DE123456". The size includes the zero, so a size of 12 takes 11 characters.
// Blanks are dropped, but any other character outside letters and digits, a tab too, fails. An
// empty text succeeds as "". After false, out has no terminator and must not be read as text.
bool normalise_code(const char* text, int length, char* out, int size) {
    int n = 0;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (!upper_alnum(c) || n + 1 >= size) return false;
        out[n++] = c;
    }
    out[n] = 0;
    return true;
}

// Expects capitals without blanks, as normalise_code leaves them.
int bic_well_formed(const char* bic) {
    // Bank code (4 letters), country (2 letters), location (2), branch (3, optional).
    const int n = int(std::strlen(bic));
    if (n != 8 && n != 11) return 0;
    for (int i = 0; i < 6; ++i)
        if (bic[i] < 'A' || bic[i] > 'Z') return 0;
    for (int i = 6; i < n; ++i)
        if (!upper_alnum(bic[i])) return 0;
    // As the older schemas have it: the location does not begin with 0 or 1, nor end in O.
    return bic[6] != '0' && bic[6] != '1' && bic[7] != 'O';
}

int mandate_reference_well_formed(const char* reference) {
    const int n = int(std::strlen(reference));
    if (n < 1 || n >= MANDATE_REFERENCE_SIZE || reference[0] == ' ' || reference[n - 1] == ' ') return 0;
    for (int i = 0; i < n; ++i) {
        const char c = reference[i];
        const bool letter = (c >= 'a' && c <= 'z') || upper_alnum(c);
        // strchr would also find a zero byte, but the loop stops at strlen, so c is never zero
        // here.
        if (!letter && !std::strchr("/-?:().,'+ ", c)) return 0;
    }
    return 1;
}

int date_valid(int day, int month, int year) {
    static constexpr int DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it serves as index into DAYS. February has 29 here, and the leap
    // year is settled below: 29.02.2000 is valid, 29.02.1900 is not.
    if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1 || day > DAYS[month - 1]) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

// On failure the three numbers keep their old values.
bool parse_date(const char* text, int length, int& day, int& month, int& year) {
    platform::Date date{};
    if (!calendar::parse_german_date(text, length, date)) return false;
    day = date.day;
    month = date.month;
    year = date.year;
    return true;
}

void grouped_iban(const char* iban, char (&out)[IBAN_GROUPED_SIZE]) {
    int n = 0;
    for (int i = 0; iban[i] && i < IBAN_TEXT_SIZE - 1; ++i) {
        // A blank goes before the characters 4, 8, 12 and so on, never at the front: a German IBAN
        // of 22 characters becomes 27 long.
        if (i > 0 && i % 4 == 0) out[n++] = ' ';
        out[n++] = iban[i];
    }
    out[n] = 0;
}

// The account and bank code alone are not worth an entry; store_mandate takes such a mandate as a
// request to remove it.
bool mandate_empty(const Mandate& m) { return !m.iban[0] && !m.bic[0] && !m.reference[0]; }

int mandate_used(const Mandate& m) { return m.reference[0] && m.used_day != 0; }

// Another reference or date of signature makes it a different mandate, which has not been used
// yet, so its last use is cleared. A change of the sequence alone keeps it.
void carry_last_use(const Mandate& before, Mandate& after) {
    const bool same = before.reference[0] && std::strcmp(before.reference, after.reference) == 0 &&
                      before.signed_day == after.signed_day && before.signed_month == after.signed_month &&
                      before.signed_year == after.signed_year;
    after.used_day = same ? before.used_day : 0;
    after.used_month = same ? before.used_month : 0;
    after.used_year = same ? before.used_year : 0;
}

// The table gets only good lines, in file order, and their number is returned. Each line left out
// has a note with its line number, except after a full table, where one note stands for the rest.
int parse_mandates(const char* text, int length, Mandate* table, int capacity, MandateNotes& notes,
                   const platform::Date* today) {
    notes = MandateNotes{};
    int count = 0;
    std::size_t at = 0;
    const std::string_view whole(text, std::size_t(length));
    // Skipped, or the first line would not be recognised as the header.
    if (whole.starts_with("\xEF\xBB\xBF")) at = 3;  // a byte-order mark
    bool first = true;
    char scratch[2 * LINE_SIZE];
    std::string_view next;
    for (int number = 1; text_lines::next(whole, at, next); ++number) {
        const char* line = next.data();
        int line_length = int(next.size());
        while (line_length > 0 && blank(line[line_length - 1])) --line_length;
        // Blank lines are skipped but still counted, so the notes give the number an editor shows.
        // The header is looked for in the first line that is not blank.
        if (line_length == 0) continue;
        if (first) {
            first = false;
            if (is_header(line, line_length)) continue;
            // A first line that begins with neither a digit nor a quote cannot be an account, so
            // it is taken for a different header and left out.
            if (!digit(line[0]) && line[0] != '"') {
                add_note(notes, number, "Kopfzeile weicht ab, nicht beachtet"_cp);
                continue;
            }
            // Passes false because the line is not lost: it goes on below as data.
            add_note(notes, number, "Kopfzeile fehlt"_cp, false);
        }
        // Must come before split_line, which may write as many characters into scratch as the line
        // has.
        if (line_length > int(sizeof scratch)) {
            add_note(notes, number, "zu lang, nicht gelesen"_cp);
            continue;
        }
        // A zero byte inside a field would end the copied text early, and the entry would differ
        // from its line.
        if (std::memchr(line, 0, std::size_t(line_length))) {
            add_note(notes, number, "unlesbare Zeile"_cp);
            continue;
        }
        Field fields[FIELD_COUNT];
        const int fields_found = split_line(line, line_length, fields, scratch);
        Mandate m;
        if (const char* wrong = take_line(fields, fields_found, m)) {
            add_note(notes, number, wrong);
            continue;
        }
        // The first line of an account wins. "0012" and "12" with the same bank code are the same
        // account.
        if (find_in(table, count, m.account_number, m.bank_code) >= 0) {
            add_note(notes, number, "Konto schon in einer früheren Zeile"_cp);
            continue;
        }
        // Reached only by a line that is otherwise good, so bad or repeated lines after a full
        // table do not end the reading.
        if (count == capacity) {
            add_note(notes, number, "Tabelle voll, Rest nicht gelesen"_cp);
            break;
        }
        // The tuples run year, month, day, so they compare as dates do. The note does not drop the
        // line, and without today there is no such note.
        if (today && m.reference[0] &&
            std::tuple(m.signed_year, m.signed_month, m.signed_day) > std::tuple(today->year, today->month, today->day))
            add_note(notes, number, "Unterschrift nach heute, Mandat gilt erst ab dem Tag"_cp, false);
        table[count++] = m;
    }
    return count;
}

// Returns the length without the terminating zero, size - 1 when the text was cut.
int mandate_file_text(const Mandate* table, int count, char* out, int size) {
    int n = std::snprintf(out, std::size_t(size), "%s\n", MANDATE_HEADER);
    // snprintf returns the length the text needed, not what it wrote, so n can pass size. The test
    // ends the loop then, before size - n could become negative.
    for (int i = 0; i < count && n < size; ++i) {
        const Mandate& m = table[i];
        char date[11] = "", last_use[11] = "";
        // Dates are written only with a reference, since take_line refuses a line that has them
        // without one.
        if (m.reference[0]) {
            file_date(m.signed_day, m.signed_month, m.signed_year, date);
            file_date(m.used_day, m.used_month, m.used_year, last_use);
        }
        const char* sequence = m.sequence >= 0 && m.sequence < 4 ? SEQUENCE_CODES[m.sequence] : "";
        n += std::snprintf(out + n, std::size_t(size - n), "%s;%s;%s;%s;%s;%s;%s;%s\n", m.account_number,
                           m.bank_code, m.iban, m.bic, m.reference, date, sequence, last_use);
    }
    return n < size ? n : size - 1;
}

namespace {

// Reads the file into table; -1 when it is not there. A line too long for the table is kept
// too long and no longer (parse_mandates names it), the lines after it are read.
int read_mandate_file(const char* name, Mandate* table, MandateNotes& notes, const platform::Date* today) {
    // Cleared here as well, because a file that does not open returns before parse_mandates would
    // do it.
    notes = MandateNotes{};
    std::FILE* f = dos::open(name, "rb");
    if (!f) return -1;
    static char text[MAX_FILE_BYTES];
    const text_lines::Read read = text_lines::read_lines(f, 2 * LINE_SIZE, text, MAX_FILE_BYTES);
    std::fclose(f);
    const int count = parse_mandates(text, read.length, table, MANDATE_CAPACITY, notes, today);
    // Added after the parsing, because parse_mandates starts by clearing the notes.
    if (read.first_line_left) add_note(notes, read.first_line_left, "Datei zu groß, ab hier nicht gelesen"_cp);
    return count;
}

// A file whose every line the table could hold; one with lines not taken is kept aside before
// a save drops them.
bool mandate_file_accepted(const char* name) {
    // A table of its own, so checking a file does not disturb the program's entries. A file that
    // cannot be opened leaves no notes and so counts as accepted.
    static Mandate table[MANDATE_CAPACITY];
    MandateNotes notes;
    read_mandate_file(name, table, notes, nullptr);
    return notes.dropped == 0;
}

// The program's table as its file holds it, written by either save within the call.
std::string_view table_file_text() {
    static char text[MAX_FILE_BYTES];
    // The view points into the static buffer and holds until the next call.
    return std::string_view(text, std::size_t(mandate_file_text(mandate_table, mandate_count, text, int(sizeof text))));
}

}  // namespace

void load_mandates() {
    mandates_modified = 0;
    const platform::Date today = dos::get_date();
    // A file that cannot be opened gives -1, which becomes an empty table without notes.
    mandate_count = std::max(0, read_mandate_file(MANDATE_FILE, mandate_table, mandate_notes, &today));
    mandate_file_incomplete = mandate_notes.dropped > 0;
}

bool save_mandates() {
    const std::string_view text = table_file_text();
    // After a failed save the mark stays, so the changes still count as unsaved.
    if (!save_whole_file(MANDATE_FILE, mandate_file_accepted, text.data(), text.size())) return false;
    mandates_modified = 0;
    return true;
}

FileError write_mandates(std::string& kept) {
    const std::string_view text = table_file_text();
    const FileError error = write_whole_file(MANDATE_FILE, mandate_file_accepted, text.data(), text.size(), nullptr, 0, kept);
    if (error == FileError::NONE) mandates_modified = 0;
    return error;
}

int find_mandate(const char* account_number, const char* bank_code) {
    return find_in(mandate_table, mandate_count, account_number, bank_code);
}

// Refers to the program's table instead of copying it, but the count is that of this moment: an
// entry added later is not seen through it.
Mandates program_mandates() { return Mandates{mandate_table, mandate_count}; }

// The pointer leads into the table itself. Removing an entry with store_mandate moves the later
// ones up, so it may then show another account.
const Mandate* find_mandate(const Mandates& mandates, const char* account_number, const char* bank_code) {
    const int at = find_in(mandates.entries, mandates.count, account_number, bank_code);
    return at >= 0 ? &mandates.entries[at] : nullptr;
}

// An IBAN in the entry goes before the computed one; with neither the result is false and both
// texts are empty. True promises an IBAN only: the BIC may still be empty.
bool account_iban_bic(const Mandates& mandates, const BankData& banks, const char* account_number,
                      const char* bank_code, char (&iban)[IBAN_TEXT_SIZE], char (&bic)[BIC_SIZE]) {
    iban[0] = bic[0] = 0;
    if (!account_number[0] || !bank_code[0]) return false;
    SepaAccount computed{};
    const bool formed = sepa_account(banks, account_number, bank_code, computed) == 1;
    const Mandate* m = find_mandate(mandates, account_number, bank_code);
    if (m && m->iban[0]) std::memcpy(iban, m->iban, IBAN_TEXT_SIZE);
    else if (formed) std::memcpy(iban, computed.iban, sizeof computed.iban);
    else return false;
    // The bank list's BIC belongs to bank_code, so it is used only when the IBAN is German and has
    // that code in its 8 characters after "DE" and the two check digits. An entry's IBAN at
    // another bank leaves the BIC empty.
    if (m && m->bic[0]) std::memcpy(bic, m->bic, BIC_SIZE);
    else if (std::strncmp(iban, "DE", 2) == 0 && std::strncmp(iban + 4, bank_code, 8) == 0)
        std::memcpy(bic, computed.bic, BIC_SIZE);
    return true;
}

// Removes, replaces or adds, by the key in the mandate. Only adding can fail, when the table is
// full. Removing an account that has no entry succeeds without marking the table as modified.
bool store_mandate(const Mandate& mandate) {
    const int at = find_mandate(mandate.account_number, mandate.bank_code);
    if (mandate_empty(mandate)) {
        if (at < 0) return true;
        // Closes the gap by moving the later entries up one place, which keeps their order in the
        // file.
        for (int i = at; i + 1 < mandate_count; ++i) mandate_table[i] = mandate_table[i + 1];
        --mandate_count;
    } else if (at >= 0) {
        mandate_table[at] = mandate;
    } else {
        if (mandate_count == MANDATE_CAPACITY) return false;
        mandate_table[mandate_count++] = mandate;
    }
    mandates_modified = 1;
    return true;
}
