/*
 * Checks the payment form before it is stored: the amount rules first, then bank code and account,
 * then the duplicate question, and the first refusal ends the check. Only after all of them is the
 * amount field rewritten in its normal form; a copy taken at the start lets restore_amount_field
 * undo that. The block total is also formatted and drawn here.
 */
#include "form/amount_entry.h"

#include <cstdio>
#include <iterator>
#include <cstring>

#include "block/payment_block.h"
#include "form/bank_fields.h"
#include "form/duplicate_check.h"
#include "form/form_layout.h"
#include "form/form_state.h"
#include "form/payment_check.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

constexpr int AMOUNT_CELLS = 12;

struct AmountBackup {
    char cells[AMOUNT_CELLS];
    std::int16_t last;
};
AmountBackup amount_backup;

struct Refusal {
    int column, row;
    const char* text;
};

// Indexed by the ERR_ code, so the order must follow those constants: ERR_TOO_SMALL is 6 and finds
// "zu klein". ERR_DUPLICATE, 9, lies past the end, and refusal_text returns an empty text for it.
const Refusal REFUSALS[] = {
    {0, 0, ""},
    {22, 11, "Fehlende Kontonummer!"_cp},
    {11, 15, "Maximal ein Komma im Betrag!"_cp},
    {11, 16, "Betrag zusammenhängend und ohne Lücken!"_cp},
    {11, 15, "Eingegebener Betrag zu groß!"_cp},
    {16, 15, "Maximal zwei Dezimalen!"_cp},
    {11, 15, "Eingegebener Betrag zu klein!"_cp},
    {24, 11, "Fehlende Bankleitzahl!"_cp},
    {13, 15, "Gesamtbetrag wird zu groß!"_cp},
};

}  // namespace

const char* refusal_text(int code) {
    return code > 0 && code < int(std::size(REFUSALS)) ? REFUSALS[code].text : "";
}

void reset_amount_entry_state() { amount_backup = AmountBackup{}; }

int validate_form() {
    FormEditor& e = form_editor;
    FormField& amount = e.fields[FIELD_AMOUNT];
    std::memcpy(amount_backup.cells, amount.cells, AMOUNT_CELLS);
    amount_backup.last = amount.last;

    // A last of -1 marks an empty field. The current slot's stored amount is passed along because
    // the new one replaces it: a total of 1000 with 200 stored and 500 entered is checked as 1300.
    AmountCheck check = check_form_amount(
        e.fields[FIELD_ACCOUNT].last == -1, e.fields[FIELD_BANK_CODE].last == -1, amount.cells,
        amount.last, payment_block.total, slot_amount_pfennigs(payment_block.current_index));
    if (check.code != 0) {
        const Refusal& r = REFUSALS[check.code];
        MessageBox(r.column, r.row, 4, BUTTONS_OK, "Fehler", r.text);
        return check.code;
    }
    // A bank code or an account the user refused fails the check without a further message, and
    // so does a payment the user would not take twice.
    if (check_bank_fields(bank_code_field_value()) != 0) return ERR_NO_ACCOUNT;
    if (confirm_duplicate(check.normal) != 1) return ERR_DUPLICATE;

    // The normal form has at most 8 + 1 + 2 = 11 characters and fits the 12 cells. "12,50" has
    // five, so last becomes 4.
    int n = int(std::strlen(check.normal));
    std::memcpy(amount.cells, check.normal, std::size_t(n));
    amount.last = std::int16_t(n - 1);
    return 0;
}

// An empty field, or one without a leading number, gives 0.
std::uint32_t bank_code_field_value() {
    const FormField& f = form_editor.fields[FIELD_BANK_CODE];
    int i = 0;
    while (i <= f.last && f.cells[i] == ' ') ++i;
    std::uint32_t code = 0;
    for (; i <= f.last && f.cells[i] >= '0' && f.cells[i] <= '9'; ++i)
        code = code * 10 + std::uint32_t(f.cells[i] - '0');
    return code;
}

void restore_amount_field() {
    FormField& amount = form_editor.fields[FIELD_AMOUNT];
    std::memcpy(amount.cells, amount_backup.cells, AMOUNT_CELLS);
    amount.last = amount_backup.last;
}

void total_text(double total, char out[20]) {
    // Sixteen characters either way: the euro total takes one digit less room, which a total
    // within its limit never needs.
    const bool euro = amounts_in_euro();
    const int width = euro ? 12 : 13;
    char number[64];
    // The total counts pfennigs or cents. At the limit of 4000000000 it prints as 40000000.00, 11
    // characters, which fits both widths.
    std::snprintf(number, sizeof number, "%*.2f", width, total * 0.01);
    // Only a damaged block holds a total that needs more room than that.
    if (int(std::strlen(number)) > width) std::snprintf(number, sizeof number, "%*s", width, "zu groß"_cp);
    if (char* point = std::strchr(number, '.')) *point = ',';
    std::snprintf(out, 20, euro ? "%s EUR" : "%s DM", number);
}

void show_total() {
    char text[20];
    total_text(payment_block.total, text);
    KeepColours keep;
    text_colour = 0;
    background_colour = 7;
    set_text_cell(2, 63);
    draw_text(text);
}
