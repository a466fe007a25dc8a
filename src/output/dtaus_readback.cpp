/*
 * Checks a DTAUS file against the payment block it was made from. compare has dtaus::read_file
 * parse the bytes and hand each payment to compare_payment, which pairs it with the next slot of
 * its kind; after that file_difference checks the header values and totals of each logical file.
 * An Expected object carries the state through the callbacks and holds the first payment
 * difference. The entry points that take a path also remove a file with a finding, while those
 * that take bytes just report it.
 */
#include "output/dtaus_readback.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "layouts/dtaus_records.h"
#include "letters/letters.h"
#include "output/dtaus_load.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "settings/sepa_settings.h"
#include "ui/message_box.h"

namespace {

// A slot's text as the writer puts it into a 27-character field, without trailing blanks.
void expected_text(const char* slot_text, std::size_t size, char (&out)[dtaus::TEXT_SIZE]) {
    char field[dtaus::TEXT_SIZE];
    // strnlen keeps the read inside the slot's field even when it has no terminator. The length is
    // measured again after the conversion, because the trimming works on the converted text.
    std::size_t n = strnlen(slot_text, size);
    if (n > dtaus::TEXT_SIZE - 1) n = dtaus::TEXT_SIZE - 1;
    std::memcpy(field, slot_text, n);
    field[n] = 0;
    letters::dtaus_text(field, out, sizeof out);
    n = std::strlen(out);
    while (n > 0 && out[n - 1] == ' ') out[--n] = 0;
}

// Only the slot's side is trimmed here, so the text read from the file must already come without
// trailing blanks.
bool same_text(const char* slot_text, std::size_t size, const char* read) {
    char expected[dtaus::TEXT_SIZE];
    expected_text(slot_text, size, expected);
    return std::strcmp(expected, read) == 0;
}

// A digit field of a slot as the writer reads it; the values are whole numbers far below 2^53.
double number_of(const char* text, std::size_t size) { return field_number(text, size); }
// The file's numbers are unsigned, so a negative expected value counts as a difference.
bool same_number(double expected, std::uint64_t read) { return expected >= 0 && double(read) == expected; }

// The originator's values, which every payment repeats, as the writer puts them.
struct Originator {
    double bank_code, account;
    char name[dtaus::TEXT_SIZE], place[dtaus::TEXT_SIZE];
};

// Converted once per comparison, so the payments can be checked against ready values.
Originator expected_originator(const OriginatorRecord& o) {
    Originator x;
    x.bank_code = field_number(o.bank_code, sizeof o.bank_code);
    x.account = field_number(o.account_number, sizeof o.account_number);
    expected_text(o.name, sizeof o.name, x.name);
    expected_text(o.place, sizeof o.place, x.place);
    return x;
}

// Passed to compare_payment as its context. finding.kind stays READBACK_SAME until something
// differs, and that value is what lets the next payment be compared.
struct Expected {
    const PaymentBlock* block;
    bool euro;
    Originator originator;
    int last;
    bool kinds[2];            // has_credits, has_debits
    int files[2];             // the kinds of the logical files in file order
    int file_count;
    int next_slot[2];         // per kind: where the search for its next slot starts
    ReadBackFinding finding;  // the first difference
    long finding_record;      // the record of a differing payment
};

// The block may mix credits and debits while the file holds them apart, so each kind has its own
// search position. With slots credit, debit, credit the credit calls return 0, 2 and then -1, the
// debit calls 1 and then -1. A slot that is not KIND_DEBIT counts as a credit. kind also serves as
// an index, so it must be 0 or 1, and the reader's kind values must agree with KIND_DEBIT.
int next_slot_of(Expected& x, int kind) {
    for (int i = x.next_slot[kind]; i <= x.last; ++i)
        if ((x.block->slots[i].kind == KIND_DEBIT) == (kind == KIND_DEBIT)) {
            x.next_slot[kind] = i + 1;
            return i;
        }
    // Moves past the end, so a further call for this kind returns -1 without searching again.
    x.next_slot[kind] = x.last + 1;
    return -1;
}

// The field of the payment that differs from the slot, or nullptr.
const char* payment_difference(const dtaus::Payment& p, const PaymentRecord& slot, const Originator& o, bool euro) {
    // The checks run in a fixed order and the first mismatch names the field shown to the user. An
    // amount that cannot be converted counts as a mismatch too.
    double amount = 0.0;
    // The writer's variant: euro with amounts in euro (the same digits, in cents), else DM.
    if (!dtaus_amount_pfennigs(slot.amount, amount) || p.euro != euro ||
        !same_number(amount, p.amount))
        return "Betrag";
    if (!same_number(number_of(slot.bank_code, sizeof slot.bank_code), p.bank_code)) return "Bankleitzahl";
    if (!same_number(number_of(slot.account_number, sizeof slot.account_number), p.account))
        return "Kontonummer";
    // The slot's key is mapped together with its kind before comparing, so the raw slot value may
    // differ from the one in the file.
    if (p.text_key != dtaus_text_key(slot.kind, slot.text_key) || p.text_key_extension != 0)
        return "Textschlüssel"_cp;
    if (!same_text(slot.name, sizeof slot.name, p.name)) return "Name";
    if (!same_text(slot.purpose[0], sizeof slot.purpose[0], p.purpose)) return "Verwendungszweck";
    // The originator's bank code stands in two fields of a payment, and both must match.
    if (!same_number(o.bank_code, p.first_bank_code) || !same_number(o.bank_code, p.originator_bank_code) ||
        !same_number(o.account, p.originator_account) || p.customer_number != 0 ||
        std::strcmp(o.name, p.originator_name) != 0)
        return "Auftraggeber";
    // The four extension parts the writer gives every payment.
    const struct {
        int type;
        const char* text;
        std::size_t size;
    } extensions[dtaus::C_EXTENSIONS - 1] = {
        {dtaus::c::EXTENSION_PAYEE_NAME, slot.place, sizeof slot.place},
        {dtaus::c::EXTENSION_PURPOSE, slot.purpose[1], sizeof slot.purpose[1]},
        {dtaus::c::EXTENSION_PURPOSE, slot.purpose[2], sizeof slot.purpose[2]},
    };
    // Tested before the loop, which relies on all the parts being there.
    if (p.extension_count != dtaus::C_EXTENSIONS) return "Erweiterungsteile";
    for (int i = 0; i < dtaus::C_EXTENSIONS - 1; ++i)
        if (p.extensions[i].type != extensions[i].type ||
            !same_text(extensions[i].text, extensions[i].size, p.extensions[i].text))
            return i == 0 ? "Ort" : "Verwendungszweck";
    // The last part carries the originator's place. It is compared directly because
    // expected_originator has already converted and trimmed it.
    const dtaus::Extension& last = p.extensions[dtaus::C_EXTENSIONS - 1];
    if (last.type != dtaus::c::EXTENSION_ORIGINATOR_NAME || std::strcmp(o.place, last.text) != 0)
        return "Auftraggeber";
    return nullptr;
}

// Called by dtaus::read_file for a payment while the file is still being parsed, so it records a
// finding instead of stopping the reader. Once a finding is set, later payments are passed over
// and the first difference stays.
void compare_payment(const dtaus::Payment& p, void* context) {
    Expected& x = *static_cast<Expected*>(context);
    if (x.finding.kind != READBACK_SAME) return;
    // logical_file counts from 1, files from 0.
    const int n = p.logical_file - 1;
    if (n >= x.file_count || p.kind != x.files[n]) return;  // the file's own check reports it
    const int slot = next_slot_of(x, p.kind);
    // The file has more payments of this kind than the block. Too few cannot be noticed here; they
    // show up in the count that file_difference compares.
    if (slot < 0) {
        x.finding.kind = READBACK_FILE;
        x.finding.logical_file = p.logical_file;
        x.finding.field = "Anzahl der Zahlungen";
        return;
    }
    const char* field = payment_difference(p, x.block->slots[slot], x.originator, x.euro);
    if (!field) return;
    x.finding.kind = READBACK_PAYMENT;
    x.finding.slot = slot;
    x.finding.field = field;
    // Kept so that compare can tell whether a refused character comes before this payment.
    x.finding_record = p.record;
}

// The block's totals of one kind, summed as the writer sums them.
dtaus::Totals block_totals(const PaymentBlock& block, int last, int kind) {
    // Account numbers and bank codes are added up as plain numbers to serve as check sums:
    // accounts 100 and 250 give 350.
    dtaus::Totals t;
    for (int i = 0; i <= last; ++i) {
        const PaymentRecord& slot = block.slots[i];
        if ((slot.kind == KIND_DEBIT) != (kind == KIND_DEBIT)) continue;
        double amount = 0.0;
        dtaus_amount_pfennigs(slot.amount, amount);
        ++t.count;
        t.amount_sum += std::uint64_t(amount);
        t.account_sum += std::uint64_t(field_number(slot.account_number, sizeof slot.account_number));
        t.bank_code_sum += std::uint64_t(field_number(slot.bank_code, sizeof slot.bank_code));
    }
    return t;
}

const char* file_difference(const dtaus::LogicalFile& f, const PaymentBlock& block, bool euro, int kind, int last,
                            const char* date6) {
    const OriginatorRecord& o = block.originator;
    // The initialiser zeroes all 11 bytes, so up to 10 copied characters stay terminated. Trailing
    // blanks are dropped before the comparison.
    char reference[11] = "";
    std::size_t n = strnlen(block.reference_number, sizeof reference - 1);
    std::memcpy(reference, block.reference_number, n);
    while (n > 0 && reference[n - 1] == ' ') reference[--n] = 0;
    const char* letters = kind == dtaus::KIND_CREDITS ? "GK" : "LK";
    if (f.kind != kind || std::strcmp(f.letters, letters) != 0 || f.euro != euro)
        return "Kennzeichen";
    if (!same_number(field_number(o.bank_code, sizeof o.bank_code), f.bank_code) ||
        !same_number(field_number(o.account_number, sizeof o.account_number), f.account) ||
        f.sender_bank_code != 0 || !same_text(o.name, sizeof o.name, f.originator_name))
        return "Auftraggeber";
    if (std::strcmp(f.date, date6) != 0) return "Dateidatum";
    // An execution date must be absent; one that is present is reported under the reference
    // number.
    if (std::strcmp(f.reference, reference) != 0 || f.execution_date[0]) return "Referenznummer";
    const dtaus::Totals t = block_totals(block, last, kind);
    // The count is compared before the sums, so a missing payment is reported as such and not as a
    // wrong amount.
    if (f.totals.count != t.count) return "Anzahl der Zahlungen";
    if (f.totals.amount_sum != t.amount_sum) return "Summe der Beträge"_cp;
    if (f.totals.account_sum != t.account_sum) return "Summe der Kontonummern";
    if (f.totals.bank_code_sum != t.bank_code_sum) return "Summe der Bankleitzahlen";
    return nullptr;
}

// The comparison of the file with slots 0 ... last of the block.
ReadBackFinding compare(const unsigned char* data, std::size_t size, const PaymentBlock& block, int last, bool euro,
                        const char* date6) {
    // Value initialisation matters: file_count and both search positions must start at 0.
    Expected x{};
    x.block = &block;
    x.euro = euro;
    x.originator = expected_originator(block.originator);
    x.last = last;
    // The kinds present decide which logical files are expected, credits before debits. A block
    // with debits alone expects one file, and files[0] is then KIND_DEBITS.
    for (int i = 0; i <= last; ++i) x.kinds[block.slots[i].kind == KIND_DEBIT ? 1 : 0] = true;
    if (x.kinds[0]) x.files[x.file_count++] = dtaus::KIND_CREDITS;
    if (x.kinds[1]) x.files[x.file_count++] = dtaus::KIND_DEBITS;

    dtaus::ReadResult result;
    const bool sound = dtaus::read_file(data, size, result, compare_payment, &x);
    // What comes first in the file is told: a character a bank refuses, a payment read before
    // the break.
    if (result.characters_outside_set > 0 &&
        (x.finding.kind == READBACK_SAME || result.first_outside_set.record <= x.finding_record)) {
        x.finding.kind = READBACK_CHARACTER_SET;
        x.finding.error = result.first_outside_set;
        return x.finding;
    }
    // A payment difference found before the reader broke off takes precedence over the break.
    if (x.finding.kind != READBACK_SAME) return x.finding;
    if (!sound) {
        x.finding.kind = READBACK_BROKEN;
        x.finding.error = result.error;
        return x.finding;
    }
    // Set in advance for the two checks below, which then fill in just the file number and the
    // field; it is set back when neither finds anything.
    x.finding.kind = READBACK_FILE;
    if (result.file_count != x.file_count) {
        // Names the first missing or first surplus logical file: 1 found with 2 expected gives 2,
        // and so does 2 found with 1 expected.
        x.finding.logical_file = result.file_count < x.file_count ? result.file_count + 1 : x.file_count + 1;
        x.finding.field = "Anzahl der logischen Dateien";
        return x.finding;
    }
    for (int n = 0; n < x.file_count; ++n) {
        if (const char* field = file_difference(result.files[n], block, euro, x.files[n], last, date6)) {
            x.finding.logical_file = n + 1;
            x.finding.field = field;
            return x.finding;
        }
    }
    x.finding.kind = READBACK_SAME;
    return x.finding;
}

// The file at path read back and compared with slots 0 ... last of the block; a file that
// differs is removed: it must not reach the bank.
ReadBackFinding read_back(const char* path, const PaymentBlock& block, int last, bool euro, const char* date6) {
    LoadedFile file;
    ReadBackFinding finding;
    // Any load failure counts as unreadable, a file above the size limit included.
    if (load_dtaus_file(path, file) != LOAD_OK) finding.kind = READBACK_UNREADABLE;
    else finding = compare(file.data.get(), file.size, block, last, euro, date6);
    if (finding.kind != READBACK_SAME) dos::remove(path);
    return finding;
}

}  // namespace

