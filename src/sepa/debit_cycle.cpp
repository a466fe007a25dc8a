/*
 * Decides whether debits can be collected on their date and records them once they have gone out.
 * check_debit_cycle settles the date, the announced one before the calculated one, and passes it
 * to check_mandate_uses, which tests each debit's mandate and reports into the problem list. After
 * the export, record_debit_use writes that date into the mandate table, where mandate_use finds it
 * at the next run. A mandate's age is counted from its last use or, if it has none, from its
 * signature.
 */
#include "sepa/debit_cycle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calendar/target_calendar.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"

namespace {

// Divided by 12 and added to the year below, so only whole years take effect: 36 gives 3.
constexpr int LAPSE_MONTHS = 36;

// A problem line naming the mandate's reference where the line has room for it.
void add_mandate_line(SepaProblems& problems, const char* label, const char* what, const char* reference,
                      const char* rest) {
    // Twice the size of a problem line, so that a text too long for one can be formed and measured
    // first. If it does not fit, the reference is left out and the reason at the end survives.
    char line[2 * SEPA_PROBLEM_SIZE];
    std::snprintf(line, sizeof line, "%s: %s %s %s", label, what, reference, rest);
    if (std::strlen(line) >= std::size_t(SEPA_PROBLEM_SIZE))
        std::snprintf(line, sizeof line, "%s: %s %s", label, what, rest);
    // The text goes in as an argument, not as the format, because a percent sign in a reference
    // would otherwise be read as a conversion.
    add_problem(problems, "%s", line);
}


}  // namespace

platform::Date first_collection_date(std::int16_t debit_kind, const platform::Date& today) {
    return calendar::requested_date(debit_kind == DEBIT_B2B ? calendar::B2B_DEBIT : calendar::CORE_DEBIT, today, 0)
        .date;
}

platform::Date mandate_valid_until(const Mandate& m) {
    const bool used = mandate_used(m);
    platform::Date d{used ? m.used_day : m.signed_day, used ? m.used_month : m.signed_month,
                     (used ? m.used_year : m.signed_year) + LAPSE_MONTHS / 12};
    while (!calendar::is_real_date(d) && d.day > 28) --d.day;  // 29 February of a year that has none
    return d;
}

int mandate_use(const Mandate& m, const platform::Date& collection) {
    // The used one-off and final mandates are tested before the age, so one that is both used and
    // older than 36 months is reported as used.
    if (mandate_used(m) && m.sequence == SEQUENCE_ONE_OFF) return MANDATE_ONE_OFF_USED;
    if (mandate_used(m) && m.sequence == SEQUENCE_FINAL) return MANDATE_FINAL_USED;
    // The last valid day itself still counts: a mandate last used on 15.03.2024 takes a debit on
    // 15.03.2027 and has lapsed for 16.03.2027.
    return calendar::before(mandate_valid_until(m), collection) ? MANDATE_LAPSED : MANDATE_USABLE;
}

const Mandate* payment_mandate(const Mandates& mandates, const PaymentRecord& p) {
    char account[sizeof p.account_number], bank_code[sizeof p.bank_code];
    record_text(p.account_number, account);
    record_text(p.bank_code, bank_code);
    const Mandate* m = find_mandate(mandates, account, bank_code);
    return m && m->reference[0] ? m : nullptr;
}

