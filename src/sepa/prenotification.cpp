/*
 * Turns the debits of a payment block into printed letters, a page for each, and decides which
 * collection dates those letters may name. earliest_due_date sets the floor that proposed_due_date
 * falls back on and due_date_refused measures against. prenotification_check runs before a date is
 * known, prenotification_mandates once there is one; both empty the problem list first, so the
 * lines of one are gone after the other. prenotification_letters comes last and hands the debits
 * that have a mandate to add_letter, which reports no problems of its own.
 */
#include "sepa/prenotification.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "calendar/target_calendar.h"
#include "master_data/mandates.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "sepa/debit_cycle.h"
#include "sepa/sepa_amounts.h"

namespace {

// "1.234,56": euro as a letter writes them.
void letter_amount(std::int64_t cents, char (&out)[48]) {
    char whole[24];
    std::snprintf(whole, sizeof whole, "%" PRId64, (cents < 0 ? -cents : cents) / 100);
    char grouped[32];
    int n = 0;
    const int digits = int(std::strlen(whole));
    for (int i = 0; i < digits; ++i) {
        // A point goes in front of a digit when the digits from there on are a multiple of three:
        // "1234567" gets one at i = 1 (6 left) and at i = 4 (3 left), giving "1.234.567". Without
        // i > 0, "123" would begin with a point.
        if (i > 0 && (digits - i) % 3 == 0) grouped[n++] = '.';
        grouped[n++] = whole[i];
    }
    grouped[n] = 0;
    // The sign comes from cents itself, not from the whole part, so -50 reads "-0,50" although its
    // whole part is 0.
    std::snprintf(out, sizeof out, "%s%s,%02" PRId64, cents < 0 ? "-" : "", grouped, (cents < 0 ? -cents : cents) % 100);
}

// The place of an address without its postcode: "12345 Musterstadt" gives "Musterstadt".
const char* town(const char* place) {
    const char* p = place;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == place) return place;
    while (*p == ' ') ++p;
    return *p ? p : place;
}

void add_letter(Printout& letters, const PaymentBlock& block, const SepaExportValues& v, const PaymentRecord& p,
                const Mandate& mandate, const platform::Date& due) {
    const OriginatorRecord& o = block.originator;
    char name[sizeof o.name], street[sizeof o.street], place[sizeof o.place];
    record_text(o.name, name);
    record_text(o.street, street);
    record_text(o.place, place);
    char payer[sizeof p.name], payer_place[sizeof p.place];
    record_text(p.name, payer);
    record_text(p.place, payer_place);
    char account[sizeof p.account_number], bank_code[sizeof p.bank_code];
    record_text(p.account_number, account);
    record_text(p.bank_code, bank_code);
    SepaParty party{};
    sepa_party_account(v.mandates, v.banks, account, bank_code, party);
    const std::size_t iban_length = std::strlen(party.iban);
    char today[11], day[11], amount[48];
    calendar::german_date(v.today, today);
    calendar::german_date(due, day);
    std::int64_t cents = 0;
    // The result is not looked at, nor is that of sepa_party_account above: prenotification_check
    // calls both with the same arguments and has already reported a debit that fails.
    payment_cents(p.amount, sizeof p.amount, v.settings.currency == CURRENCY_EURO, cents);
    letter_amount(cents, amount);

    PrintPage& page = letters.emplace_back();
    add_print_line(page, "%s", "\n\n\n\r");
    add_print_line(page, "  %s\n\r", name);
    if (street[0]) add_print_line(page, "  %s\n\r", street);
    add_print_line(page, "  %s\n\r", place);
    add_print_line(page, "%s", "\n\n\r");
    add_print_line(page, "  %s\n\r", payer);
    add_print_line(page, "  %s\n\r", payer_place);
    add_print_line(page, "%s", "\n\n\n\r");
    char dated[48];
    std::snprintf(dated, sizeof dated, "%s%s%s", place[0] ? town(place) : "", place[0] ? ", " : "", today);
    add_print_line(page, "  %62s\n\r", dated);
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  %s\n\r", "Vorabankündigung einer SEPA-Lastschrift"_cp);
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  %s\n\r", "Guten Tag,");
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  wir ziehen den folgenden Betrag als SEPA-%s\n\r",
                   v.settings.debit_kind == DEBIT_B2B ? "Firmenlastschrift" : "Basislastschrift");
    add_print_line(page, "  %s\n\r", "von Ihrem Konto ein:");
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "    Betrag:             %s EUR\n\r", amount);
    add_print_line(page, "    Fälligkeitstag:     %s\n\r"_cp, day);
    // Shows the last four characters: an IBAN of 22 is printed from offset 18. One of four or
    // fewer is printed from its start, so the pointer never moves before the text.
    add_print_line(page, "    Ihr Konto:          IBAN endet auf %s\n\r", party.iban + (iban_length > 4 ? iban_length - 4 : 0));
    add_print_line(page, "    Mandatsreferenz:    %s\n\r", mandate.reference);
    add_print_line(page, "    Gläubiger-ID:       %s\n\r"_cp, v.settings.creditor_id);
    bool first = true;
    // Empty lines are skipped and the label goes with the first line that has text; later ones get
    // 20 blanks in its place, so the texts stay aligned. With no text at all the label is left out
    // too.
    for (const auto& line : p.purpose) {
        char purpose[sizeof line];
        record_text(line, purpose);
        if (!purpose[0]) continue;
        add_print_line(page, "    %-20s%s\n\r", first ? "Verwendungszweck:" : "", purpose);
        first = false;
    }
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  %s\n\r", "Bitte sorgen Sie bis zum Fälligkeitstag für die Deckung Ihres Kontos."_cp);
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  %s\n\r", "Mit freundlichen Grüßen"_cp);
    add_print_line(page, "%s", "\n\r");
    add_print_line(page, "  %s\n\r", name);
    add_print_line(page, "%c\r", 12);
}

}  // namespace

