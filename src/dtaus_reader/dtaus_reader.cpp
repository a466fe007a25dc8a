/*
 * Reads a DTAUS file held in memory, checks it record by record and hands each payment to a
 * callback. read_file walks the logical files (one A record, C records, one E record); a Reader
 * keeps the position and writes the first break into the shared ReadResult, after which every
 * caller returns at once. Each record is measured before its fields are read, since the field
 * access has no bounds check. The C records' sums are gathered on the way and compared with the E
 * record. Characters outside the DTAUS set are only counted and do not stop the reading.
 */
#include "dtaus_reader/dtaus_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "calendar/target_calendar.h"
#include "dtaus_reader/dtaus_charset.h"
#include "layouts/dtaus_characters.h"
#include "layouts/dtaus_records.h"
#include "platform/cp437.h"

namespace dtaus {
namespace {

// Doubles as a mark for "too large to know": e_field tests for it and then prints no number.
constexpr std::uint64_t SATURATED = std::numeric_limits<std::uint64_t>::max();

// A sum that cannot overflow: one too large for its field can never match it anyway.
void add(std::uint64_t& sum, std::uint64_t value) { sum = sum > SATURATED - value ? SATURATED : sum + value; }

// N comes from the array itself, so out must be a real array, not a pointer. A text that is too
// long is cut and still zero-terminated.
template <std::size_t N>
void put(char (&out)[N], const char* format, auto... values) {
    std::snprintf(out, N, format, values...);
}

// What a byte of a text field is, per character set: a control character (below 0x20, or 0x7F),
// which breaks the file, or not by itself a character of the DTAUS set (in UTF-8 every byte
// beyond ASCII), which is looked at more closely. A field's bytes are classed in one pass.
inline constexpr unsigned char CONTROL = 1, NOT_IN_SET = 2;
using ByteClasses = std::array<unsigned char, 256>;
constexpr ByteClasses byte_classes(int charset) {
    ByteClasses classes{};
    for (int b = 0; b < 256; ++b) {
        const unsigned char c = static_cast<unsigned char>(b);
        // The order of the test matters: byte_character does not know UTF-8, so a byte from 0x80
        // up must be sorted out before it is called.
        const bool in_set = (charset != CHARSET_UTF8 || c < 0x80) && dtaus_character(byte_character(c, charset));
        classes[c] = static_cast<unsigned char>((c < 0x20 || c == 0x7F ? CONTROL : 0) | (in_set ? 0 : NOT_IN_SET));
    }
    return classes;
}
constexpr ByteClasses BYTE_CLASSES[] = {byte_classes(CHARSET_CP437), byte_classes(CHARSET_LATIN1),
                                        byte_classes(CHARSET_DIN66003), byte_classes(CHARSET_UTF8)};
// BYTE_CLASSES is indexed by the character set's number, so its order must follow these constants.
static_assert(CHARSET_CP437 == 0 && CHARSET_LATIN1 == 1 && CHARSET_DIN66003 == 2 && CHARSET_UTF8 == 3);

// The file and where the record being read begins.
class Reader {
public:
    // Picks the byte classes from result.charset, which therefore has to be set before the Reader
    // is made.
    Reader(const unsigned char* data, std::size_t size, ReadResult& result)
        : data_(data), size_(size), result_(result), classes_(BYTE_CLASSES[result.charset]) {}

    std::size_t left() const { return size_ - at_; }
    std::size_t at() const { return at_; }
    long record() const { return record_; }
    void skip(std::size_t n) { at_ += n; }
    // Offsets count from the start of the current record. The bytes are not copied and not checked
    // against the file's end: callers first make sure through left() that the record is there.
    std::string_view bytes(std::size_t offset, std::size_t length) const {
        return {reinterpret_cast<const char*>(data_) + at_ + offset, length};
    }
    template <typename Field>
    std::string_view bytes(Field field) const { return bytes(field.offset, field.length); }

    // Starts the record that begins here: its number and the kind it should be.
    void begin_record(char type) {
        // Counts through the whole file, A and E records included, and does not start again with a
        // new logical file.
        ++record_;
        type_ = type;
    }
    // The record turns out to be of another known type than expected.
    void found_type(char type) {
        // Affects messages only. An unknown letter leaves the expected type standing, so the place
        // still names a sensible record.
        if (type == 'A' || type == 'C' || type == 'E') type_ = type;
    }
    int logical_file = 0;

