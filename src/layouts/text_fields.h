// Records of fixed-width text fields, as bank exchange files hold them. A field is a place in its
// record, an offset from 0 and a length in characters, of one of three kinds: digits
// (right-justified, zero-filled), text (blank-filled) or blank (reserved). A record's fields are
// checked at compile time to cover it without gap or overlap; the writers take only fields of
// their own kind and record, and tell when a value does not fit its field.
#pragma once

#include <charconv>
#include <cstddef>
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

    // zero_padded_int of the field's width.
    void digits(DigitsField<Record> field, int value) {
        char text[NUMBER_TEXT_SIZE];
        zero_padded_int(text, int(field.length), value);
        digit_text(field, text);
    }
    // zero_padded_number of the field's width: a negative value does not fit.
    void number(DigitsField<Record> field, double value) {
        char text[NUMBER_TEXT_SIZE];
        zero_padded_number(text, int(field.length), value);
        digit_text(field, text);
    }
    // Digits given as text, right-justified and zero-filled; anything but digits does not fit.
    void digit_text(DigitsField<Record> field, const char* digits) {
        const std::size_t n = std::strlen(digits);
        bool only_digits = true;
        for (std::size_t i = 0; i < n; ++i)
            only_digits = only_digits && digits[i] >= '0' && digits[i] <= '9';
        if (!only_digits || n > field.length) {
            note_misfit(field.offset);
            return;
        }
        char* at = record_.text + field.offset;
        std::memset(at, '0', field.length - n);
        std::memcpy(at + field.length - n, digits, n);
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
    void place(TextField<Record> field, const char* text, bool right) {
        const std::size_t n = std::strlen(text);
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