platform::Date earliest_due_date(const SepaSettings& settings, const platform::Date& today) {
    const platform::Date told = calendar::days_after(today, settings.prenotice_days);
    const platform::Date bank = first_collection_date(settings.debit_kind, today);
    // The later of the two dates counts, and only then is it moved to a TARGET day. From Monday 3
    // March 2025 a lead of 12 days gives Saturday 15 March; if the bank's date is no later, the
    // result is Monday 17 March.
    return calendar::first_target_day_from(calendar::before(told, bank) ? bank : told);
}

platform::Date proposed_due_date(const SepaSettings& settings, const platform::Date& today,
                                 const AnnouncedDate& announced) {
    const platform::Date earliest = earliest_due_date(settings, today);
    // The announced date must be a TARGET day the bank can still meet, but prenotice_days is not
    // applied to it again, so the result can lie before earliest_due_date.
    if (announced.state == ANNOUNCED_DATE && calendar::is_target_day(announced.date) &&
        !calendar::before(announced.date, first_collection_date(settings.debit_kind, today)))
        return announced.date;
    return earliest;
}

bool due_date_refused(const platform::Date& due, const SepaSettings& settings, const platform::Date& today, char* text,
                      std::size_t size) {
    char day[11];
    calendar::german_date(due, day);
    if (!calendar::is_target_day(due)) {
        std::snprintf(text, size, "Am %s buchen die Banken nicht (kein TARGET-Tag)!", day);
        return true;
    }
    const platform::Date earliest = earliest_due_date(settings, today);
    if (!calendar::before(due, earliest)) return false;
    calendar::german_date(earliest, day);
    // A date inside the lead is blamed on the lead, even if the bank's rule forbids it too. Past
    // the lead only the bank's date is left as the reason, because a day that is no TARGET day has
    // returned above.
    if (calendar::before(due, calendar::days_after(today, settings.prenotice_days)))
        std::snprintf(text, size, "Frühestens am %s (%d Tage Vorabankündigung)!"_cp, day, int(settings.prenotice_days));
    else
        std::snprintf(text, size, "Frühestens am %s (Einzug durch die Bank)!"_cp, day);
    return true;
}

bool prenotification_check(const PaymentBlock& block, const SepaExportValues& v, SepaProblems& problems) {
    problems.count = 0;
    check_creditor_id(v.settings, problems);
    if (!block.originator.name[0]) add_problem(problems, "%s", "Auftraggeber: Name fehlt"_cp);
    for (int i = 0; i <= last_payment_slot(block); ++i) {
        const PaymentRecord& p = block.slots[i];
        // Slots of another kind are passed over. A debit goes through all three tests below, so it
        // can add up to three lines.
        if (p.kind != KIND_DEBIT) continue;
        char label[32];
        payment_label(i, p, label);
        std::int64_t cents = 0;
        // An amount of "0,00" converts without error, hence the separate test. Conversion turns no
        // positive amount into zero: 0,01 DM is 0.51 cents, rounded to 1.
        if (!payment_cents(p.amount, sizeof p.amount, v.settings.currency == CURRENCY_EURO, cents) || cents <= 0)
            add_problem(problems, "%s: Betrag ungültig"_cp, label);
        if (!payment_mandate(v.mandates, p)) add_problem(problems, "%s: kein Mandat", label);
        char account[sizeof p.account_number], bank_code[sizeof p.bank_code];
        record_text(p.account_number, account);
        record_text(p.bank_code, bank_code);
        SepaParty party{};
        if (!sepa_party_account(v.mandates, v.banks, account, bank_code, party)) add_problem(problems, "%s: keine gültige IBAN"_cp, label);
    }
    return problems.count == 0;
}

bool prenotification_mandates(const PaymentBlock& block, const SepaExportValues& v, const platform::Date& due,
                              SepaProblems& problems) {
    problems.count = 0;
    check_mandate_uses(block, last_payment_slot(block), v.mandates, due, problems);
    return problems.count == 0;
}

Printout prenotification_letters(const PaymentBlock& block, const SepaExportValues& v, const platform::Date& due) {
    Printout letters;
    for (int i = 0; i <= last_payment_slot(block); ++i) {
        const PaymentRecord& p = block.slots[i];
        if (p.kind != KIND_DEBIT) continue;
        if (const Mandate* m = payment_mandate(v.mandates, p)) add_letter(letters, block, v, p, *m, due);
    }
    return letters;
}