    // Marks the break; always false, so that checks read "return fail(...)".
    bool fail(int code, std::size_t offset, std::size_t length, const char* field,
              const char* expected) {
        mark(result_.error, code, offset, length, field, expected);
        return false;
    }
    // Fills e for the current record; serves both the break and the note about the first character
    // outside the set. The offset passed in is relative to the record, the one stored is relative
    // to the file.
    void mark(ReadError& e, int code, std::size_t offset, std::size_t length, const char* field,
              const char* expected) {
        e.code = code;
        e.logical_file = logical_file;
        e.record = record_;
        e.record_type = type_;
        e.record_offset = at_;
        e.offset = at_ + offset;
        e.field = field;
        e.length = length;
        put(e.expected, "%s", expected);
        // What stands there, within the buffer; control bytes as '.'.
        std::size_t n = 0;
        // A break at the file's end has nothing to show. The test also keeps size_ - e.offset from
        // wrapping round.
        if (e.offset < size_) {
            n = std::min(length, size_ - e.offset);
            n = std::min(n, sizeof e.found - 1);
        }
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char c = data_[e.offset + i];
            e.found[i] = (c < 0x20 || c == 0x7F) ? '.' : char(c);
        }
        e.found[n] = 0;
        e.found_in_file = true;
    }
    bool fail_found(int code, std::size_t offset, const char* field, const char* expected,
                    const char* found) {
        // The order counts: fail fills found from the file's bytes, so the caller's own text has
        // to be written afterwards. It is no quotation, hence found_in_file is cleared and
        // error_detail leaves out the quotes.
        fail(code, offset, 0, field, expected);
        put(result_.error.found, "%s", found);
        result_.error.found_in_file = false;
        return false;
    }

    template <typename Field>
    bool digits(Field field, const char* name, std::uint64_t& value) {
        std::string_view b = bytes(field);
        // Blanks are refused too, so an unused number has to be filled with zeros. There is no
        // overflow check: up to 19 digits fit into 64 bits, a wider field could wrap. After a
        // break value holds only the digits read so far.
        value = 0;
        for (char c : b) {
            if (c < '0' || c > '9') return fail(READ_NOT_DIGITS, field.offset, field.length, name, "Ziffern");
            value = value * 10 + std::uint64_t(c - '0');
        }
        return true;
    }
    // A text field: no control character; out gets it without its trailing blanks.
    template <typename Field>
    bool text(Field field, const char* name, char* out, std::size_t out_size) {
        std::string_view b = bytes(field);
        // The classes of all bytes are first merged into one value. Only when that shows something
        // are the bytes gone through again to find the place, so an ordinary field costs a single
        // pass.
        unsigned classes = 0;
        for (char c : b) classes |= classes_[static_cast<unsigned char>(c)];
        if (classes & CONTROL)
            for (std::size_t i = 0; i < b.size(); ++i)
                if (classes_[static_cast<unsigned char>(b[i])] & CONTROL)
                    return fail(READ_CONTROL_CHARACTER, field.offset + i, 1, name, "Text ohne Steuerzeichen");
        if (classes & NOT_IN_SET) outside_set(field.offset, b, name);
        std::size_t n = b.size();
        while (n > 0 && b[n - 1] == ' ') --n;
        // A text longer than the buffer is cut without a message; out_size must be at least 1 for
        // the closing zero.
        n = std::min(n, out_size - 1);
        std::memcpy(out, b.data(), n);
        out[n] = 0;
        return true;
    }

private:
    // Counts the characters of a text field outside the DTAUS set and keeps the first one's place.
    void outside_set(std::size_t offset, std::string_view b, const char* name) {
        for (std::size_t i = 0; i < b.size();) {
            const std::size_t at = i;
            const unsigned char c = static_cast<unsigned char>(b[i]);
            // Where one byte is one character the table has the final word, and that covers the
            // ASCII bytes of a UTF-8 file. Only bytes from 0x80 up in UTF-8 need decoding, and
            // next_character then moves i past the whole sequence.
            if (c < 0x80 || result_.charset != CHARSET_UTF8) {
                ++i;
                if (!(classes_[c] & NOT_IN_SET)) continue;
            } else if (dtaus_character(next_character(b, i, CHARSET_UTF8))) {
                continue;
            }
            // Every such character raises the count, but only the first, while the count is still
            // 0, is described.
            if (result_.characters_outside_set++ == 0) {
                ReadError& e = result_.first_outside_set;
                mark(e, READ_CHARACTER_SET, offset + at, i - at, name, "A-Z 0-9 Ä Ö Ü ß Leerzeichen . , & - / + * $ %"_cp);
                // The character as people read it: in code page 437 where it has one.
                std::size_t k = 0;
                // Decodes the same character once more from a view that holds nothing else, hence
                // the separate index k.
                const char32_t u = next_character(b.substr(at, i - at), k, result_.charset);
                const int shown = cp437::from_unicode(u);
                if (shown >= 0x20 && shown != 0x7F) {
                    put(e.found, "%c", shown);
                } else {
                    // A character code page 437 lacks is shown by its number, the euro sign as
                    // U+20AC. That is not what stands in the file, so it must not appear in
                    // quotes.
                    put(e.found, "U+%04X", unsigned(u));
                    e.found_in_file = false;
                }
            }
        }
    }

