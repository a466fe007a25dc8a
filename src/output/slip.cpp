/*
 * Lays out the accompanying slips of a DTAUS file and prints them. A first step turns the E record
 * texts, date and originator into one page per slip, credits before debits, without touching the
 * printer; a second step sends such pages as one printout. They are separate so that slips of a
 * fresh transfer and slips rebuilt from a file on the drive are printed the same way.
 */
#include "output/slip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/payment_block.h"
#include "platform/cp437.h"
#include "printer_output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"

namespace {

constexpr int SLIP_WIDTH = 60;

// A record field as a terminated text of at most its own size - 1 characters.
template <std::size_t N>
struct FieldText {
    // As large as the field, so the copy and its terminator always fit. The object owns its text:
    // a temporary made within a call lasts until that call returns, which is long enough for
    // formatting.
    char text[N];
    explicit FieldText(const char (&field)[N]) {
        std::size_t n = strnlen(field, N - 1);
        std::memcpy(text, field, n);
        text[n] = 0;
    }
};

void add_slip(Printout& slips, std::int16_t kind, const ControlTotalTexts& totals, const char (&date6)[7],
              const OriginatorRecord& originator, bool euro, int copy) {
    // The date of the file, even when a paper prompt kept the slip waiting past midnight.
    const char day[3] = {date6[0], date6[1], 0};
    const char month[3] = {date6[2], date6[3], 0};
    const char year[3] = {date6[4], date6[5], 0};

    char heading[40];  // "Auftrag an " and a bank name of at most 27 characters
    std::snprintf(heading, sizeof heading, "Auftrag an %s", FieldText(originator.bank_name).text);
    char amount[NUMBER_TEXT_SIZE];
    // atof skips no digits over the leading zeros: "0000000123456" is read as 123456 and printed
    // as 1234.56, right-aligned.
    std::snprintf(amount, sizeof amount, "%11.2lf", std::atof(totals.amount_sum) * 0.01);

    PrintPage& p = slips.emplace_back();
    add_print_line(p, "%s", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\r");
    // Copy 0 is the slip itself; a higher number marks the page as a duplicate.
    add_print_line(p, copy == 0 ? "            Disketten-Begleitzettel vom %s.%s.%s\n\r"
                                : "            Disketten-Begleitzettel vom %s.%s.%s (Duplikat)\n\r",
                   day, month, year);
    add_print_line(p, "%s", kind == KIND_CREDIT ? "              Datei DTAUS1.TXT für Gutschriften\n\n\r"_cp
                                                : "             Datei DTAUS1.TXT für Lastschriften\n\n\r"_cp);
    // Centres the heading: with a bank name of 13 characters it is 24 long and gets (60 - 24) / 2
    // = 18 blanks. It never exceeds 39 characters, so the width cannot go negative.
    add_print_line(p, "%*s%s\n\r", (SLIP_WIDTH - int(std::strlen(heading))) / 2, "", heading);
    add_print_line(p, "%s", "____________________________________________________________\n\n\r");
    add_print_line(p, "%s", "Disketten - Nr.                                            1\n\n\r");
    // The blanks after the two currency names differ by one, so the amount starts in the same
    // column either way.
    add_print_line(p, euro ? "Summe  Datensätze C EUR:                       %13s\n\r"_cp
                           : "Summe  Datensätze C DM:                        %13s\n\r"_cp,
                   amount);
    add_print_line(p, "Anzahl Datensätze C:                                 %7s\n\n\r"_cp, totals.count);
    add_print_line(p, "Summe Kontonummern                         %17s\n\r", totals.account_sum);
    add_print_line(p, "Summe Bankleitzahl                         %17s\n\n\r", totals.bank_code_sum);
    add_print_line(p, "Bankleitzahl Absenderbank                           %8s\n\r",
                   FieldText(originator.bank_code).text);
    add_print_line(p, "Kontonummer  Absender                             %10s\n\n\r",
                   FieldText(originator.account_number).text);
    add_print_line(p, "Absendername: %s\n\r", FieldText(originator.name).text);
    add_print_line(p, "              %s\n\r", FieldText(originator.street).text);
    add_print_line(p, "              %s\n\n\n\n\r", FieldText(originator.place).text);
    add_print_line(p, "%s", "______________________________________\n\r");
    add_print_line(p, "%s", "            Unterschrift\n\r");
    // The form feed ends the page, so each slip and each duplicate gets a sheet of its own.
    add_print_line(p, "%c\r", 12);
}

// The slip of the logical file of kind and its duplicate, with the E record's numbers without
// their leading zeros.
void add_slips(Printout& slips, std::int16_t kind, ControlTotalTexts totals, const char (&date6)[7],
               const OriginatorRecord& originator, bool euro, int duplicate) {
    // totals is a copy, so the caller's texts keep their zeros. Blanks replace the zeros one for
    // one and the columns hold: "0000012" becomes five blanks and "12". amount_sum is left out
    // because add_slip converts it to a number.
    blank_leading_zeros(totals.count);
    blank_leading_zeros(totals.account_sum);
    blank_leading_zeros(totals.bank_code_sum);
    // The bound is inclusive: duplicate 0 gives one slip, 1 gives two.
    for (int copy = 0; copy <= duplicate; ++copy) add_slip(slips, kind, totals, date6, originator, euro, copy);
}

}  // namespace

int slip_margin(int pitch) { return pitch == 0 ? 11 : pitch == 1 ? 18 : 0; }

Printout transfer_slips(const DtausContents& contents, const char (&date6)[7], const OriginatorRecord& originator,
                        bool euro, int duplicate) {
    // Stays empty when contents names neither logical file.
    Printout slips;
    if (contents.has_credits) add_slips(slips, KIND_CREDIT, contents.credits, date6, originator, euro, duplicate);
    if (contents.has_debits) add_slips(slips, KIND_DEBIT, contents.debits, date6, originator, euro, duplicate);
    return slips;
}

// For a transfer just made: originator, currency and copies come from the open block and the
// current settings, so both must still be those the file was written with.
int print_transfer_slips(const DtausContents& contents, const char (&date6)[7]) {
    return print_slips(
        transfer_slips(contents, date6, payment_block.originator, amounts_in_euro(), settings.duplicate));
}

int print_slips(const Printout& slips) {
    begin_printout("Begleitzettel", settings.pitch);
    // Must be set before the pages are sent, since the payment list uses the same variable with
    // other values.
    margin = static_cast<std::int16_t>(slip_margin(settings.pitch));
    // The prompt also comes before the first slip, unlike the payment list, which asks before its
    // printout begins. A cancelled prompt still goes through end_printout, so the begun printout
    // is closed.
    return end_printout(print_pages(slips, settings.manual_feed, true));
}