void check_mandate_uses(const PaymentBlock& block, int last, const Mandates& mandates,
                        const platform::Date& collection, SepaProblems& problems) {
    // Each slot adds at most one entry, so SLOT_COUNT places are enough.
    const Mandate* once[SLOT_COUNT];  // the OOFF and FNAL mandates a debit of this file takes
    int once_slots[SLOT_COUNT];
    int onces = 0;
    for (int i = 0; i <= last && i < SLOT_COUNT; ++i) {
        const PaymentRecord& p = block.slots[i];
        if (p.kind != KIND_DEBIT) continue;
        const Mandate* m = payment_mandate(mandates, p);
        // A debit without a mandate gets no line from this check.
        if (!m) continue;
        char label[32];
        payment_label(i, p, label);
        // The continue in these cases goes on to the next slot, so a debit gets one line at most
        // and a refused mandate is never entered in once.
        switch (mandate_use(*m, collection)) {
            case MANDATE_ONE_OFF_USED:
                add_mandate_line(problems, label, "Einmal-Mandat", m->reference, "bereits genutzt");
                continue;
            case MANDATE_FINAL_USED:
                add_mandate_line(problems, label, "FNAL-Mandat", m->reference, "bereits genutzt");
                continue;
            case MANDATE_LAPSED:
                add_mandate_line(problems, label, "Mandat", m->reference, "verfallen, seit 36 Monaten nicht genutzt");
                continue;
            default: break;
        }
        if (m->sequence != SEQUENCE_ONE_OFF && m->sequence != SEQUENCE_FINAL) continue;
        // Compares addresses: two debits share a mandate when the lookup led both to the same
        // table entry.
        const Mandate* const* earlier = std::find(once, once + onces, m);
        if (earlier == once + onces) {
            once[onces] = m;
            once_slots[onces++] = i;
            continue;
        }
        char first[32];
        // Slots count from 0 and the user's numbers from 1, so an earlier debit in slot 2 is named
        // as "Nr. 3".
        std::snprintf(first, sizeof first, "schon bei Nr. %d", once_slots[earlier - once] + 1);
        add_mandate_line(problems, label, m->sequence == SEQUENCE_ONE_OFF ? "Einmal-Mandat" : "FNAL-Mandat",
                         m->reference, first);
    }
}

void check_debit_cycle(const PaymentBlock& block, const SepaExportValues& v, SepaMessage& debits,
                       SepaProblems& problems) {
    // Cleared before the first return, so that it is 1 only when an announced date was taken over.
    debits.announced = 0;
    const int last = last_payment_slot(block);
    if (debit_count(block, last) == 0) return;
    platform::Date collection{};
    const AnnouncedDate& announced = v.announced;
    if (announced.state == ANNOUNCED_DAMAGED) {
        add_problem(problems, "Vorabankündigung %s unlesbar: bitte neu ankündigen"_cp,
                    announced_date_file(block.block_file_name).c_str());
        // Without a readable date there is no day to test the mandates against, so they are not
        // checked.
        return;
    }
    if (announced.state == ANNOUNCED_DATE) {
        // What the payers were told is the date or nothing: one that can no longer be asked for
        // is not moved, it is announced anew.
        char day[11];
        calendar::german_date(announced.date, day);
        if (!calendar::is_target_day(announced.date))
            add_problem(problems, "Angekündigt für %s, kein TARGET-Tag: bitte neu ankündigen"_cp, day);
        else if (calendar::before(announced.date, first_collection_date(v.settings.debit_kind, v.today)))
            add_problem(problems, "Angekündigt für %s, nicht mehr erreichbar: bitte neu ankündigen"_cp, day);
        // Taken over even when it was just refused, so that the mandate problems for that day
        // appear in the same list.
        collection = announced.date;
        calendar::iso_date(collection, debits.due_date);
        debits.due_moved = false;  // the day as announced, not the rule's
        debits.announced = 1;
    } else if (!calendar::parse_iso_date(debits.due_date, 10, collection)) {
        return;
    }
    check_mandate_uses(block, last, v.mandates, collection, problems);
}

int record_debit_use(const SepaMessage& debits, const PaymentBlock& block, Mandate* table, int count) {
    platform::Date collection{};
    if (debits.kind != KIND_DEBIT || !calendar::parse_iso_date(debits.due_date, 10, collection)) return 0;
    const Mandates mandates{table, count};
    int changed = 0;
    for (int i = 0; i < debits.count; ++i) {
        const int slot = debits.payments[i].slot;
        if (slot < 0 || slot >= SLOT_COUNT) continue;
        const Mandate* found = payment_mandate(mandates, block.slots[slot]);
        if (!found) continue;
        // The lookup returns a read-only pointer; its distance from the start of the table gives
        // the same entry for writing.
        Mandate& m = table[found - table];
        const platform::Date last_use{m.used_day, m.used_month, m.used_year};
        // An earlier file asked for a later day: the later one stays the last use.
        if (!mandate_used(m) || calendar::before(last_use, collection)) {
            m.used_day = std::int16_t(collection.day);
            m.used_month = std::int16_t(collection.month);
            m.used_year = std::int16_t(collection.year);
        }
        if (m.sequence == SEQUENCE_FIRST) m.sequence = SEQUENCE_RECURRING;
        // Counts debits, not mandates: two on one mandate count twice, and one whose later last
        // use was kept counts too.
        ++changed;
    }
    return changed;
}