    const unsigned char* data_;
    std::size_t size_;
    ReadResult& result_;
    const ByteClasses& classes_;
    std::size_t at_ = 0;
    long record_ = 0;
    char type_ = 0;
};

// Field names for the messages, code page 437.
constexpr const char* LENGTH_NAME = "Satzlänge"_cp;
constexpr const char* TYPE_NAME = "Satzart";
constexpr const char* CURRENCY_NAME = "Währungskennzeichen"_cp;

// True for an empty view as well. It reports no break, which suits a field that may also be blank.
bool is_digits(std::string_view b) {
    for (char c : b)
        if (c < '0' || c > '9') return false;
    return true;
}

// Both characters must already be known to be digits; others would give a meaningless number.
int two_digits(std::string_view b, std::size_t at) { return (b[at] - '0') * 10 + (b[at + 1] - '0'); }

// DDMMYY or DDMMYYYY, in digits: a day of the calendar? Two-digit years 90-99 are the 1990s, the
// others this century.
bool real_date(std::string_view digits) {
    // With six digits, 150399 is 15 March 1999 and 150305 is 15 March 2005. With eight, 15032005
    // first gives 20 here, then 20 * 100 + 5 = 2005.
    int year = two_digits(digits, 4);
    if (digits.size() == 8) year = year * 100 + two_digits(digits, 6);
    else year += year >= 90 ? 1900 : 2000;
    return calendar::is_real_date({two_digits(digits, 0), two_digits(digits, 2), year});
}

// The record length field of an A or E record: 0128.
template <typename Field>
bool fixed_length(Reader& r, Field field) {
    std::uint64_t length = 0;
    if (!r.digits(field, LENGTH_NAME, length)) return false;
    if (length != PART_SIZE) return r.fail(READ_RECORD_LENGTH, field.offset, field.length, LENGTH_NAME, "0128");
    return true;
}

// The currency mark: blank DM, "1" euro.
template <typename Field>
bool currency_mark(Reader& r, Field field, bool& euro) {
    char c = r.bytes(field)[0];
    if (c != ' ' && c != '1')
        return r.fail(READ_CURRENCY, field.offset, 1, CURRENCY_NAME, "Leerzeichen (DM) oder 1 (Euro)");
    // Only the mark's form is settled here; whether a payment agrees with its file is checked in
    // read_c_record.
    euro = c == '1';
    return true;
}

// Needs a whole part in the file, which record_type has checked. On a break file may be partly
// filled; read_file then returns without keeping it.
bool read_a_record(Reader& r, LogicalFile& file) {
    namespace f = a;
    if (!fixed_length(r, f::RECORD_LENGTH)) return false;
    std::string_view kind = r.bytes(f::KIND);
    // Four marks are accepted though the message offers two. The first letter alone decides
    // between credits and debits; the second is merely kept in file.letters.
    if (kind != "GK" && kind != "LK" && kind != "GB" && kind != "LB")
        return r.fail(READ_KIND, f::KIND.offset, f::KIND.length, "Kennzeichen",
                      "GK (Gutschriften) oder LK (Lastschriften)");
    file.kind = kind[0] == 'G' ? KIND_CREDITS : KIND_DEBITS;
    std::memcpy(file.letters, kind.data(), 2);
    file.letters[2] = 0;
    std::uint64_t date = 0;
    // The chain stops at the first field that fails, so the error is that of the earliest field in
    // this order, and no later check can overwrite it.
    if (!r.digits(f::BANK_CODE, "Bankleitzahl", file.bank_code) ||
        !r.digits(f::SENDER_BANK, "Bankleitzahl der absendenden Bank", file.sender_bank_code) ||
        !r.text(f::ORIGINATOR_NAME, "Name des Auftraggebers", file.originator_name, TEXT_SIZE) ||
        !r.digits(f::DATE, "Dateidatum", date) ||
        !r.digits(f::ACCOUNT, "Kontonummer des Auftraggebers", file.account) ||
        !r.text(f::REFERENCE, "Referenznummer", file.reference, sizeof file.reference))
        return false;
    // Has to come after the digits check above, because real_date calculates with the characters
    // unchecked.
    if (!real_date(r.bytes(f::DATE)))
        return r.fail(READ_DATE, f::DATE.offset, f::DATE.length, "Dateidatum", "TTMMJJ, ein Tag des Kalenders");
    std::memcpy(file.date, r.bytes(f::DATE).data(), 6);
    file.date[6] = 0;
    std::string_view execution = r.bytes(f::EXECUTION_DATE);
    // The field is blank as a whole or digits as a whole. A mixture such as two blanks and six
    // digits breaks here, so from now on the first character tells which of the two it is.
    if (execution != "        " && !is_digits(execution))
        return r.fail(READ_EXECUTION_DATE, f::EXECUTION_DATE.offset, f::EXECUTION_DATE.length,
                      "Ausführungsdatum"_cp, "TTMMJJJJ oder Leerzeichen");
    if (execution[0] != ' ' && !real_date(execution))
        return r.fail(READ_EXECUTION_DATE, f::EXECUTION_DATE.offset, f::EXECUTION_DATE.length,
                      "Ausführungsdatum"_cp, "TTMMJJJJ, ein Tag des Kalenders");
    // An empty string stands for "no execution date".
    file.execution_date[0] = 0;
    if (execution[0] != ' ') {
        std::memcpy(file.execution_date, execution.data(), 8);
        file.execution_date[8] = 0;
    }
    return currency_mark(r, f::CURRENCY, file.euro);
}

// The C record's length field and extension count agree, and the record fits the file; size
// gets its length in bytes.
bool c_record_size(Reader& r, std::size_t& size, int& extensions) {
    namespace f = c;
    constexpr const char* COUNT_NAME = "Anzahl der Erweiterungsteile";
    std::uint64_t length = 0, count = 0;
    // The length field lies in the first part, which record_type has already found complete, so it
    // can be read before the record's size is known.
    if (!r.digits(f::RECORD_LENGTH, LENGTH_NAME, length)) return false;
    // The count stands in the second part, which every C record has.
    if (r.left() < c_record_parts(0) * PART_SIZE) {
        char expected[32];
        put(expected, "%zu Bytes", c_record_parts(0) * PART_SIZE);
        char found[32];
        put(found, "%zu Bytes", r.left());
        return r.fail_found(READ_SHORT_RECORD, r.left(), "Satzende", expected, found);
    }
    if (!r.digits(f::EXTENSION_COUNT, COUNT_NAME, count)) return false;
    // Must precede the conversion to int and the loop in read_c_record, which uses the count as an
    // index into p.extensions.
    if (count > std::uint64_t(MAX_EXTENSIONS))
        return r.fail(READ_EXTENSION_COUNT, f::EXTENSION_COUNT.offset, f::EXTENSION_COUNT.length,
                      COUNT_NAME, "00 bis 15");
    extensions = int(count);
    if (length != c_record_length(extensions)) {
        // A length that some count explains: the count is what is off.
        for (int m = 0; m <= MAX_EXTENSIONS; ++m) {
            // Suppose the length is that of a record with two extensions but the count says 03: m
            // = 2 matches, and the message asks for 02 in the count field rather than for another
            // length.
            if (length != c_record_length(m)) continue;
            char expected[40];
            put(expected, "%02d (Satzlänge %04llu)"_cp, m, static_cast<unsigned long long>(length));
            return r.fail(READ_EXTENSION_COUNT, f::EXTENSION_COUNT.offset, f::EXTENSION_COUNT.length,
                          COUNT_NAME, expected);
        }
        // No permitted count gives this length, so the length field itself is reported, with the
        // value that belongs to the count.
        char expected[16];
        put(expected, "%04zu", c_record_length(extensions));
        return r.fail(READ_RECORD_LENGTH, f::RECORD_LENGTH.offset, f::RECORD_LENGTH.length, LENGTH_NAME,
                      expected);
    }
    // The stated length and the space taken are different things: a record fills whole parts, and
    // it is the parts that read_file skips.
    size = c_record_parts(extensions) * PART_SIZE;
    if (r.left() < size) {
        char expected[32], found[32];
        put(expected, "%zu Bytes", size);
        put(found, "%zu Bytes", r.left());
        return r.fail_found(READ_SHORT_RECORD, r.left(), "Satzende", expected, found);
    }
    return true;
}

// These two texts repeat the cases of text_key_kind in words; a change to one needs the same
// change to the other.
constexpr const char* CREDIT_KEYS = "51, 53, 54, 56, 67, 68 oder 69";
constexpr const char* DEBIT_KEYS = "04 oder 05";

// c_record_size must have succeeded first: it guarantees that the extensions lie within the file
// and within p.extensions. Values that need a check of their own go through locals and reach p
// only afterwards.
bool read_c_record(Reader& r, const LogicalFile& file, Payment& p, int extensions) {
    namespace f = c;
    std::uint64_t text_key = 0, extension = 0, dm = 0, euro = 0;
    if (!r.digits(f::FIRST_BANK_CODE, "Bankleitzahl des erstbeauftragten Instituts", p.first_bank_code) ||
        !r.digits(f::BANK_CODE, "Bankleitzahl", p.bank_code) ||
        !r.digits(f::ACCOUNT, "Kontonummer", p.account) ||
        !r.digits(f::CUSTOMER_NUMBER, "Kundennummer", p.customer_number) ||
        !r.digits(f::TEXT_KEY, "Textschlüssel"_cp, text_key))
        return false;
    const int key_kind = text_key_kind(int(text_key));
    if (key_kind < 0) {
        char expected[48];
        put(expected, "%s oder %s", DEBIT_KEYS, CREDIT_KEYS);
        return r.fail(READ_TEXT_KEY, f::TEXT_KEY.offset, f::TEXT_KEY.length, "Textschlüssel"_cp, expected);
    }
    // The key is a known one but belongs to the other direction, such as 05 in a file of credits.
    // It gets its own code, and the message lists only the keys that suit this file.
    if (key_kind != file.kind)
        return r.fail(READ_TEXT_KEY_KIND, f::TEXT_KEY.offset, f::TEXT_KEY.length, "Textschlüssel"_cp,
                      file.kind == KIND_CREDITS ? CREDIT_KEYS : DEBIT_KEYS);
    if (!r.digits(f::TEXT_KEY_EXTENSION, "Textschlüsselergänzung"_cp, extension) ||
        !r.digits(f::AMOUNT, "Betrag in DM", dm) ||
        !r.digits(f::ORIGINATOR_BANK_CODE, "Bankleitzahl des Auftraggebers", p.originator_bank_code) ||
        !r.digits(f::ORIGINATOR_ACCOUNT, "Kontonummer des Auftraggebers", p.originator_account) ||
        !r.digits(f::EURO_AMOUNT, "Betrag in Euro", euro) ||
        !r.text(f::NAME, "Name", p.name, TEXT_SIZE) ||
        !r.text(f::ORIGINATOR_NAME, "Name des Auftraggebers", p.originator_name, TEXT_SIZE) ||
        !r.text(f::PURPOSE, "Verwendungszweck", p.purpose, TEXT_SIZE) ||
        !currency_mark(r, f::CURRENCY, p.euro))
        return false;
    // A logical file has one currency. The sums rely on this, since amount_sum adds up the amounts
    // without regard to it.
    if (p.euro != file.euro)
        return r.fail(READ_CURRENCY, f::CURRENCY.offset, 1, CURRENCY_NAME,
                      file.euro ? "1 (Euro) wie im A-Satz" : "Leerzeichen (DM) wie im A-Satz");
    // The amount stands in the field of its currency; the other one is zero.
    if (p.euro ? dm != 0 : euro != 0) {
        // The field that should be zero is the one reported: a euro payment with 1 in the DM
        // amount breaks at the DM amount. Two zero amounts pass.
        const auto& other = p.euro ? f::AMOUNT : f::EURO_AMOUNT;
        return r.fail(READ_OTHER_CURRENCY, other.offset, other.length,
                      p.euro ? "Betrag in DM" : "Betrag in Euro",
                      p.euro ? "00000000000 (Euro-Datei)" : "00000000000 (DM-Datei)");
    }
    p.text_key = int(text_key);
    p.text_key_extension = int(extension);
    // In hundredths, as amount_text prints it.
    p.amount = p.euro ? euro : dm;
    p.kind = file.kind;

    p.extension_count = extensions;
    int payee_names = 0, originator_names = 0;
    for (int i = 0; i < extensions; ++i) {
        const c::Extension field = c::extension(i);
        std::uint64_t type = 0;
        if (!r.digits(field.type, "Art des Erweiterungsteils", type)) return false;
        // A counter goes up only when its own type is met, and the old value is tested: the first
        // 01 sees 0 and passes, a second sees 1 and is refused. Type 02 may come as often as the
        // count allows.
        const bool twice = (type == c::EXTENSION_PAYEE_NAME && payee_names++ > 0) ||
                           (type == c::EXTENSION_ORIGINATOR_NAME && originator_names++ > 0);
        if (type < 1 || type > 3 || twice)
            return r.fail(READ_EXTENSION_TYPE, field.type.offset, field.type.length, "Art des Erweiterungsteils",
                          twice ? "02 (01 und 03 je einmal)" : "01, 02 oder 03");
        p.extensions[i].type = int(type);
        if (!r.text(field.text, "Erweiterungsteil", p.extensions[i].text, TEXT_SIZE)) return false;
    }
    return true;
}

struct Sums {
    Totals c;            // the C records': count, amounts in the file's currency, accounts, codes
    // Kept apart because the E record has a field for each currency. As all payments of a logical
    // file share one currency, the other sum stays 0 and its field must say so.
    std::uint64_t dm = 0, euro = 0;
};

// The largest value of a field of so many digits.
constexpr std::uint64_t largest_of(std::size_t digits) {
    // Four digits give 9999. Good for up to 19 digits; a 20th would overflow.
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < digits; ++i) n = n * 10 + 9;
    return n;
}

