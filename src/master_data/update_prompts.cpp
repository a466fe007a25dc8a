/*
 * Builds a payee record from a payment slot, looks for it in payee_table and overwrites or inserts
 * an entry. reconcile_payee leads the way: a checksum kept in the slot ends it early when nothing
 * changed, then the name is looked up, then account number with bank code, and the payee is
 * offered as new when both fail. The table must stay sorted by compare_names from 0 to payee_last,
 * because the name lookup halves it. Changes are made in memory and flagged in payees_modified.
 */
#include "master_data/update_prompts.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "master_data/master_files.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

namespace {

bool debit() { return payment_block.entry_kind == KIND_DEBIT; }

int ask_new() {
    if (debit())
        return MessageBox(10, 12, 3, BUTTONS_YES_NO, "Neuer Zahlungspflichtiger!"_cp,
                          "Neuen Zahlungspflichtigen in die Stammdaten einfügen?"_cp);
    return MessageBox(15, 12, 3, BUTTONS_YES_NO, "Neuer Empfänger!"_cp,
                      "Neuen Empfänger in die Stammdaten einfügen?"_cp);
}

int ask_changed() {
    const char* title = debit() ? "Der Zahlungspflichtige wurde verändert!"_cp
                                : "Empfänger wurde verändert!"_cp;
    return MessageBox(17, 12, 3, BUTTONS_YES_NO, title,
                      "Änderungen in die Stammdaten übernehmen?"_cp);
}

void show_full() {
    if (debit())
        MessageBox(9, 12, 4, BUTTONS_OK, "Die Stammdaten sind maximal belegt!"_cp,
                   "Der neue Zahlungspflichtige kann nicht aufgenommen werden!"_cp);
    else
        MessageBox(13, 12, 4, BUTTONS_OK, "Die Stammdaten sind maximal belegt!"_cp,
                   "Der neue Empfänger kann nicht aufgenommen werden!"_cp);
}

template <std::size_t N>
void copy_text(char (&to)[N], const char* from, std::size_t from_size) {
    // The precision limits how much of the source is read, so a slot field without a zero is not
    // overrun. A 28-byte target takes at most 27 characters.
    std::snprintf(to, N, "%.*s", int(from_size < N ? from_size : N - 1), from);
}

bool same(const char* a, const char* b) { return compare_names(a, b) == 0; }

// Each field goes through compare_names, so a difference that function ignores does not count as a
// change here.
bool all_fields_equal(const PayeeRecord& a, const PayeeRecord& b) {
    return same(a.name, b.name) && same(a.place, b.place) && same(a.bank_name, b.bank_name) &&
           same(a.bank_code, b.bank_code) && same(a.account_number, b.account_number) &&
           same(a.purpose, b.purpose);
}

// Binary search by name; -1 when no entry has the name.
int find_by_name(const char* name) {
    // With an empty table high starts at -1 and the search ends at once. Among entries of the same
    // name it returns whichever the halving meets first, not necessarily the lowest.
    int low = 0, high = payee_last;
    while (low <= high) {
        int mid = (low + high) / 2;
        int c = compare_names(payee_table[mid].name, name);
        if (c == 0) return mid;
        if (c < 0) low = mid + 1;
        else high = mid - 1;
    }
    return -1;
}

// Among the entries named like the candidate, the one that matches it best: account number
// and place count 5 each, the bank code 1; the lowest index wins a tie.
int best_named_entry(const PayeeRecord& candidate) {
    // Starting at -1 lets an entry that shares nothing but the name, with score 0, still be
    // chosen. An entry with the same account number and bank code scores 6 and beats one with just
    // the same place at 5.
    int best = -1, best_score = -1;
    for (int i = 0; i <= payee_last; ++i) {
        const PayeeRecord& entry = payee_table[i];
        if (!same(entry.name, candidate.name)) continue;
        int score = (same(entry.account_number, candidate.account_number) ? 5 : 0) +
                    (same(entry.place, candidate.place) ? 5 : 0) +
                    (same(entry.bank_code, candidate.bank_code) ? 1 : 0);
        if (score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

// Account number and bank code must both agree; the first such entry is returned.
int find_by_account(const PayeeRecord& candidate) {
    for (int i = 0; i <= payee_last; ++i)
        if (same(payee_table[i].account_number, candidate.account_number) &&
            same(payee_table[i].bank_code, candidate.bank_code))
            return i;
    return -1;
}

// The entry keeps its index, which is right just as long as the name sorts the same; after a
// changed name move_to_sorted_place has to follow.
void replace_entry(int index, const PayeeRecord& candidate) {
    payee_table[index] = candidate;
    payees_modified = 1;
}

// A payee whose name changed moves to its sorted place at once: the name lookup above is a
// binary search and would miss entries out of order.
void move_to_sorted_place(int index) {
    // Copied out first, because closing the gap overwrites this entry. With the table E D F and
    // index 0, the gap closes to D F F, the search stops at 1, the F moves up and the result is D
    // E F.
    PayeeRecord entry = payee_table[index];
    for (int j = index; j < payee_last; ++j) payee_table[j] = payee_table[j + 1];
    // After the gap is closed just payee_last entries count, so the search stops before the
    // leftover copy at the end.
    int i = 0;
    while (i < payee_last && compare_names(payee_table[i].name, entry.name) < 0) ++i;
    for (int j = payee_last; j > i; --j) payee_table[j] = payee_table[j - 1];
    payee_table[i] = entry;
}

}  // namespace

PayeeRecord payee_candidate(const PaymentRecord& slot) {
    // Zeroed first, so the bytes behind each short text are zero in the record that goes into the
    // table.
    PayeeRecord c{};
    copy_text(c.name, slot.name, sizeof slot.name);
    copy_text(c.place, slot.place, sizeof slot.place);
    copy_text(c.bank_name, slot.bank_name, sizeof slot.bank_name);
    copy_text(c.bank_code, slot.bank_code, sizeof slot.bank_code);
    copy_text(c.account_number, slot.account_number, sizeof slot.account_number);
    copy_text(c.purpose, slot.purpose[1], sizeof slot.purpose[1]);
    return c;
}

std::int16_t payee_checksum_of(const PayeeRecord& c) {
    // Characters are added as signed values and the sum wraps at 16 bits: byte 0x81 counts as
    // -127, which adds 0xFF81.
    std::uint16_t sum = 0;
    for (const char* field : {c.name, c.place, c.bank_name, c.bank_code, c.account_number,
                              c.purpose})
        for (const char* p = field; *p; ++p)
            sum = std::uint16_t(sum + std::uint16_t(std::int16_t(static_cast<signed char>(*p))));
    return std::int16_t(sum);
}

void reconcile_payee(int slot_index) {
    PaymentRecord& slot = payment_block.slots[slot_index];
    PayeeRecord candidate = payee_candidate(slot);
    std::int16_t checksum = payee_checksum_of(candidate);
    // Fields that are all empty sum to 0, so such a slot returns here if its stored checksum is 0.
    if (checksum == slot.payee_checksum) return;
    // Stored before the question, so that a no is not asked again for the same data.
    slot.payee_checksum = checksum;

    int found = find_by_name(candidate.name);
    if (found >= 0) {
        if (all_fields_equal(payee_table[found], candidate)) return;
        // Several entries may share the name and the lookup may have hit any of them, so the one
        // to overwrite is picked by score.
        int chosen = best_named_entry(candidate);
        // The names compare equal, so the entry stays in sorted order without being moved.
        if (ask_changed() == 1) replace_entry(chosen, candidate);
        return;
    }
    // An unknown name with a known account is treated as a renamed payee, so it updates the old
    // entry instead of adding a second one.
    int same_account = find_by_account(candidate);
    if (same_account >= 0) {
        if (ask_changed() == 1) {
            replace_entry(same_account, candidate);
            move_to_sorted_place(same_account);
        }
        return;
    }
    if (ask_new() == 1) insert_payee(candidate);
}

int insert_payee(const PayeeRecord& candidate) {
    // payee_last is an index, so with a capacity of 100 the table would be full at 99.
    if (payee_last + 1 >= PAYEE_CAPACITY) {
        show_full();
        return -1;
    }
    // The search stops at the first name that is not smaller, so the new payee goes in front of
    // entries with the same name.
    int i = 0;
    while (i <= payee_last && compare_names(payee_table[i].name, candidate.name) < 0) ++i;
    // Runs from the end downwards, so each entry is copied up before its own place is overwritten.
    for (int j = payee_last; j >= i; --j) payee_table[j + 1] = payee_table[j];
    payee_table[i] = candidate;
    ++payee_last;
    payees_modified = 1;
    return i;
}
