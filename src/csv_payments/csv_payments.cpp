/*
 * Turns the data rows of a parsed CSV table into payment candidates, and payment records back into
 * CSV text. On the way in, each row runs through a chain of readers that fill one candidate; a
 * reader returns an empty string when its columns are good, and the first text that is not empty
 * stops the chain and becomes the row's refusal. The order of the chain matters: the text key and
 * the mandate are checked against the kind, which has to be read before them. Cells come in as
 * UTF-8, while form texts and refusals are in code page 437. On the way out, IBAN, BIC and mandate
 * are first gathered for each payment, then the cells are written as UTF-8 in the order of
 * csv::Column.
 */
#include "csv_payments/csv_payments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

#include "bank_codes/iban.h"
#include "form/amount_entry.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_mode.h"
#include "letters/letters.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"

namespace {

using csv::Table;

template <typename... Values>
std::string said(const char* format, Values... values) {
    // A longer message is cut at 191 characters. The values go through C varargs, so a std::string
    // has to be passed as c_str(); cell texts come from shown, at most 36 characters each with
    // their quotes.
    char out[192];
    std::snprintf(out, sizeof out, format, values...);
    return out;
}

// Without blanks and tabs at either end, nor the no-break space spreadsheets put between an
// amount and its currency.
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";
    // One piece is taken per turn until nothing matches, because blanks and no-break spaces can
    // alternate at an end. The result is a view into the caller's bytes and lives no longer than
    // they do.
    while (true) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        else if (s.substr(0, 2) == NO_BREAK_SPACE) s.remove_prefix(2);
        else if (s.size() >= 2 && s.substr(s.size() - 2) == NO_BREAK_SPACE) s.remove_suffix(2);
        else return s;
    }
}

// An empty text is no number here, so callers that allow an empty cell test for that first.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Account numbers and codes are written in groups as often as not: "0532 0130 00".
std::string without_blanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t') out.push_back(c);
    return out;
}