bool e_field(Reader& r, EDigits field, const char* name, std::uint64_t stated, std::uint64_t counted,
             int code) {
    char expected[32];
    // A sum the field cannot hold: no value the file could state there would be right.
    if (counted > largest_of(field.length)) {
        // A saturated sum has lost its true value, so only a lower bound is given: digits10 is 19,
        // and a number that reached the 64-bit limit has at least 20 digits.
        if (counted == SATURATED) put(expected, "mehr als %d Stellen", std::numeric_limits<std::uint64_t>::digits10);
        else put(expected, "%llu", static_cast<unsigned long long>(counted));
        return r.fail(READ_E_FIELD_TOO_SMALL, field.offset, field.length, name, expected);
    }
    if (stated == counted) return true;
    // Padded with zeros to the field's width, so that the message shows the field as it should
    // stand: 12 in a field of seven digits becomes 0000012.
    put(expected, "%0*llu", int(field.length), static_cast<unsigned long long>(counted));
    return r.fail(code, field.offset, field.length, name, expected);
}

bool read_e_record(Reader& r, LogicalFile& file, const Sums& sums) {
    namespace f = e;
    // All fields are read before the first comparison, so a field that is not numeric is reported
    // ahead of a wrong sum.
    std::uint64_t count = 0, amount = 0, accounts = 0, codes = 0, euro = 0;
    if (!fixed_length(r, f::RECORD_LENGTH) ||
        !r.digits(f::COUNT, "Anzahl der C-Sätze"_cp, count) ||
        !r.digits(f::AMOUNT_SUM, "Summe der DM-Beträge"_cp, amount) ||
        !r.digits(f::ACCOUNT_SUM, "Summe der Kontonummern", accounts) ||
        !r.digits(f::BANK_CODE_SUM, "Summe der Bankleitzahlen", codes) ||
        !r.digits(f::EURO_SUM, "Summe der Euro-Beträge"_cp, euro) ||
        !e_field(r, f::COUNT, "Anzahl der C-Sätze"_cp, count, sums.c.count, READ_E_COUNT) ||
        !e_field(r, f::AMOUNT_SUM, "Summe der DM-Beträge"_cp, amount, sums.dm, READ_E_AMOUNT_SUM) ||
        !e_field(r, f::ACCOUNT_SUM, "Summe der Kontonummern", accounts, sums.c.account_sum,
                 READ_E_ACCOUNT_SUM) ||
        !e_field(r, f::BANK_CODE_SUM, "Summe der Bankleitzahlen", codes, sums.c.bank_code_sum,
                 READ_E_BANK_CODE_SUM) ||
        !e_field(r, f::EURO_SUM, "Summe der Euro-Beträge"_cp, euro, sums.euro, READ_E_EURO_SUM))
        return false;
    // The counted totals are stored; by now they equal the stated ones wherever the E record has a
    // field for them.
    file.totals = sums.c;
    return true;
}

