/*
 * Prints the accompanying slips for the credit and debit files of a transfer. print_transfer_slips
 * opens one printout and calls print_slips for each kind that is present. That sets the shared
 * margin, prepares the totals and has print_one_slip print each copy after a paper prompt. A zero
 * result at any stage stops the remaining slips and becomes the result of the call.
 */
#include "output/slip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/payment_block.h"
#include "output/printer_output.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"

namespace {

constexpr int SLIP_WIDTH = 60;

// A record field as a terminated text of at most its own size - 1 characters.
template <std::size_t N>
struct FieldText {
    char text[N];
    explicit FieldText(const char (&field)[N]) {
        // The search ends at N - 1, so a field filled to its last byte without a terminator loses
        // that byte and leaves room for the zero.
        std::size_t n = strnlen(field, N - 1);
        std::memcpy(text, field, n);
        text[n] = 0;
    }
};

int print_one_slip(std::int16_t kind, const ControlTotalTexts& totals, const char (&date6)[7],
                   int copy) {
    // The slip needs the bank and sender data of this global block, while sums and count come from
    // totals.
    const OriginatorRecord& originator = payment_block.originator;
    // The date of the file, even when a paper prompt kept the slip waiting past midnight.
    const char day[3] = {date6[0], date6[1], 0};
    // date6 is DDMMYY: "310195" gives day "31", month "01" and year "95".
    const char month[3] = {date6[2], date6[3], 0};
    const char year[3] = {date6[4], date6[5], 0};

    char heading[40];  // "Auftrag an " and a bank name of at most 27 characters
    // The temporary FieldText lives until the call ends, so its text can be passed straight on.
    std::snprintf(heading, sizeof heading, "Auftrag an %s", FieldText(originator.bank_name).text);
    char amount[NUMBER_TEXT_SIZE];
    // amount_sum holds digits in hundredths: "0000000012345" becomes 123.45, right-aligned in 11
    // places.
    std::snprintf(amount, sizeof amount, "%11.2lf", std::atof(totals.amount_sum) * 0.01);

    // The && chain prints strictly top to bottom and ends at the first print_line that returns 0.
    // The bank heading is centred with (60 - length) / 2 blanks, so 20 characters get 20 blanks in
    // front.
    return print_line("%s", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\r") &&
           print_line(copy == 0 ? "            Disketten-Begleitzettel vom %s.%s.%s\n\r"
                                : "            Disketten-Begleitzettel vom %s.%s.%s (Duplikat)\n\r",
                      day, month, year) &&
           print_line("%s", kind == KIND_CREDIT
                                ? "              Datei DTAUS1.TXT für Gutschriften\n\n\r"_cp
                                : "             Datei DTAUS1.TXT für Lastschriften\n\n\r"_cp) &&
           print_line("%*s%s\n\r", (SLIP_WIDTH - int(std::strlen(heading))) / 2, "", heading) &&
           print_line("%s", "____________________________________________________________\n\n\r") &&
           print_line("%s", "Disketten - Nr.                                            1\n\n\r") &&
           print_line(amounts_in_euro() ? "Summe  Datensätze C EUR:                       %13s\n\r"_cp
                                        : "Summe  Datensätze C DM:                        %13s\n\r"_cp,
                      amount) &&
           print_line("Anzahl Datensätze C:                                 %7s\n\n\r"_cp,
                      totals.count) &&
           print_line("Summe Kontonummern                         %17s\n\r", totals.account_sum) &&
           print_line("Summe Bankleitzahl                         %17s\n\n\r", totals.bank_code_sum) &&
           print_line("Bankleitzahl Absenderbank                           %8s\n\r",
                      FieldText(originator.bank_code).text) &&
           print_line("Kontonummer  Absender                             %10s\n\n\r",
                      FieldText(originator.account_number).text) &&
           print_line("Absendername: %s\n\r", FieldText(originator.name).text) &&
           print_line("              %s\n\r", FieldText(originator.street).text) &&
           print_line("              %s\n\n\n\n\r", FieldText(originator.place).text) &&
           print_line("%s", "______________________________________\n\r") &&
           print_line("%s", "            Unterschrift\n\r") &&
           print_line("%c\r", 12);
}

}  // namespace

int slip_margin(int pitch) { return pitch == 0 ? 11 : pitch == 1 ? 18 : 0; }

// totals is taken by value, so blanking the zeros leaves the caller's texts as they were.
int print_slips(std::int16_t kind, ControlTotalTexts totals, const char (&date6)[7]) {
    margin = static_cast<std::int16_t>(slip_margin(settings.pitch));
    // amount_sum is left out here because print_one_slip turns it into a number, which drops its
    // leading zeros.
    blank_leading_zeros(totals.count);
    blank_leading_zeros(totals.account_sum);
    blank_leading_zeros(totals.bank_code_sum);
    // With duplicate 0 the loop runs once; with 1 it runs again for copy 1, which is headed
    // "(Duplikat)".
    for (int copy = 0; copy <= settings.duplicate; ++copy) {
        if (!paper_prompt(settings.manual_feed) || !print_one_slip(kind, totals, date6, copy))
            return 0;
    }
    return 1;
}

int print_transfer_slips(const DtausContents& contents, const char (&date6)[7]) {
    begin_printout("Begleitzettel", settings.pitch);
    // The slips are printed while the argument is evaluated, so end_printout runs after them, also
    // when printing was abandoned. A kind with no payments counts as success.
    return end_printout((!contents.has_credits || print_slips(KIND_CREDIT, contents.credits, date6)) &&
                        (!contents.has_debits || print_slips(KIND_DEBIT, contents.debits, date6)));
}
