// Records of fixed-width text fields, as bank exchange files hold them. A field is a place in its
// record, an offset from 0 and a length in characters, of one of three kinds: digits
// (right-justified, zero-filled), text (blank-filled) or blank (reserved). A record's fields are
// checked at compile time to cover it without gap or overlap; the writers take only fields of
// their own kind and record, and tell when a value does not fit its field.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Room for a numeric field text of any width the records use (and a value too wide for it).
inline constexpr std::size_t NUMBER_TEXT_SIZE = 32;

// text with zeros before it up to width characters; cut to what out holds.
inline void zero_filled(char (&out)[NUMBER_TEXT_SIZE], int width, std::string_view text) {
    std::size_t at = 0;
    for (std::size_t n = text.size(); int(n) < width && at + 1 < sizeof out; ++n) out[at++] = '0';
    for (std::size_t i = 0; i < text.size() && at + 1 < sizeof out; ++i) out[at++] = text[i];
    out[at] = 0;
}

// "%*d" of value, blanks among the first width characters turned into "0"; a value too wide
// keeps all its digits.
inline void zero_padded_int(char (&out)[NUMBER_TEXT_SIZE], int width, int value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    zero_filled(out, width, std::string_view(text, std::size_t(end - text)));
}

// "%*.0lf" of value (rounded to a whole number as printf rounds it), every blank turned into "0".
inline void zero_padded_number(char (&out)[NUMBER_TEXT_SIZE], int width, double value) {
    char text[400];  // the largest double has 309 digits
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0).ptr;
    zero_filled(out, width, std::string_view(text, std::size_t(end - text)));
}

namespace layout {

enum class FieldKind { DIGITS, TEXT, BLANK };

template <typename Record, FieldKind KIND>
struct Field {
    std::size_t offset;
    std::size_t length;
};

template <typename Record> using DigitsField = Field<Record, FieldKind::DIGITS>;
template <typename Record> using TextField = Field<Record, FieldKind::TEXT>;
template <typename Record> using BlankField = Field<Record, FieldKind::BLANK>;

// True when the fields, in the order given, follow one another from offset 0 without gap or
// overlap and end at size. All of them must be fields of the same record.
template <typename Record, FieldKind... KINDS>
constexpr bool covers(std::size_t size, const Field<Record, KINDS>&... fields) {
    std::size_t at = 0;
    bool ok = true;
    ((ok = ok && fields.offset == at && fields.length > 0, at += fields.length), ...);
    return ok && at == size;
}

inline constexpr std::size_t NO_MISFIT = std::size_t(-1);

// Fills one record (a struct holding char text[SIZE]): all blank at first, then field by field.
// A value that does not fit leaves its field blank and is remembered: a record that does not
// fit must not be written.
template <typename Record>
class FieldWriter {
public:
    explicit FieldWriter(Record& record) : record_(record) {
        std::memset(record.text, ' ', sizeof record.text);
    }
    // Starts from what another writer filled, with its first misfit: the fields a series of
    // records shares are filled once.
    FieldWriter(Record& record, const FieldWriter& shared)
        : record_(record), misfit_(shared.misfit_) {
        std::memcpy(record.text, shared.record_.text, sizeof record.text);
    }

    // zero_padded_int of the field's width.
    void digits(DigitsField<Record> field, int value) {
        if (value >= 0) {
            whole_number(field, std::uint64_t(value));
            return;
        }
        char text[NUMBER_TEXT_SIZE];
        zero_padded_int(text, int(field.length), value);
        digit_text(field, text);
    }
    // zero_padded_number of the field's width: a negative value does not fit.
    void number(DigitsField<Record> field, double value) {
        // A whole number below 10^18 (every value the records take) is exactly its
        // integer; -0, fractions and the rest take the general path.
        if (!std::signbit(value) && value < 1e18 && value == std::trunc(value)) {
            whole_number(field, std::uint64_t(value));
            return;
        }
        char text[NUMBER_TEXT_SIZE];
        zero_padded_number(text, int(field.length), value);
        digit_text(field, text);
    }
    // Digits given as text, right-justified and zero-filled; anything but digits does not fit.
    void digit_text(DigitsField<Record> field, const char* digits) {
        const std::size_t n = strnlen(digits, field.length + 1);
        bool only_digits = true;
        for (std::size_t i = 0; i < n; ++i)
            only_digits = only_digits && digits[i] >= '0' && digits[i] <= '9';
        if (!only_digits || n > field.length) {
            note_misfit(field.offset);
            return;
        }
        put_digits(field, digits, n);
    }
    // The text left-justified, blanks behind it.
    void text(TextField<Record> field, const char* text) { place(field, text, false); }
    // The text right-justified, blanks before it.
    void text_right(TextField<Record> field, const char* text) { place(field, text, true); }

    bool fits() const { return misfit_ == NO_MISFIT; }
    // The offset of the first field whose value did not fit; NO_MISFIT when every value fit.
    std::size_t misfit() const { return misfit_; }

private:
    void note_misfit(std::size_t offset) {
        if (misfit_ == NO_MISFIT) misfit_ = offset;
    }
    // The digits of value, as digit_text would place them, written from the field's end.
    void whole_number(DigitsField<Record> field, std::uint64_t value) {
        if (field.length < std::size(POWERS_OF_TEN) && value >= POWERS_OF_TEN[field.length]) {
            note_misfit(field.offset);
            return;
        }
        char* at = record_.text + field.offset;
        std::size_t i = field.length;
        for (; value >= 10; value /= 100) {
            const std::size_t pair = std::size_t(value % 100) * 2;
            at[--i] = DIGIT_PAIRS[pair + 1];
            at[--i] = DIGIT_PAIRS[pair];
        }
        if (value > 0) at[--i] = char('0' + value);
        while (i > 0) at[--i] = '0';
    }
    static constexpr char DIGIT_PAIRS[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr std::uint64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000, 100000, 1000000,
        10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000,
        10000000000000, 100000000000000, 1000000000000000, 10000000000000000,
        100000000000000000, 1000000000000000000, 10000000000000000000u};
    void put_digits(DigitsField<Record> field, const char* digits, std::size_t n) {
        char* at = record_.text + field.offset;
        std::memset(at, '0', field.length - n);
        std::memcpy(at + field.length - n, digits, n);
    }
    void place(TextField<Record> field, const char* text, bool right) {
        const std::size_t n = strnlen(text, field.length + 1);
        if (n > field.length) {
            note_misfit(field.offset);
            return;
        }
        std::memcpy(record_.text + field.offset + (right ? field.length - n : 0), text, n);
    }

    Record& record_;
    std::size_t misfit_ = NO_MISFIT;
};

// A field's characters as a terminated text, cut to what out holds.
template <typename Record, FieldKind KIND, std::size_t N>
void copy_field(const Record& record, Field<Record, KIND> field, char (&out)[N]) {
    const std::size_t n = field.length < N - 1 ? field.length : N - 1;
    std::memcpy(out, record.text + field.offset, n);
    out[n] = 0;
}

}  // namespace layout
