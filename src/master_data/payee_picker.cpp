/*
 * Finds payees by a piece of their name and either copies the chosen one into the current form
 * slot or hands its index back to the payee editor. match_payees leaves its hits in payee_matches
 * and payee_match_count, and an open list reads its rows from there through match_row, so no new
 * search may run while a list is up. List entries are positions in payee_matches; they are turned
 * into payee_table indices before they leave this code.
 */
#include "master_data/payee_picker.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "master_data/list_picker.h"
#include "platform/cp437.h"
#include "ui/input.h"

namespace {

// Only a-z are folded: umlauts and everything else stay as they are.
void fold_upper(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = char(*s - 'a' + 'A');
}

// A record field copied into a terminated buffer, whatever the file held.
template <std::size_t N, std::size_t M>
void copy_text(char (&to)[N], const char (&from)[M]) {
    // The scan is bounded by the source size, or by one less than the target size, so a field
    // without a zero is not read past its end. From 28 cells to 28 cells at most 27 characters are
    // copied, and the zero still fits.
    const std::size_t n = strnlen(from, M < N ? M : N - 1);
    std::memcpy(to, from, n);
    to[n] = 0;
}

void match_row(int entry, char* text, void*) {
    payee_row_text(payee_table[payee_matches[entry]], text, LIST_TEXT_SIZE);
}

const char* picker_title() {
    return payment_block.entry_kind == KIND_DEBIT ? "Auswahl des Zahlungspflichtigen"
                                                  : "Auswahl des Empfängers"_cp;
}

// The list over the matches; the chosen payee's index, or -1 after waiting for the right
// button to be released.
int choose_from_matches(const ListLayout& layout) {
    ListPicker list{layout, picker_title(), payee_match_count, match_row};
    const int entry = run_list_picker(list);
    if (entry < 0) {
        // Without this wait, a right press still held on return could be read again by the caller
        // as a second cancel.
        while (right_button_down()) {
        }
        return -1;
    }
    return payee_matches[entry];
}

}  // namespace

int match_payees(const char* pattern) {
    char folded_pattern[FIELD_CELLS + 1];
    std::snprintf(folded_pattern, sizeof folded_pattern, "%s", pattern);
    fold_upper(folded_pattern);
    payee_match_count = 0;
    // payee_last is the index of the last used entry, so the bound is inclusive, and an empty
    // table with -1 skips the loop.
    for (int i = 0; i <= payee_last && i < PAYEE_CAPACITY; ++i) {
        char name[sizeof payee_table[i].name];
        // Folding works in place, so it is done on a copy and the table keeps its own spelling.
        copy_text(name, payee_table[i].name);
        fold_upper(name);
        if (std::strstr(name, folded_pattern)) payee_matches[payee_match_count++] = std::int16_t(i);
    }
    return payee_match_count;
}

void payee_row_text(const PayeeRecord& payee, char* text, int size) {
    char name[sizeof payee.name], place[sizeof payee.place];
    copy_text(name, payee.name);
    copy_text(place, payee.place);
    std::snprintf(text, std::size_t(size), "%s, %s", name, place);
}

void take_payee_into_form(int payee_index) {
    const PayeeRecord& p = payee_table[payee_index];
    PaymentRecord& slot = payment_block.slots[payment_block.current_index];
    copy_text(slot.name, p.name);
    copy_text(slot.place, p.place);
    copy_text(slot.account_number, p.account_number);
    copy_text(slot.bank_code, p.bank_code);
    copy_text(slot.bank_name, p.bank_name);
    std::snprintf(slot.purpose[0], sizeof slot.purpose[0], "%s", "Rech. Nr.");
    // The stored purpose goes into the second purpose line, the same line that payee_candidate
    // reads back when the slot is compared with the table.
    copy_text(slot.purpose[1], p.purpose);
    // The payee record holds neither kind nor text key; both come from the block's entry settings.
    slot.kind = payment_block.entry_kind;
    slot.text_key = payment_block.entry_text_key;
    page_form(0);
    // The amount is typed next; the invoice number is added to "Rech. Nr." later.
    form_editor.current_field = FIELD_AMOUNT;
    form_editor.cursor = 0;
    draw_cursor(CURSOR_MOVE);
}

int pick_payee_for_form() {
    char pattern[FIELD_CELLS + 1];
    read_field(FIELD_NAME, 1, pattern);
    const int n = match_payees(pattern);
    // No match and a cancelled list both give 0 and leave the slot as it was.
    if (n == 0) return 0;
    const int chosen = n == 1 ? payee_matches[0] : choose_from_matches(LIST_FORM_PAYEES);
    if (chosen < 0) return 0;
    take_payee_into_form(chosen);
    return 1;
}

int pick_payee_for_editor() {
    match_payees("");
    return choose_from_matches(payment_block.entry_kind == KIND_DEBIT ? LIST_EDITOR_PAYEES_DEBIT
                                                                      : LIST_EDITOR_PAYEES_CREDIT);
}
