/*
 * Turns the bytes of a CSV file into an offer of payments, works out what SEPA data each row would
 * change for its payee, and words the outcome. examine_csv_file has to come first, because the
 * other steps read the rows and the table it leaves in CsvOffer. take_csv_rows then puts the rows
 * straight into a block through take_into_block and fills a CsvTally, from which csv_report builds
 * its summary and reasons. The check for room and the storing work on the program's own mandate
 * table, so one row's SEPA data can use up the place a later row needs.
 */
#include "tools/csv_offer.h"

#include <cstdio>
#include <cstring>

#include "bank_codes/iban.h"
#include "block/payment_block.h"
#include "platform/cp437.h"
#include "tools/payment_import.h"

namespace {

// The values go straight to snprintf: strings have to be passed as c_str(), and a result over 255
// characters is cut.
template <typename... Values>
std::string said(const char* format, Values... values) {
    char out[256];
    std::snprintf(out, sizeof out, format, values...);
    return out;
}

// A cell holding only blanks or tabs counts as empty, so it does not overwrite stored data.
bool has_value(const CsvOffer& offer, int row, int column) {
    return offer.table.value(row, column).find_first_not_of(" \t") != std::string_view::npos;
}

// The array is cleared first and at most N - 1 characters are copied, so the result is terminated
// and holds no remains behind the text.
template <std::size_t N>
void copy_text(char (&out)[N], const char* text) {
    std::memset(out, 0, N);
    std::memcpy(out, text, strnlen(text, N - 1));
}

// Account number and bank code are not compared: the only caller passes an entry copied from the
// stored one, in which those two were left alone.
bool same_entry(const Mandate& a, const Mandate& b) {
    return std::strcmp(a.iban, b.iban) == 0 && std::strcmp(a.bic, b.bic) == 0 &&
           std::strcmp(a.reference, b.reference) == 0 && a.signed_day == b.signed_day &&
           a.signed_month == b.signed_month && a.signed_year == b.signed_year && a.sequence == b.sequence &&
           a.used_day == b.used_day && a.used_month == b.used_month && a.used_year == b.used_year;
}

// The rows of a run of rows in a row that were left out for the same reason.
struct Run {
    std::size_t first, last;  // in not_taken
};

// Neighbours are judged by row index, not by line number in the file. The list has to be in row
// order: rows 1, 2 and 4 give the runs 1 to 2 and 4. With same_reason a change of reason also
// starts a new run.
std::vector<Run> runs_of(const std::vector<CsvTally::NotTaken>& rows, bool same_reason) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!runs.empty()) {
            const CsvTally::NotTaken& before = rows[runs.back().last];
            if (rows[i].row == before.row + 1 && (!same_reason || rows[i].reason == before.reason)) {
                runs.back().last = i;
                continue;
            }
        }
        runs.push_back(Run{i, i});
    }
    return runs;
}

const char* lines_word(long n) { return n == 1 ? "Zeile" : "Zeilen"; }

// Why the form's check left a payment out, in one line.
std::string reasons_text(const LeftOut& left_out) {
    std::string text;
    for (const std::string& reason : left_out_reasons(left_out)) text += (text.empty() ? "" : " ") + reason;
    // Keeps a refusal without a worded reason from leaving an empty text in the report.
    return text.empty() ? std::string("vom Formular abgelehnt") : text;
}

}  // namespace

void examine_csv_file(std::string_view bytes, const CsvImportOptions& options, CsvOffer& offer) {
    // Starts from an empty offer, so an early return below leaves the counts at zero and the offer
    // can be used again for another file.
    offer = CsvOffer{};
    offer.size = bytes.size();
    offer.sound = csv::read_table(bytes, offer.table, offer.error);
    if (!offer.sound) return;
    offer.missing = missing_columns(offer.table);
    if (!offer.missing.empty()) return;
    offer.rows = payments_from_table(offer.table, options);
    for (int i = 0; i < int(offer.rows.size()); ++i) {
        const CsvCandidate& c = offer.rows[std::size_t(i)];
        // Refused rows stay in rows with their reason but enter neither the counts nor the sums.
        if (!c.refusal.empty()) continue;
        ++offer.payments;
        const int kind = c.payment.kind == KIND_DEBIT ? 1 : 0;
        ++offer.kinds[kind];
        offer.sums[kind] += amount_text_pfennigs(c.payment.amount);
        if (c.notes != 0 || c.replaced != 0) {
            // Keeps the index of the first adjusted row only; later ones just raise the count.
            if (offer.adjusted++ == 0) offer.first_adjusted = i;
        }
    }
}

