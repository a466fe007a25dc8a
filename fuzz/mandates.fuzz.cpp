// "SEPA-Mandate.csv": whatever it holds, the table takes only entries the dialog or an export could
// give, and the file the program writes of them reads back as the same table without a note.
#include <cstdlib>
#include <cstring>

#include "master_data/mandates.h"

namespace {

Mandate table[MANDATE_CAPACITY], again[MANDATE_CAPACITY];
// Room for 128 bytes per mandate, plus one more share of that size.
char text[(MANDATE_CAPACITY + 1) * 128];

bool terminated(const Mandate& m) {
    return std::memchr(m.account_number, 0, sizeof m.account_number) && std::memchr(m.bank_code, 0, sizeof m.bank_code) &&
           std::memchr(m.iban, 0, sizeof m.iban) && std::memchr(m.bic, 0, sizeof m.bic) &&
           std::memchr(m.reference, 0, sizeof m.reference);
}

bool same(const Mandate& a, const Mandate& b) {
    return std::strcmp(a.account_number, b.account_number) == 0 && std::strcmp(a.bank_code, b.bank_code) == 0 &&
           std::strcmp(a.iban, b.iban) == 0 && std::strcmp(a.bic, b.bic) == 0 &&
           std::strcmp(a.reference, b.reference) == 0 && a.signed_day == b.signed_day &&
           a.signed_month == b.signed_month && a.signed_year == b.signed_year && a.sequence == b.sequence &&
           a.used_day == b.used_day && a.used_month == b.used_month && a.used_year == b.used_year;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MandateNotes notes;
    // A mandate signed after this day is noted and kept.
    const platform::Date today{10, 3, 1995};
    const int count =
        parse_mandates(reinterpret_cast<const char*>(data), int(size), table, MANDATE_CAPACITY, notes, &today);
    if (count < 0 || count > MANDATE_CAPACITY || notes.dropped > notes.count) std::abort();
    for (int i = 0; i < count; ++i) {
        const Mandate& m = table[i];
        if (!terminated(m) || (m.iban[0] && !iban_valid(m.iban)) || (m.bic[0] && !bic_well_formed(m.bic)))
            std::abort();
        if (m.reference[0] && (!mandate_reference_well_formed(m.reference) ||
                               !date_valid(m.signed_day, m.signed_month, m.signed_year) || m.sequence < 0 ||
                               m.sequence > 3))
            std::abort();
        // A last use only on a mandate, and a day the calendar has.
        if (m.used_day != 0 && (!m.reference[0] || !date_valid(m.used_day, m.used_month, m.used_year)))
            std::abort();
    }

    const int length = mandate_file_text(table, count, text, int(sizeof text));
    MandateNotes again_notes;
    if (parse_mandates(text, length, again, MANDATE_CAPACITY, again_notes) != count || again_notes.count != 0)
        std::abort();
    for (int i = 0; i < count; ++i)
        if (!same(table[i], again[i])) std::abort();
    return 0;
}
