/*
 * Takes a search from its dialog to the display of what it found. search_command has the scan fill
 * the shared hit list and then branches on search_hit_last, the index of the last hit: below 0
 * gives a message, 0 opens the payment at once, more opens the list. The list and the view both
 * read search_hits, and open_hit leads from a chosen row into the view. The column widths are
 * measured once over all hits before the list runs, and its rows are laid out with them.
 */
#include "search/search_results.h"

#include <cstdio>
#include <cstring>

#include "bank_codes/iban.h"
#include "master_data/list_picker.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

// Four rows more than the payment alone needs: the IBAN and the BIC below the purpose.
constexpr int VIEW_COLUMN = 17, VIEW_ROW = 5, VIEW_WIDTH = 40, VIEW_HEIGHT = 22;
constexpr int OK_X = 117, OK_Y = 309;
constexpr char INVOICE_PREFIX[] = "Rech. Nr.";
constexpr int INVOICE_PREFIX_LENGTH = 9;

// Stops at the size of the array, so a field filled to its last byte without a terminator is still
// measured within its bounds.
int length(const char* text, std::size_t size) { return int(strnlen(text, size)); }

void draw_view(const PaymentRecord& p) {
    struct Label {
        int row, column;
        const char* text;
    };
    static constexpr Label LABELS[] = {
        {3, 1, " Name"}, {5, 1, " Ort"}, {7, 1, " Konto-Nr"}, {7, 23, " BLZ"},
        {9, 1, " Endbetrag"}, {11, 1, " Zweck"}, {15, 1, " IBAN"}, {17, 1, " BIC"},
    };
    text_colour = 15;
    for (const Label& l : LABELS) text_at(l.row, l.column, l.text);
    static constexpr PixelRect BOXES[] = {
        {76, 44, 300, 65},    {76, 76, 300, 97},    {100, 108, 188, 129}, {228, 108, 300, 129},
        {172, 140, 300, 161}, {76, 172, 300, 225},  {76, 236, 300, 257},  {76, 268, 172, 289},
    };
    paint::field_boxes(BOXES, 15);

    text_colour = 6;
    text_at(3, 9, p.name);
    text_at(5, 9, p.place);
    text_at(7, 12, p.account_number);
    text_at(7, 28, p.bank_code);
    char amount[40];
    view_amount_text(p.amount, amount);
    text_at(9, 21, amount);
    for (int i = 0; i < 3; ++i) text_at(11 + i, 9, p.purpose[i]);
    // Made from account and bank code, not stored: read only, like everything in the view.
    SepaAccount account;
    sepa_account(p.account_number, p.bank_code, account);
    char iban[IBAN_PRINTABLE_SIZE];
    printable_iban(account.iban, iban);
    text_at(15, 9, iban);
    text_at(17, 9, account.bic);

    draw_dialog_button(OK_X, OK_Y, BUTTON_OK);
}

constexpr modal::Button OK_BUTTON[] = {picture_button(OK_X, OK_Y, BUTTON_OK, 1)};
// Enter is no key of the view: it closes only with Esc, F10 or its button.
constexpr modal::Key VIEW_KEYS[] = {{0, KEY_F10, 0}};

// The context is the ResultColumns that show_search_results hangs into the picker; with any other
// pointer there the cast would read foreign memory.
void result_row(int entry, char* text, void* context) {
    result_row_text(entry, *static_cast<const ResultColumns*>(context), text);
}

void open_hit(int entry, void*) { view_payment(search_hits[entry]); }

}  // namespace

void view_amount_text(const char* amount, char out[16]) {
    // Fifteen characters either way: "EUR" takes one place of the amount's twelve.
    const bool euro = amounts_in_euro();
    const int room = euro ? 11 : 12;
    const char* unit = euro ? "EUR" : "DM";
    const int n = int(strnlen(amount, sizeof PaymentRecord::amount));
    // "EUR", a blank and 11 places, or "DM", a blank and 12, both make 15 characters, which with
    // the terminator fill out. The amount is set to the right within its places, and the precision
    // n keeps the read inside the field even when it has no terminator.
    if (n <= room) {
        std::snprintf(out, 16, "%s %*.*s", unit, room, n, amount);
        return;
    }
    // Longer than its frame (only in a damaged block): the first places and a mark that more follows.
    std::snprintf(out, 16, "%s %.*s%c", unit, room - 1, amount, char(0xAF));
}


void invoice_text(const PaymentRecord& p, char out[28]) {
    const char* line = p.purpose[0];
    const int n = length(line, sizeof p.purpose[0]);
    int from = 0;
    // The length is tested first so that the comparison covers only text that is there. "Rech. Nr.
    // 4711" starts at 9, skips two blanks and yields "4711"; a line holding nothing but the prefix
    // yields an empty text.
    if (n >= INVOICE_PREFIX_LENGTH && std::memcmp(line, INVOICE_PREFIX, INVOICE_PREFIX_LENGTH) == 0) {
        from = INVOICE_PREFIX_LENGTH;
        while (from < n && line[from] == ' ') ++from;
    }
    std::memcpy(out, line + from, std::size_t(n - from));
    out[n - from] = 0;
}