// "0532013000" gives "532013000". Nothing but zeros gives an empty view, which read_account takes
// as no account number.
std::string_view significant(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// A cell's value inside a refusal: code page 437, in quotes, at most 34 characters (an IBAN).
std::string shown(std::string_view cell) {
    // Shortened after the conversion, when a character is one byte, so the cut cannot split a
    // UTF-8 sequence; 31 characters and three dots make 34.
    std::string s = cp437::from_utf8(trimmed(cell));
    if (s.size() > 34) s = s.substr(0, 31) + "...";
    return "\"" + s + "\"";
}

// ---- texts ---------------------------------------------------------------------------

bool form_character(unsigned char c) { return char_accepted(CLASS_TEXT, c) != 0; }

// The cell in the form's characters (code page 437): letters it has not spelt, other characters
// blanks (a line break in the cell too); blanks at the end dropped, as the form never holds them.
std::string form_text(std::string_view cell, int& replaced) {
    // Control characters become blanks before the conversion, so it never meets a line break from
    // a quoted cell. Blanks are dropped a second time after it because a replaced character at the
    // end leaves a new one.
    std::string text(cell);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text = letters::form_text_from_utf8(text, form_character, replaced);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The text into a record field as a form field of width characters takes it; true when more than
// blanks was cut off.
template <std::size_t N>
bool put_text(std::string_view text, int width, char (&field)[N]) {
    // The smallest of three limits: what there is, what the form shows, and what the array holds
    // beside its terminating zero.
    std::size_t n = std::min({text.size(), std::size_t(width), N - 1});
    // Looks only behind the part that is kept: "Bonn" and three blanks in a width of 4 loses
    // nothing and is not reported as cut.
    const bool cut = text.find_first_not_of(' ', n) != std::string_view::npos;
    while (n > 0 && text[n - 1] == ' ') --n;
    std::memcpy(field, text.data(), n);
    // Bytes behind the zero are left as they were.
    field[n] = 0;
    return cut;
}

// One purpose text over the three purpose lines, broken at the last blank that lets a line's
// words fit (a word longer than a line is cut); true when the lines cannot hold it all.
bool spread_purpose(std::string_view text, PaymentRecord& r) {
    // A text that fits the first line keeps the blanks it begins with. A longer one loses them,
    // since a blank at the very front is no place to break.
    if (text.size() > std::size_t(payment_field_length(FIELD_PURPOSE1)))
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    for (int line = 0; line < 3 && !text.empty(); ++line) {
        const std::size_t width = std::size_t(payment_field_length(FIELD_PURPOSE1 + line));
        std::size_t cut = text.size();
        if (cut > width) {
            // The search starts at index width, not width - 1, so a blank right behind a full line
            // counts. With a width of 5, "Miete Mai" breaks at index 5 into "Miete" and "Mai".
            const std::size_t blank = text.rfind(' ', width);
            cut = blank != std::string_view::npos && blank > 0 ? blank : width;
        }
        put_text(text.substr(0, cut), int(width), r.purpose[line]);
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    // Blanks were removed after each line, so whatever is left is text that found no room.
    return !text.empty();
}

// ---- amounts and currencies ----------------------------------------------------------

// The currency a word names: CURRENCY_DM, CURRENCY_EURO, -1 for another one.
int currency_of(std::string_view word) {
    // Folding evens out letter case and drops points and blanks, so "Eur" and "D.M." match too.
    // The euro sign passes through it unchanged and is compared by its UTF-8 bytes.
    const std::string w = csv::folded(word);
    if (w == "eur" || w == "euro" || w == "\xE2\x82\xAC") return CURRENCY_EURO;
    if (w == "dm" || w == "dem") return CURRENCY_DM;
    return -1;
}

// ASCII letters only; the bytes of an umlaut or of the euro sign do not count.
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A currency beside the amount, before or behind it ("EUR 12,50", "12,50 €", "12,50DM"): taken off
// the cell into mark.
std::string_view take_currency_mark(std::string_view cell, std::string& mark) {
    // One mark at most is taken off. In "EUR 12,50 €" the sign goes and "EUR 12,50" is left, which
    // read_amount refuses as no number.
    cell = trimmed(cell);
    constexpr std::string_view EURO_SIGN = "\xE2\x82\xAC";
    if (cell.size() >= 3 && cell.substr(cell.size() - 3) == EURO_SIGN) {
        mark = EURO_SIGN;
        return trimmed(cell.substr(0, cell.size() - 3));
    }
    if (cell.substr(0, 3) == EURO_SIGN) {
        mark = EURO_SIGN;
        return trimmed(cell.substr(3));
    }
    // Letters behind the amount are tried before letters in front: "12,50DM" gives the mark "DM"
    // and the number "12,50".
    std::size_t end = cell.size();
    while (end > 0 && letter(cell[end - 1])) --end;
    if (end < cell.size()) {
        mark = std::string(cell.substr(end));
        return trimmed(cell.substr(0, end));
    }
    std::size_t begin = 0;
    while (begin < cell.size() && letter(cell[begin])) ++begin;
    // Without letters in front, the mark becomes empty, which the caller takes as no currency
    // beside the amount.
    mark = std::string(cell.substr(0, begin));
    return trimmed(cell.substr(begin));
}

// True when the digits have points between groups of three, as thousands are marked: "1.234.567".
bool thousands_grouped(std::string_view whole) {
    // The first group has one to three digits. A text without any point gives false as well, so
    // the caller asks only when there is one.
    const std::size_t first = whole.find('.');
    if (first == 0 || first > 3) return false;
    // Each step expects a point and three digits: in "1.234.567" the points are at 1 and 5, and
    // the next step, 9, is the end. "1.23" fails because its last group is short.
    for (std::size_t at = first; at < whole.size(); at += 4)
        if (whole[at] != '.' || at + 4 > whole.size() || !all_digits(whole.substr(at + 1, 3))) return false;
    return true;
}

// The amount cell into the record's form ("1234,56"), or the reason it is none. With a comma,
// points mark thousands; without one, a point with exactly two digits behind it is the decimal
// point; any other point could be either and is not guessed at.
std::string read_amount(std::string_view cell, std::string_view number, char (&amount)[20]) {
    // The number must not be empty, which the caller has checked, as front and back need a
    // character. A minus behind the amount ("12,50-") counts as negative too. The cell is used for
    // the messages alone.
    if (number.front() == '-' || number.back() == '-') return said("Betrag %s negativ", shown(cell).c_str());
    if (number.find_first_not_of("0123456789.,") != std::string_view::npos ||
        number.find_first_of("0123456789") == std::string_view::npos)
        return said("Betrag %s ist keine Zahl", shown(cell).c_str());
    std::string_view whole = number, decimals;
    const std::size_t comma = number.find(',');
    if (comma != std::string_view::npos) {
        // "1.234,56" gives "1.234" and "56"; either side of the comma may be empty here.
        whole = number.substr(0, comma);
        decimals = number.substr(comma + 1);
        if (decimals.find_first_of(".,") != std::string_view::npos)
            return said("Betrag %s ist keine Zahl", shown(cell).c_str());
        if (whole.find('.') != std::string_view::npos && !thousands_grouped(whole))
            return said("Betrag %s: Tausenderpunkte an falscher Stelle", shown(cell).c_str());
    } else if (const std::size_t point = number.find('.'); point != std::string_view::npos) {
        // "1.234" and "1234.5" are refused, "1234.56" is taken. The second test catches "1.5.",
        // where two characters follow the first point but one of them is another point.
        if (number.size() - point - 1 != 2 || number.find('.', point + 1) != std::string_view::npos)
            return said("Betrag %s mehrdeutig: 1234,56 oder 1234.56 schreiben", shown(cell).c_str());
        whole = number.substr(0, point);
        decimals = number.substr(point + 1);
    }
    if (decimals.size() > 2) return said("Betrag %s: mehr als zwei Dezimalen", shown(cell).c_str());
    std::string digits;
    for (char c : whole)
        if (c != '.') digits.push_back(c);
    // The check gets one spelling whatever the cell used: "1.234,5" becomes "1234,5" and "12"
    // becomes "12,". As the comma is there in every case, the index of the last character is never
    // negative.
    const std::string text = digits + "," + std::string(decimals);
    const AmountCheck check = check_form_amount(false, false, text.c_str(), int(text.size()) - 1, 0.0, 0.0);
    if (check.code == ERR_TOO_SMALL) return said("Betrag %s zu klein", shown(cell).c_str());
    if (check.code != 0) return said("Betrag %s zu groß"_cp, shown(cell).c_str());
    // The record gets the check's own form of the amount, not the spelling of the cell.
    std::snprintf(amount, sizeof amount, "%s", check.normal);
    return "";
}

// ---- the row's columns, one by one ---------------------------------------------------

struct Row {
    // The values are views into the table's text, so the table has to outlive the row. A column
    // the header lacks reads as an empty cell, and the readers need not tell the two apart.
    const Table& table;
    int index;
    std::string_view value(int column) const { return table.value(index, column); }
};

// Folding lets "Überweisung" and "UEBERWEISUNG" meet in one spelling, and a lone "Ü" becomes "ue".
// An empty cell takes the kind the options give.
std::string read_kind(const Row& row, const CsvImportOptions& options, PaymentRecord& r) {
    const std::string_view cell = trimmed(row.value(csv::COLUMN_KIND));
    const std::string kind = csv::folded(cell);
    if (kind.empty()) r.kind = options.default_kind;
    else if (kind == "ueberweisung" || kind == "u" || kind == "ue" || kind == "gutschrift") r.kind = KIND_CREDIT;
    else if (kind == "lastschrift" || kind == "l") r.kind = KIND_DEBIT;
    else return said("Art %s unbekannt (Überweisung oder Lastschrift)"_cp, shown(cell).c_str());
    return "";
}

std::string read_texts(const Row& row, CsvCandidate& c) {
    PaymentRecord& r = c.payment;
    const std::string_view name_cell = row.value(csv::COLUMN_NAME);
    if (trimmed(name_cell).empty()) return "Name fehlt";
    const std::string name = form_text(name_cell, c.replaced);
    if (put_text(name, payment_field_length(FIELD_NAME), r.name)) c.notes |= NOTE_NAME_CUT;
    // A name can be there in the cell and still come out blank, when the form has none of its
    // characters; an empty field passes this comparison too.
    if (std::strspn(r.name, " ") == std::strlen(r.name))
        return said("Name %s ohne ein Zeichen, das das Formular kennt", shown(name_cell).c_str());
    if (put_text(form_text(row.value(csv::COLUMN_PLACE), c.replaced), payment_field_length(FIELD_PLACE), r.place))
        c.notes |= NOTE_PLACE_CUT;
    if (put_text(form_text(row.value(csv::COLUMN_BANK), c.replaced), payment_field_length(FIELD_BANK_NAME),
                 r.bank_name))
        c.notes |= NOTE_BANK_CUT;

    std::string purposes[3];
    for (int k = 0; k < 3; ++k) purposes[k] = form_text(row.value(csv::COLUMN_PURPOSE1 + k), c.replaced);
    bool cut = false;
    if (purposes[1].empty() && purposes[2].empty()) {
        cut = spread_purpose(purposes[0], r);
    } else {
        // put_text stands to the left of || so that it runs for each line; the other way round,
        // the lines after the first cut would stay unfilled.
        for (int k = 0; k < 3; ++k)
            cut = put_text(purposes[k], payment_field_length(FIELD_PURPOSE1 + k), r.purpose[k]) || cut;
    }
    if (cut) c.notes |= NOTE_PURPOSE_CUT;
    return "";
}

template <std::size_t N>
void put_digits(std::string_view digits, char (&field)[N]) {
    // The callers have checked the lengths, at most ten digits for an account and eight for a bank
    // code; the limit keeps the copy inside the array.
    const std::size_t n = std::min(digits.size(), N - 1);
    std::memcpy(field, digits.data(), n);
    field[n] = 0;
}

// Konto and BLZ, or a German IBAN, give the account and bank code the form checks; a foreign
// IBAN needs both beside it, the key under which the payee's IBAN is kept.
std::string read_account(const Row& row, const CsvImportOptions& options, CsvCandidate& c) {
    const std::string_view account_cell = row.value(csv::COLUMN_ACCOUNT), code_cell = row.value(csv::COLUMN_BANK_CODE),
                           iban_cell = trimmed(row.value(csv::COLUMN_IBAN));
    // An empty account or code passes these checks, because only the IBAN cell tells whether it is
    // needed. What is written must be well formed even when an IBAN stands beside it.
    const std::string account = without_blanks(account_cell), code = without_blanks(code_cell);
    if (!account.empty() && (!all_digits(account) || account.size() > 10 || significant(account).empty()))
        return said("Kontonummer %s ungültig"_cp, shown(account_cell).c_str());
    if (!code.empty() && (!all_digits(code) || code.size() != 8))
        return said("Bankleitzahl %s ungültig (8 Ziffern)"_cp, shown(code_cell).c_str());
    char iban[IBAN_TEXT_SIZE] = "";
    if (!normalise_code(iban_cell.data(), int(iban_cell.size()), iban, IBAN_TEXT_SIZE) || (iban[0] && !iban_valid(iban)))
        return said("IBAN %s ungültig"_cp, shown(iban_cell).c_str());
    PaymentRecord& r = c.payment;
    // Without an IBAN both are required, and the refusal names the one that is missing. The
    // account keeps its leading zeros as written.
    if (!iban[0]) {
        if (account.empty() && code.empty()) return "IBAN oder Konto und BLZ fehlen";
        if (account.empty()) return "Kontonummer fehlt";
        if (code.empty()) return "Bankleitzahl fehlt";
        put_digits(account, r.account_number);
        put_digits(code, r.bank_code);
        return "";
    }
    if (std::strncmp(iban, "DE", 2) == 0) {
        // DE, two check digits, the bank code, the account with zeros in front to ten digits.
        const std::string_view iban_code(iban + 4, 8), iban_account = significant(std::string_view(iban + 12, 10));
        if (iban_account.empty()) return said("IBAN %s ohne Kontonummer", shown(iban_cell).c_str());
        // The row's own columns come first, and the IBAN fills in only what they leave empty. So a
        // row with IBAN and BLZ takes the account from the IBAN and the code from its cell.
        const std::string_view use_account = account.empty() ? iban_account : std::string_view(account);
        const std::string_view use_code = code.empty() ? iban_code : std::string_view(code);
        put_digits(use_account, r.account_number);
        put_digits(use_code, r.bank_code);
        // Set only when both parts came from the IBAN; one of them in a column is enough to clear
        // it.
        c.account_from_iban = account.empty() && code.empty();
        // The accounts are compared without leading zeros, so "0532013000" in the column agrees
        // with 532013000 from the IBAN. Only an IBAN that differs is kept beside the payment.
        if (significant(use_account) != iban_account || use_code != iban_code) {
            std::memcpy(c.sepa.iban, iban, sizeof iban);
            c.notes |= NOTE_IBAN_DIFFERS;
        }
        return "";
    }
    // From here on the IBAN is foreign: no account or bank code is derived from it, so both must
    // come from the columns and the IBAN itself is always kept.
    if (!options.sepa) return said("Ausländische IBAN (%.2s) nur mit SEPA-Dateien (Optionen - SEPA)"_cp, iban);
    if (account.empty() || code.empty()) return "Ausländische IBAN: Konto und BLZ fehlen, unter denen ZEP sie führt"_cp;
    put_digits(account, r.account_number);
    put_digits(code, r.bank_code);
    std::memcpy(c.sepa.iban, iban, sizeof iban);
    return "";
}

std::string read_bic(const Row& row, CsvCandidate& c) {
    const std::string_view cell = trimmed(row.value(csv::COLUMN_BIC));
    // The BIC is optional: an empty result is accepted without the check of its form. The code is
    // written straight into the candidate, even if the row is then refused.
    if (!normalise_code(cell.data(), int(cell.size()), c.sepa.bic, BIC_SIZE) || (c.sepa.bic[0] && !bic_well_formed(c.sepa.bic)))
        return said("BIC %s ungültig"_cp, shown(cell).c_str());
    return "";
}

std::string read_amount_and_currency(const Row& row, const CsvImportOptions& options, PaymentRecord& r) {
    const std::string_view cell = row.value(csv::COLUMN_AMOUNT);
    std::string mark;
    const std::string_view number = take_currency_mark(cell, mark);
    if (number.empty()) return "Betrag fehlt";
    const std::string_view column = trimmed(row.value(csv::COLUMN_CURRENCY));
    const char* ours = options.currency == CURRENCY_EURO ? "EUR" : "DM";
    // The currency is settled in steps: the one of the options, then the mark beside the amount,
    // then the currency column, which must agree with the mark if there is one.
    int currency = options.currency;
    if (!mark.empty()) {
        currency = currency_of(mark);
        // Three capitals look like a currency code and the rest does not: "12 USD" is refused for
        // its currency, "12 Stk" as no number.
        const bool code = mark.size() == 3 && std::all_of(mark.begin(), mark.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
        if (currency < 0 && !code) return said("Betrag %s ist keine Zahl", shown(cell).c_str());
        if (currency < 0) return said("Währung %s, ZEP rechnet in %s"_cp, shown(mark).c_str(), ours);
    }
    if (!column.empty()) {
        const int named = currency_of(column);
        if (named < 0) return said("Währung %s, ZEP rechnet in %s"_cp, shown(column).c_str(), ours);
        // "12,50 €" with "DM" in the column contradicts itself and is refused, whichever currency
        // the options name.
        if (!mark.empty() && named != currency)
            return said("Währung %s, beim Betrag steht %s"_cp, shown(column).c_str(), shown(mark).c_str());
        currency = named;
    }
    if (currency != options.currency)
        return said("Währung %s, ZEP rechnet in %s (umgerechnet wird nicht)"_cp,
                    currency == CURRENCY_EURO ? "EUR" : "DM", ours);
    return read_amount(cell, number, r.amount);
}

std::string read_text_key(const Row& row, PaymentRecord& r) {
    const std::string_view cell = trimmed(row.value(csv::COLUMN_TEXT_KEY));
    // r.kind must have been set by read_kind; it picks the default key and decides which keys fit.
    const bool debit = r.kind == KIND_DEBIT;
    if (cell.empty()) {
        r.text_key = debit ? DEBIT_TEXT_KEY : DEFAULT_TEXT_KEY;
        return "";
    }
    // Two digits at most keep atoi within range and refuse "051", while "4" and "04" are the same
    // key. Anything else becomes -1, which no known key equals.
    const int key = all_digits(cell) && cell.size() <= 2 ? std::atoi(std::string(cell).c_str()) : -1;
    if (key != 51 && key != 53 && key != 4 && key != 5)
        return said("Textschlüssel %s unbekannt (51, 53, 04 oder 05)"_cp, shown(cell).c_str());
    // Refuses both mismatches: 04 or 05 with a transfer, and 51 or 53 with a direct debit.
    if ((key == 4 || key == 5) != debit)
        return said("Textschlüssel %02d passt nicht zu einer %s"_cp, key, debit ? "Lastschrift" : "Überweisung"_cp);
    r.text_key = std::int16_t(key);
    return "";
}

// "TT.MM.JJJJ", also with one-digit day and month, or "JJJJ-MM-TT" as spreadsheets write dates.
bool read_date(std::string_view s, int& day, int& month, int& year) {
    // n is the part being read. A separator is accepted only while n is below 2, so n stays a
    // valid index, and the limit of four digits keeps each part at 9999 or less.
    int parts[3] = {0, 0, 0}, lengths[3] = {0, 0, 0}, n = 0;
    char separator = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (lengths[n] == 4) return false;
            parts[n] = parts[n] * 10 + (c - '0');
            ++lengths[n];
        } else if ((c == '.' || c == '-') && (separator == 0 || separator == c) && n < 2 && lengths[n] > 0) {
            separator = c;
            ++n;
        } else {
            return false;
        }
    }
    // The lengths of the parts tell the two forms apart: "5.3.2001" is taken, "5.3.01" and
    // "2001-3-5" are not. A separator at the end leaves the last part with no digits and fails
    // here too.
    if (n != 2) return false;
    if (separator == '.' && lengths[0] <= 2 && lengths[1] <= 2 && lengths[2] == 4) {
        day = parts[0], month = parts[1], year = parts[2];
    } else if (separator == '-' && lengths[0] == 4 && lengths[1] == 2 && lengths[2] == 2) {
        year = parts[0], month = parts[1], day = parts[2];
    } else {
        return false;
    }
    // The three results are already set when this test fails, so they mean nothing unless the
    // function returns true.
    return date_valid(day, month, year) != 0;
}

// The mandate of a direct debit: its reference, the day it was signed and the sequence, all
// three or none.
std::string read_mandate(const Row& row, const CsvImportOptions& options, CsvCandidate& c) {
    const std::string_view reference = trimmed(row.value(csv::COLUMN_MANDATE)),
                           signed_on = trimmed(row.value(csv::COLUMN_SIGNED)),
                           sequence = trimmed(row.value(csv::COLUMN_SEQUENCE));
    // A row without any mandate cell is fine, for a direct debit too; a date or sequence without
    // its reference is not.
    if (reference.empty()) {
        if (!signed_on.empty() || !sequence.empty()) return "Mandatsreferenz fehlt";
        return "";
    }
    if (c.payment.kind != KIND_DEBIT) return "Mandatsreferenz bei einer Überweisung"_cp;
    Mandate& m = c.sepa;
    // The reference has to be shorter than the array, which leaves room for the zero set below.
    if (reference.size() >= std::size_t(MANDATE_REFERENCE_SIZE))
        return said("Mandatsreferenz länger als %d Zeichen"_cp, MANDATE_REFERENCE_SIZE - 1);
    std::memcpy(m.reference, reference.data(), reference.size());
    m.reference[reference.size()] = 0;
    if (!mandate_reference_well_formed(m.reference)) return "Mandatsreferenz mit unzulässigen Zeichen"_cp;
    int day = 0, month = 0, year = 0;
    if (signed_on.empty()) return "Unterschrift fehlt (TT.MM.JJJJ)";
    if (!read_date(signed_on, day, month, year)) return said("Unterschrift %s kein Datum TT.MM.JJJJ", shown(signed_on).c_str());
    // The tuples compare year, then month, then day; a mandate signed today passes. Without a date
    // in the options, nothing is compared.
    if (const platform::Date* today = options.today;
        today && std::tie(year, month, day) > std::tie(today->year, today->month, today->day))
        return said("Unterschrift %s liegt in der Zukunft", shown(signed_on).c_str());
    m.signed_day = std::int16_t(day);
    m.signed_month = std::int16_t(month);
    m.signed_year = std::int16_t(year);
    const std::string code = csv::folded(sequence);
    // The position in SEQUENCE_CODES is the stored value. The codes are lowered to match folded's
    // small letters, which works only as long as they consist of capitals A to Z.
    for (int s = 0; s < 4; ++s) {
        std::string lower = SEQUENCE_CODES[s];
        for (char& ch : lower) ch = char(ch - 'A' + 'a');
        if (code == lower) m.sequence = std::int16_t(s);
    }
    if (sequence.empty()) return "Sequenz fehlt (FRST, RCUR, OOFF oder FNAL)";
    // Relies on candidate having set SEQUENCE_NONE beforehand: a word that matches no code leaves
    // it standing.
    if (m.sequence == SEQUENCE_NONE) return said("Sequenz %s nicht FRST, RCUR, OOFF oder FNAL", shown(sequence).c_str());
    return "";
}

CsvCandidate candidate(const Row& row, const CsvImportOptions& options) {
    CsvCandidate c;
    c.line = row.table.row_line(row.index);
    PaymentRecord& r = c.payment;
    // The text writers stop at their terminating zero, so the record is cleared as a whole first.
    // A refused row keeps what was read before its refusal.
    std::memset(&r, 0, sizeof r);
    clear_payment(r, KIND_CREDIT, DEFAULT_TEXT_KEY);
    c.sepa = Mandate{};
    c.sepa.sequence = SEQUENCE_NONE;
    // The first thing wrong is the row's reason, in the order of the columns.
    std::string refusal = read_kind(row, options, r);
    if (refusal.empty()) refusal = read_texts(row, c);
    if (refusal.empty()) refusal = read_account(row, options, c);
    if (refusal.empty()) refusal = read_bic(row, c);
    if (refusal.empty()) refusal = read_amount_and_currency(row, options, r);
    if (refusal.empty()) refusal = read_text_key(row, r);
    if (refusal.empty()) refusal = read_mandate(row, options, c);
    // Copied after the chain because read_account settles both values; they tie the mandate to the
    // payment's account.
    std::memcpy(c.sepa.account_number, r.account_number, sizeof c.sepa.account_number);
    std::memcpy(c.sepa.bank_code, r.bank_code, sizeof c.sepa.bank_code);
    c.refusal = refusal;
    return c;
}

std::string utf8_field(const char* field, std::size_t size) {
    // strnlen stops at the end of the array, so a field without a terminating zero is not read
    // past its end.
    return cp437::to_utf8(std::string_view(field, strnlen(field, size)));
}

}  // namespace

std::vector<CsvCandidate> payments_from_table(const csv::Table& table, const CsvImportOptions& options) {
    std::vector<CsvCandidate> rows;
    rows.reserve(std::size_t(table.rows()));
    // Refused rows stay in the list, so candidate i belongs to data row i of the table.
    for (int i = 0; i < table.rows(); ++i) rows.push_back(candidate(Row{table, i}, options));
    return rows;
}

std::string missing_columns(const csv::Table& table) {
    const char* missing[3];
    int n = 0;
    if (table.column[csv::COLUMN_NAME] < 0) missing[n++] = "Name";
    if (table.column[csv::COLUMN_AMOUNT] < 0) missing[n++] = "Betrag";
    // An IBAN column is enough by itself; without it, both Konto and BLZ are needed. A header
    // "Name;Konto;Betrag" gives "Spalte fehlt: IBAN (oder Konto und BLZ)".
    if (table.column[csv::COLUMN_IBAN] < 0 &&
        (table.column[csv::COLUMN_ACCOUNT] < 0 || table.column[csv::COLUMN_BANK_CODE] < 0))
        missing[n++] = "IBAN (oder Konto und BLZ)";
    if (n == 0) return "";
    std::string text = n == 1 ? "Spalte fehlt: " : "Spalten fehlen: ";
    for (int i = 0; i < n; ++i) text += std::string(i ? ", " : "") + missing[i];
    return text;
}

std::string candidate_notes(const CsvCandidate& c) {
    std::string text;
    // The comma goes in front of each note but the first, so the text stays empty when there is
    // nothing to tell.
    auto add = [&](const std::string& note) { text += (text.empty() ? "" : ", ") + note; };
    if (c.notes & NOTE_NAME_CUT) add("Name gekürzt"_cp);
    if (c.notes & NOTE_PLACE_CUT) add("Ort gekürzt"_cp);
    if (c.notes & NOTE_BANK_CUT) add("Bank gekürzt"_cp);
    if (c.notes & NOTE_PURPOSE_CUT) add("Verwendungszweck gekürzt"_cp);
    if (c.notes & NOTE_IBAN_DIFFERS) add("IBAN nicht die von Konto und BLZ");
    if (c.replaced == 1) add("1 Zeichen ersetzt");
    else if (c.replaced > 1) add(said("%d Zeichen ersetzt", c.replaced));
    return text;
}

std::string payments_csv(const PaymentRecord* payments, const Mandate* sepa, int count, const char* currency) {
    csv::Writer w;
    // The header follows the enum, so the cells below have to be written in that same order, one
    // for each column even when it is empty. With a count of 0 the header is still written.
    for (int column = 0; column < csv::COLUMN_COUNT; ++column) w.cell(csv::column_name(column));
    w.end_row();
    for (int i = 0; i < count; ++i) {
        const PaymentRecord& r = payments[i];
        // sepa runs parallel to payments and needs an entry for each of them.
        const Mandate& m = sepa[i];
        const bool debit = r.kind == KIND_DEBIT;
        // Plain UTF-8 for the writer, unlike the messages, which are turned into code page 437
        // with _cp.
        w.cell(debit ? "Lastschrift" : "Überweisung");
        w.cell(utf8_field(r.name, sizeof r.name));
        w.cell(utf8_field(r.place, sizeof r.place));
        w.cell(utf8_field(r.account_number, sizeof r.account_number));
        w.cell(utf8_field(r.bank_code, sizeof r.bank_code));
        w.cell(utf8_field(r.bank_name, sizeof r.bank_name));
        w.cell(utf8_field(m.iban, sizeof m.iban));
        w.cell(utf8_field(m.bic, sizeof m.bic));
        w.cell(utf8_field(r.amount, sizeof r.amount));
        w.cell(currency);
        for (const auto& purpose : r.purpose) w.cell(utf8_field(purpose, sizeof purpose));
        char key[8];
        std::snprintf(key, sizeof key, "%02d", r.text_key);
        w.cell(key);
        // The three mandate cells are filled together or left empty together, since read_mandate
        // refuses a mandate on a transfer and a date or sequence without a reference.
        const bool mandate = debit && m.reference[0];
        w.cell(mandate ? utf8_field(m.reference, sizeof m.reference) : "");
        char date[24] = "";
        if (mandate) std::snprintf(date, sizeof date, "%02d.%02d.%04d", m.signed_day, m.signed_month, m.signed_year);
        w.cell(date);
        // The range test keeps SEQUENCE_NONE and other values outside the table from being used as
        // an index.
        w.cell(mandate && m.sequence >= 0 && m.sequence < 4 ? SEQUENCE_CODES[m.sequence] : "");
        w.end_row();
    }
    return w.bytes();
}

std::string block_csv(const PaymentBlock& block, int count, const Mandates& mandates, const BankData& banks,
                      const char* currency) {
    // A negative count would turn into a huge size, so it is raised to 0; the loops then do
    // nothing.
    std::vector<Mandate> sepa(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const PaymentRecord& r = block.slots[i];
        Mandate& m = sepa[std::size_t(i)];
        m = Mandate{};
        m.sequence = SEQUENCE_NONE;
        account_iban_bic(mandates, banks, r.account_number, r.bank_code, m.iban, m.bic);
        // Mandates are found by account and bank code together. Without an entry, or with one that
        // has no reference, only IBAN and BIC are exported.
        if (const Mandate* entry = find_mandate(mandates, r.account_number, r.bank_code); entry && entry->reference[0]) {
            // Copied field by field, because copying the whole entry would overwrite the IBAN and
            // BIC filled in just above.
            std::memcpy(m.reference, entry->reference, sizeof m.reference);
            m.signed_day = entry->signed_day;
            m.signed_month = entry->signed_month;
            m.signed_year = entry->signed_year;
            m.sequence = entry->sequence;
        }
    }
    return payments_csv(block.slots, sepa.data(), count, currency);
}