std::vector<std::string> csv_refusal_lines(const CsvOffer& offer) {
    // An empty result means that the file can be used. The two cases exclude each other, since
    // missing columns are looked for only in a table that was read.
    if (!offer.sound)
        return {"Die Datei entspricht nicht dem CSV-Format:", csv::error_text(offer.error), "Sie wird nicht übernommen."_cp};
    if (!offer.missing.empty())
        return {offer.missing, "Keine Zeile kann eine Zahlung werden: die Datei wird nicht übernommen."_cp};
    return {};
}

Mandate sepa_entry_of_row(const CsvOffer& offer, int row, const Mandates& table, const BankData& banks, bool& changed) {
    const CsvCandidate& c = offer.rows[std::size_t(row)];
    const PaymentRecord& p = c.payment;
    // A stored entry is the starting point, and the row's filled cells are laid over it; a payee
    // not yet known starts with an empty entry carrying just the account.
    const Mandate* stored = find_mandate(table, p.account_number, p.bank_code);
    Mandate entry{};
    if (stored) {
        entry = *stored;
    } else {
        entry.sequence = SEQUENCE_NONE;
        copy_text(entry.account_number, p.account_number);
        copy_text(entry.bank_code, p.bank_code);
    }
    if (has_value(offer, row, csv::COLUMN_IBAN)) std::memcpy(entry.iban, c.sepa.iban, sizeof entry.iban);
    if (has_value(offer, row, csv::COLUMN_BIC)) {
        // A BIC that the bank list gives for the account's own IBAN is no one's own: kept, every
        // payee the sheet names with it would gain an entry.
        SepaAccount computed{};
        sepa_account(banks, p.account_number, p.bank_code, computed);
        // Evaluated after the IBAN cell has been taken over, so it is the resulting IBAN that is
        // compared. Only with the account's computed IBAN, or none, can the computed BIC be left
        // out.
        const bool own_iban = !entry.iban[0] || std::strcmp(entry.iban, computed.iban) == 0;
        if (own_iban && computed.bic[0] && std::strcmp(c.sepa.bic, computed.bic) == 0) entry.bic[0] = 0;
        else std::memcpy(entry.bic, c.sepa.bic, sizeof entry.bic);
    }
    // Signing date and sequence belong to the reference and are taken only together with it; a row
    // without a reference leaves the stored mandate as it is.
    if (c.sepa.reference[0]) {
        // Another mandate has not been used yet.
        if (std::strcmp(entry.reference, c.sepa.reference) != 0) entry.used_day = entry.used_month = entry.used_year = 0;
        std::memcpy(entry.reference, c.sepa.reference, sizeof entry.reference);
        entry.signed_day = c.sepa.signed_day;
        entry.signed_month = c.sepa.signed_month;
        entry.signed_year = c.sepa.signed_year;
        entry.sequence = c.sepa.sequence;
    }
    // A new entry counts as a change only if it holds something, so a payee for whom the sheet
    // brings nothing of its own takes no place in the table.
    changed = stored ? !same_entry(entry, *stored) : !mandate_empty(entry);
    return entry;
}

// An empty entry needs no place and a known account already has one; only a new account depends on
// a free place.
bool sepa_entry_fits(const Mandate& entry) {
    return mandate_empty(entry) || find_mandate(entry.account_number, entry.bank_code) >= 0 ||
           mandate_count < MANDATE_CAPACITY;
}

// A trial run over the payments: each row is compared with the table as it stands, and nothing is
// stored.
long sepa_changes(const CsvOffer& offer, const Mandates& table, const BankData& banks) {
    long changes = 0;
    for (int row = 0; row < int(offer.rows.size()); ++row) {
        if (!offer.rows[std::size_t(row)].refusal.empty()) continue;
        bool changed = false;
        sepa_entry_of_row(offer, row, table, banks, changed);
        changes += changed;
    }
    return changes;
}

// Wrapped as a LeftOut, so that a refusal by the form is worded like one from take_csv_rows.
std::string form_refusal_text(const PaymentCheck& check) {
    return reasons_text(LeftOut{0, 0, check.refusal, check.questions, check.duplicate_of});
}