// The record type that stands here; the file's end and a short first part are breaks too.
// Returns -1 after a break.
int record_type(Reader& r, const char* expected, bool inside_file) {
    if (r.left() == 0) {
        r.fail_found(inside_file ? READ_MISSING_E : READ_EMPTY, 0, TYPE_NAME, expected, "Dateiende");
        return -1;
    }
    // The type is the fifth byte. It is noted before the length check, so that a record cut short
    // is still named by its real type.
    if (r.left() > 4) r.found_type(r.bytes(4, 1)[0]);
    if (r.left() < PART_SIZE) {
        char found[32];
        put(found, "%zu Bytes", r.left());
        r.fail_found(READ_SHORT_RECORD, r.left(), "Satzende", "128 Bytes", found);
        return -1;
    }
    // Through unsigned char, since a byte 0xFF in a signed char would come out as -1 and look like
    // a break already reported.
    return static_cast<unsigned char>(r.bytes(4, 1)[0]);
}

}  // namespace

int text_key_kind(int text_key) {
    switch (text_key) {
        case 4: case 5: return KIND_DEBITS;
        case 51: case 53: case 54: case 56: case 67: case 68: case 69: return KIND_CREDITS;
        // read_c_record tests for a negative result, so the KIND_ values must not be negative.
        default: return -1;
    }
}