// Works on bytes in memory and removes nothing; block, currency and date come from the caller.
ReadBackFinding compare_dtaus_file(const unsigned char* data, std::size_t size, const PaymentBlock& block,
                                   const dtaus::RunValues& run) {
    return compare(data, size, block, last_payment_slot(block), run.euro, run.date6);
}

// Uses the global payment_block and the currency setting at the time of the call, so neither may
// change between writing and comparing.
ReadBackFinding compare_with_block(const unsigned char* data, std::size_t size, int last, const char* date6) {
    return compare(data, size, payment_block, last, amounts_in_euro(), date6);
}

ReadBackFinding read_back_dtaus(const char* path, const PaymentBlock& block, const dtaus::RunValues& run) {
    return read_back(path, block, last_payment_slot(block), run.euro, run.date6);
}

// Slots count from 0 but are shown from 1: slot 4 with a differing name gives "Zahlung 5, Name".
// An unreadable file gets no cause. Call it only with a real finding, since READBACK_SAME would
// also be worded as faulty.
void read_back_message(const ReadBackFinding& finding, char* out, std::size_t size) {
    char cause[64] = "";
    if (finding.kind == READBACK_BROKEN)
        std::snprintf(cause, sizeof cause, " (Satz %ld, Byte %zu)", finding.error.record, finding.error.offset);
    else if (finding.kind == READBACK_CHARACTER_SET)
        std::snprintf(cause, sizeof cause, " (Zeichensatz, Byte %zu)", finding.error.offset);
    else if (finding.kind == READBACK_PAYMENT)
        std::snprintf(cause, sizeof cause, " (Zahlung %d, %s)", finding.slot + 1, finding.field);
    else if (finding.kind == READBACK_FILE)
        std::snprintf(cause, sizeof cause, " (%s)", finding.field);
    std::snprintf(out, size, "Diskettendatei %s%s und %s",
                  finding.kind == READBACK_UNREADABLE ? "nicht lesbar" : "fehlerhaft", cause, "gelöscht!"_cp);
}

void show_read_back_finding(const ReadBackFinding& finding) {
    char text[64 + 48];  // the longest wording and any cause
    read_back_message(finding, text, sizeof text);
    MessageBox(centred_column(text), 12, 4, BUTTONS_OK, "Fehler", text);
}

// Silent on success. On false the user has already seen the message, so the caller need not report
// it again.
bool read_back_dtaus_file(const char* dos_name, int last, const char* date6) {
    const ReadBackFinding finding = read_back(dos_name, payment_block, last, amounts_in_euro(), date6);
    if (finding.kind == READBACK_SAME) return true;
    show_read_back_finding(finding);
    return false;
}