// The remainders hold month and year to two digits each, so two digits, the slash, two digits and
// two blanks come to seven characters whatever the block holds. The terminator takes the eighth
// byte. A year of 1995 shows as 95.
void block_month_text(const BlockId& block, char out[8]) {
    // Two digits for the year as well, so that blocks of 2000-2009 keep the column.
    std::snprintf(out, 8, "%02u/%02u  ", unsigned(block.month) % 100u, unsigned(block.year) % 100u);
}

ResultColumns result_columns() {
    ResultColumns c{};
    // search_hit_last counts from 0 and the rows from 1: up to 8 the highest number is 9 and needs
    // one digit and a blank, 9 to 98 need two digits, and from 99 on the number 100 needs three.
    // Without hits the loop below does not run and the other widths stay 0.
    c.number_width = search_hit_last <= 8 ? 2 : search_hit_last > 98 ? 4 : 3;
    for (int i = 0; i <= search_hit_last; ++i) {
        const PaymentRecord& p = search_hits[i].payment;
        char invoice[28];
        invoice_text(p, invoice);
        const int name = length(p.name, sizeof p.name), inv = int(std::strlen(invoice)),
                  amount = length(p.amount, sizeof p.amount);
        if (name > c.name_width) c.name_width = name;
        if (inv > c.invoice_width) c.invoice_width = inv;
        if (amount > c.amount_width) c.amount_width = amount;
    }
    return c;
}

void result_row_text(int hit, const ResultColumns& c, char* out) {
    const SearchHit& h = search_hits[hit];
    const PaymentRecord& p = h.payment;
    // Has to agree with number_width, because the padding below counts from it: "%2d " makes the
    // three characters that width 3 stands for.
    const char* number_format = c.number_width == 2 ? "%1d " : c.number_width == 4 ? "%3d " : "%2d ";
    char month[8], invoice[28];
    block_month_text(h.block, month);
    invoice_text(p, invoice);
    // From here on n is the write position in out, and every snprintf gets only the room that is
    // left. The loop pads with blanks to two places behind the longest name: with number width 3
    // and name width 10, the month starts at place 15 in every row.
    int n = std::snprintf(out, LIST_TEXT_SIZE, number_format, hit + 1);
    n += std::snprintf(out + n, std::size_t(LIST_TEXT_SIZE - n), "%s", p.name);
    while (n < c.number_width + c.name_width + 2) out[n++] = ' ';
    // The invoice text is set to the left with two blanks to spare and the amount to the right, so
    // that the last digits stand below each other. The minus of a debit follows the amount and
    // therefore does not shift the column.
    n += std::snprintf(out + n, std::size_t(LIST_TEXT_SIZE - n), "%s%-*s%*s%s", month,
                       c.invoice_width + 2, invoice, c.amount_width, p.amount,
                       p.kind == KIND_DEBIT ? "-" : "");
}

void view_title(const SearchHit& hit, char out[48]) {
    char block[24];
    block_title(hit.block, block);
    std::snprintf(out, 48, "%s%s", hit.payment.kind == KIND_DEBIT ? "Lastschrift vom " : "Überweisung vom "_cp,
                  block);
}

void view_payment(const SearchHit& hit) {
    KeepColours keep;
    char title[48];
    view_title(hit, title);
    background_colour = 3;
    text_colour = 15;
    open_nested_frame(VIEW_COLUMN, VIEW_ROW, VIEW_WIDTH, title, VIEW_HEIGHT);
    draw_view(hit.payment);
    show_pointer();
    // The character position becomes pixels at 8 by 16 a cell: column 17, row 5 is 136, 80. The
    // result is dropped, as closing the view decides nothing.
    modal::run(modal::Dialog{&dialog_input, 8 * VIEW_COLUMN, 16 * VIEW_ROW, OK_BUTTON, 1, VIEW_KEYS, 1,
                             press_picture_button});
    close_nested_frame();
    wait_for_release();
}

void show_search_results() {
    ResultColumns columns = result_columns();
    ListPicker list{LIST_SEARCH_RESULTS, "Auswahl einer Zahlung", search_hit_last + 1, result_row};
    list.open_choice = open_hit;
    // The picker gets a pointer to the local columns, so they must stay alive until
    // run_list_picker returns.
    list.context = &columns;
    run_list_picker(list);
}

void search_command() {
    if (search_dialog() != 1) return;
    // Only -1 is looked at here, for too many hits, and it ends the command before any hit is
    // shown; the number of hits is read from search_hit_last afterwards.
    if (scan_archive() == -1) {
        MessageBox(15, 12, 3, BUTTONS_OK, "Suche: zu viele Treffer!", "Bitte schränken Sie die Suche weiter ein."_cp);
        return;
    }
    if (search_hit_last < 0) MessageBox(22, 12, 3, BUTTONS_OK, "Suche", "Keine Zahlungen gefunden.");
    else if (search_hit_last == 0) view_payment(search_hits[0]);
    else show_search_results();
}