// Payments are visited before their E record is checked. When the result is false, visit may
// already have received payments of a logical file that turned out broken, and a caller that keeps
// them has to allow for that.
bool read_file(const unsigned char* data, std::size_t size, ReadResult& result, PaymentVisit visit,
               void* context) {
    // Comes before the Reader, whose constructor looks up the byte classes by this value.
    result.charset = detect_charset(data, size);
    result.file_count = 0;
    result.broken_in_file = false;
    result.broken_file = LogicalFile{};
    result.error = ReadError{};
    result.characters_outside_set = 0;
    result.first_outside_set = ReadError{};
    Reader r(data, size, result);

    // Logical files one after the other until the end: A, C..., E.
    do {
        // Whatever stands here would begin the next logical file.
        r.begin_record('A');
        ++r.logical_file;
        // Bytes left over after an E record arrive here as well: a single line feed at the end is
        // a short record of 1 byte, not ignored. An empty file also gets this far and ends as
        // READ_EMPTY.
        const int type = record_type(r, "A", false);
        if (type < 0) return false;
        if (type != 'A') return r.fail(READ_RECORD_TYPE, 4, 1, TYPE_NAME, "A");
        // The limit is tested only once a further A record is really there, so a file with exactly
        // the maximum is accepted. It protects the write to result.files below.
        if (result.file_count == MAX_LOGICAL_FILES)
            return r.fail(READ_TOO_MANY_FILES, 4, 1, TYPE_NAME, "Dateiende (höchstens 16 logische Dateien)"_cp);
        LogicalFile file{};
        file.offset = r.at();
        if (!read_a_record(r, file)) return false;
        r.skip(PART_SIZE);
        // From here until the E record is accepted, a break leaves the A record's data in
        // broken_file. The copy is made before any totals exist, so it carries none.
        result.broken_in_file = true;
        result.broken_file = file;

        Sums sums;
        for (;;) {
            // C is only the expectation; record_type corrects it when an E stands here, and that
            // record keeps the number given now.
            r.begin_record('C');
            const int next = record_type(r, "C oder E", true);
            if (next < 0) return false;
            if (next == 'E') break;
            if (next != 'C')
                return r.fail(next == 'A' ? READ_MISSING_E : READ_RECORD_TYPE, 4, 1, TYPE_NAME, "C oder E");
            std::size_t record_size = 0;
            int extensions = 0;
            Payment p{};
            if (!c_record_size(r, record_size, extensions) || !read_c_record(r, file, p, extensions))
                return false;
            // Points to the local variable of this round, so p.file is valid only during the
            // visit; whoever needs it longer has to copy the contents.
            p.file = &file;
            p.logical_file = r.logical_file;
            p.offset = r.at();
            p.record = r.record();
            // Added only after the whole record has passed its checks. One of the two currency
            // sums receives 0 each time.
            add(sums.c.count, 1);
            add(sums.dm, p.euro ? 0 : p.amount);
            add(sums.euro, p.euro ? p.amount : 0);
            add(sums.c.amount_sum, p.amount);
            add(sums.c.account_sum, p.account);
            add(sums.c.bank_code_sum, p.bank_code);
            if (visit) visit(p, context);
            // Only now, since p.offset and every message about this record count from its start.
            r.skip(record_size);
        }
        if (!read_e_record(r, file, sums)) return false;
        r.skip(PART_SIZE);
        // Only a logical file whose E record agreed is entered, which makes file_count the number
        // of complete ones even after a later break.
        result.files[result.file_count++] = file;
        result.broken_in_file = false;
    } while (r.left() > 0);
    return true;
}