void take_csv_rows(const CsvOffer& offer, BlockImport& im, CsvTally& tally, std::vector<std::string>& notes) {
    const PaymentBlock& b = *im.block;
    tally.rows = long(offer.rows.size());
    for (int row = 0; row < int(offer.rows.size()); ++row) {
        const CsvCandidate& c = offer.rows[std::size_t(row)];
        const auto leave_out = [&](const std::string& reason) {
            tally.not_taken.push_back(CsvTally::NotTaken{row, c.line, reason});
        };
        if (!c.refusal.empty()) {
            leave_out(c.refusal);
            continue;
        }
        if (im.tally.full) {
            leave_out(CSV_NO_ROOM);
            continue;
        }
        bool changed = false;
        const Mandate entry = sepa_entry_of_row(offer, row, program_mandates(), im.banks, changed);
        // No row in part: a payment whose payee's SEPA data cannot be kept is not taken either.
        if (changed && !sepa_entry_fits(entry)) {
            leave_out(CSV_NO_SEPA_ROOM);
            continue;
        }
        // take_into_block returns nothing that is used here. What it did is read from these two
        // counts: an unchanged taken means the row was left out, with the reason at the end of
        // left_out, and a longer kept_codes means there is a note to add.
        const std::size_t kept = im.kept_codes.size();
        const long taken = im.tally.taken;
        take_into_block(OfferedPayment{c.payment, row + 1, c.line, {}}, &im);
        if (im.tally.taken == taken) {
            std::string reason = reasons_text(im.left_out.back());
            if (c.account_from_iban && (im.left_out.back().questions & QUESTION_CHECK_DIGITS))
                reason += " (Konto und BLZ aus der IBAN: bildet die Bank ihre IBANs nach eigener Regel, ist das Konto "
                          "darin nicht die Kontonummer)";
            leave_out(reason);
            continue;
        }
        // last_index is read after the payment went in and so is its slot.
        if (tally.taken++ == 0) tally.first_slot = b.last_index;
        tally.last_slot = b.last_index;
        // Stored only once the payment is in the block, so a row left out changes no payee's data.
        // This function does not save the table.
        if (changed && store_mandate(entry)) ++tally.sepa_stored;
        if (const std::string text = candidate_notes(c); !text.empty())
            notes.push_back(said("Zeile %ld: %s", c.line, text.c_str()));
        if (im.kept_codes.size() > kept)
            notes.push_back(said("Zeile %ld: %s", c.line, kept_code_text(im.kept_codes.back()).c_str()));
    }
}

CsvReport csv_report(const CsvTally& t) {
    CsvReport report;
    std::string head = said("%ld von %ld %s übernommen"_cp, t.taken, t.rows, lines_word(t.rows));
    if (t.not_taken.empty()) {
        head += ".";
    } else {
        // The rows not taken, runs of rows in a row as one ("281-300"), the first eight of them.
        const std::vector<Run> runs = runs_of(t.not_taken, false);
        head += std::string("; ") + lines_word(long(t.not_taken.size())) + " ";
        for (std::size_t r = 0; r < runs.size() && r < 8; ++r) {
            const long first = t.not_taken[runs[r].first].line, last = t.not_taken[runs[r].last].line;
            head += (r ? ", " : "") + (first == last ? said("%ld", first) : said("%ld-%ld", first, last));
        }
        if (runs.size() > 8) head += ", ...";
        head += " nicht:";
    }
    report.summary.push_back(head);
    // Slots count from 0, the numbers shown from 1.
    if (t.taken == 1) report.summary.push_back(said("Sie steht im Block als Nr. %d.", t.first_slot + 1));
    else if (t.taken > 1)
        report.summary.push_back(said("Sie stehen im Block als Nr. %d bis %d.", t.first_slot + 1, t.last_slot + 1));
    if (t.sepa_stored > 0)
        report.summary.push_back(said("SEPA-Daten (IBAN, BIC, Mandat) für %ld %s gespeichert."_cp, t.sepa_stored,
                                      t.sepa_stored == 1 ? "Konto" : "Konten"));
    for (const Run& run : runs_of(t.not_taken, true)) {
        const CsvTally::NotTaken &first = t.not_taken[run.first], &last = t.not_taken[run.last];
        report.reasons.push_back(run.first == run.last
                                     ? said("Zeile %ld: %s", first.line, first.reason.c_str())
                                     : said("Zeilen %ld bis %ld: %s", first.line, last.line, first.reason.c_str()));
    }
    return report;
}
