#include "form/bank_fields.h"

#include <cstdio>
#include <cstring>

#include "bank_codes/account_check.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"
#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "platform/cp437.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

constexpr int REFUSED = 1;  // ERR_NO_ACCOUNT of the form check

// Relies on the text holding nothing but digits up to its NUL.
std::uint32_t code_of(const char* digits) {
    std::uint32_t code = 0;
    for (const char* p = digits; *p; ++p) code = code * 10 + std::uint32_t(*p - '0');
    return code;
}

// Puts the text into the field in place of what it shows, with the cursor where it was.
void set_field(int field, const char* text) {
    FormEditor& e = form_editor;
    // Saved because the refill works on another field than the one the user is in; the cursor is
    // erased before and drawn again at its old place.
    const std::int16_t current = e.current_field, cursor = e.cursor;
    draw_cursor(CURSOR_ERASE);
    text_colour = 9;
    refill_field(field, text);
    e.current_field = current;
    e.cursor = cursor;
    draw_cursor(CURSOR_DRAW);
}

// "Ja" to a dissolved code's successor puts it into the form, and its name where the name
// field holds the old code's name from the list; the answer or the code kept.
std::uint32_t offer_successor(std::uint32_t code) {
    const BankInfoRecord* bank = find_bank_info(code);
    // A file made before zep-blz checked the successors may name the code itself.
    if (!bank || bank->deletion != '1' || bank->successor == 0 || bank->successor == code) return code;
    char title[40], question[60];
    std::snprintf(title, sizeof title, "Bankleitzahl %08u aufgelöst"_cp, unsigned(code));
    std::snprintf(question, sizeof question, "Nachfolge-Bankleitzahl %08u übernehmen?"_cp,
                  unsigned(bank->successor));
    if (MessageBox(15, 11, 3, BUTTONS_YES_NO, title, question, HELP_SUCCESSOR) != 1) return code;

    char old_name[28], name[FIELD_CELLS + 1], successor[9];
    form_bank_name(code, old_name);
    read_field(FIELD_BANK_NAME, 0, name);
    std::snprintf(successor, sizeof successor, "%08u", unsigned(bank->successor));
    set_field(FIELD_BANK_CODE, successor);
    if (old_name[0] && std::strcmp(name, old_name) == 0) {
        char new_name[28];
        form_bank_name(bank->successor, new_name);
        set_field(FIELD_BANK_NAME, new_name);
    }
    return bank->successor;
}

}  // namespace

void form_bank_name(std::uint32_t code, char out[28]) {
    out[0] = 0;
    // out is already empty here, so an unlisted code gives "".
    const BankInfoRecord* bank = find_bank_info(code);
    if (!bank) return;
    char name[BANK_SHORT_NAME_SIZE + 1];
    bank_info_text(bank->short_name, name);
    int n = 0;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool blank = c == ' ' || !char_accepted(CLASS_TEXT, c);
        // Drops a blank at the start or after another blank: if '#' is refused, "A # B" becomes "A
        // B". The result is never longer than the short name, which must therefore stay under 28
        // characters.
        if (blank && (n == 0 || out[n - 1] == ' ')) continue;
        out[n++] = blank ? ' ' : char(c);
    }
    while (n > 0 && out[n - 1] == ' ') --n;
    out[n] = 0;
}

void bank_code_field_left() {
    char code[FIELD_CELLS + 1];
    read_field(FIELD_BANK_CODE, 2, code);
    // A name already in the field is never overwritten here, and a code of fewer than eight
    // characters is not looked up.
    if (form_editor.fields[FIELD_BANK_NAME].last != -1 || std::strlen(code) != 8) return;
    char name[28];
    form_bank_name(code_of(code), name);
    if (name[0]) set_field(FIELD_BANK_NAME, name);
}

int check_bank_fields(std::uint32_t code) {
    const PaymentRecord& slot = payment_block.slots[payment_block.current_index];
    // Compared in 64 bits, so a negative stored value cannot match a code by conversion to
    // unsigned. From here on code may be the successor, and both checks below use it.
    if (std::int64_t(code) != slot.accepted_bank_code) code = offer_successor(code);
    if (check_bank_code(code) != 0) return REFUSED;
    char account[FIELD_CELLS + 1];
    read_field(FIELD_ACCOUNT, 2, account);
    if (check_account(account, code) == 0) return 0;
    FormEditor& e = form_editor;
    e.current_field = FIELD_ACCOUNT;
    e.cursor = std::int16_t(end_of_text_cell(e.fields[FIELD_ACCOUNT]));
    draw_cursor(CURSOR_MOVE);
    return REFUSED;
}