void error_place(const ReadError& e, char* out, std::size_t size) {
    int n = 0;
    if (e.logical_file > 0) n = std::snprintf(out, size, "Logische Datei %d, ", e.logical_file);
    // If the first piece failed or did not fit, n goes back to 0 and the second overwrites it;
    // size - n can then never wrap.
    if (n < 0 || std::size_t(n) >= size) n = 0;
    if (e.record > 0)
        std::snprintf(out + n, size - std::size_t(n), "Satz %ld (%c-Satz), Byte %zu = Stelle %zu", e.record,
                      e.record_type ? e.record_type : '?', e.offset, e.offset - e.record_offset + 1);
    else
        std::snprintf(out + n, size - std::size_t(n), "Byte %zu", e.offset);
}

void error_detail(const ReadError& e, char* out, std::size_t size) {
    // Here expected holds the counted sum, or the text for a saturated one, and what the field
    // contains is of no use to the reader.
    if (e.code == READ_E_FIELD_TOO_SMALL)
        std::snprintf(out, size, "%s: %zu Stellen sind zu wenig für die Summe der C-Sätze, %s"_cp, e.field, e.length,
                      e.expected);
    else
        std::snprintf(out, size, e.found_in_file ? "%s: erwartet %s, gefunden \"%s\"" : "%s: erwartet %s, gefunden %s",
                      e.field, e.expected, e.found);
}

void outside_set_text(const ReadResult& result, char* out, std::size_t size) {
    std::snprintf(out, size, "%ld Zeichen außerhalb des DTAUS-Zeichensatzes"_cp, result.characters_outside_set);
}

void amount_text(std::uint64_t amount, char* out, std::size_t size) {
    // The remainder always has two digits: 5 gives 0,05 and 123456 gives 1234,56.
    std::snprintf(out, size, "%llu,%02llu", static_cast<unsigned long long>(amount / 100),
                  static_cast<unsigned long long>(amount % 100));
}

}  // namespace dtaus
