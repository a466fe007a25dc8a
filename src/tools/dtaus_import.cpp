/*
 * Reads a DTAUS file from a diskette in two passes over the same loaded bytes. The first pass runs
 * count_payment, which fills a Summary and leaves the block alone, so the user can see the
 * contents and decline. After the confirmation the second pass runs take_payment, which converts
 * each payment with imported_payment and enters it through the form until the block is full or the
 * user stops. Both callbacks get their state through the context pointer. The position in the
 * block is shared with the form through payment_block.current_index, so open_slot_at_end has to
 * come before the second pass.
 */
#include "tools/dtaus_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "master_data/list_picker.h"
#include "output/dtaus_charset.h"
#include "output/dtaus_load.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

constexpr const char* TITLE = "DTAUS einlesen";

// ---- the texts -----------------------------------------------------------------------

// Letters with accents as their plain letter, for U+00C0 ... U+00FF; a blank where there is none.
// The umlauts and ß never get here: the form holds them.
constexpr char PLAIN_LETTERS[] = "AAAAAAACEEEEIIIIDNOOOOO OUUUUY saaaaaaaceeeeiiiidnooooo ouuuuy y";
// One entry for each of the 64 code points plus the terminator, so the index u - 0xC0 stays inside
// the table. For example U+00E9 gives index 41, an 'e'.
static_assert(sizeof PLAIN_LETTERS == 64 + 1);

// A character of the file as the form holds it; replaced tells when it is another one.
char form_character(char32_t u, bool& replaced) {
    const int c = cp437::from_unicode(u);
    replaced = false;
    // Code page 437 holds more than the form takes, so a character needs both a mapping and the
    // form's own acceptance. The cast keeps codes above 127 from turning negative.
    if (c > 0 && char_accepted(CLASS_TEXT, static_cast<unsigned char>(c))) return char(c);
    replaced = true;
    if (u >= 0xC0 && u <= 0xFF) return PLAIN_LETTERS[u - 0xC0];
    return ' ';
}

// A text of the file into a form field of width characters.
void form_text(const char* text, int charset, char* out, int width, ImportTextCounts& counts) {
    char32_t code_points[dtaus::TEXT_SIZE];
    const std::size_t n = dtaus::decode_text(text, charset, code_points, std::size(code_points));
    int length = 0;
    bool cut = false;
    // The loop runs on past the field's width, so replaced also counts characters that end up cut
    // off.
    for (std::size_t i = 0; i < n; ++i) {
        bool replaced = false;
        const char c = form_character(code_points[i], replaced);
        counts.replaced += replaced;
        // Blanks beyond the width are padding and no loss: 27 letters and 3 blanks in a field of
        // 27 do not count as cut, a 28th letter does.
        if (length < width) out[length++] = c;
        else cut = cut || c != ' ';
    }
    while (length > 0 && out[length - 1] == ' ') --length;
    // length can equal width here, so out needs room for width + 1 bytes.
    out[length] = 0;
    // Adds one per text, however many characters were lost.
    counts.cut += cut;
}

// The form's fields that take texts of the file: widths of name, place and the purpose lines.
constexpr int NAME_WIDTH = 27, PLACE_WIDTH = 21, PURPOSE_WIDTHS[3] = {27, 27, 20};

// ---- the drive's files ---------------------------------------------------------------

constexpr int MAX_FILES = 100;

// The first count entries of found are valid. drive must be set before add_matches builds a path
// from it.
struct DriveFiles {
    char drive;  // 'A' or 'B'
    int count = 0;
    dos::FindData found[MAX_FILES];
};

// The two search patterns overlap: DTAUS1.TXT matches both *.TXT and DTAUS*.*, and without this
// test it would be offered twice.
bool listed(const DriveFiles& files, const char* name) {
    for (int i = 0; i < files.count; ++i)
        if (strcasecmp(files.found[i].name, name) == 0) return true;
    return false;
}

void add_matches(DriveFiles& files, const char* pattern) {
    char path[16];
    std::snprintf(path, sizeof path, "%c:\\%s", files.drive, pattern);
    dos::FindData data;
    // Any result other than 0 ends the search. Matches beyond MAX_FILES are left out of the list
    // without a message.
    for (int r = dos::find_first(path, data); r == 0 && files.count < MAX_FILES; r = dos::find_next(data)) {
        if (listed(files, data.name)) continue;
        std::memcpy(files.found[files.count].name, data.name, sizeof data.name);
        files.found[files.count].size = data.size;
        ++files.count;
    }
}

void file_row(int entry, char* text, void* context) {
    const dos::FindData& f = static_cast<const DriveFiles*>(context)->found[entry];
    std::snprintf(text, LIST_TEXT_SIZE, "%-12s %10lu Bytes", f.name, static_cast<unsigned long>(f.size));
}

// ---- what a file holds ---------------------------------------------------------------

struct KindSummary {
    long count = 0;
    std::uint64_t sum = 0;
    bool euro = false;
};

// kinds[0] holds the credit transfers, kinds[1] the debits. euro and dm can both be true, as each
// is set by the first payment in its currency.
struct Summary {
    KindSummary kinds[2];
    long payments = 0;
    bool euro = false, dm = false;  // payments in euro, payments in DM
};

void count_payment(const dtaus::Payment& p, void* context) {
    Summary& s = *static_cast<Summary*>(context);
    KindSummary& k = s.kinds[p.kind == dtaus::KIND_DEBITS ? 1 : 0];
    ++k.count;
    k.sum += p.amount;
    k.euro = k.euro || p.euro;
    s.euro = s.euro || p.euro;
    s.dm = s.dm || !p.euro;
    ++s.payments;
}

// ---- a window of lines ---------------------------------------------------------------

constexpr int MAX_LINES = 14;
constexpr int LINE_SIZE = 256;  // room to format a line before it is cut to LINE_WIDTH
constexpr int WINDOW_COLUMN = 9, WINDOW_ROW = 5, WINDOW_WIDTH = 62;
constexpr int LINE_WIDTH = WINDOW_WIDTH - 4;

struct Lines {
    int count = 0;
    char text[MAX_LINES][LINE_SIZE];
};

// Formats one line and cuts it to LINE_WIDTH, 62 - 4 = 58 characters. Once MAX_LINES are in use,
// further lines are dropped silently, so callers need not check for room.
void add_line(Lines& lines, const char* format, auto... values) {
    if (lines.count == MAX_LINES) return;
    char* out = lines.text[lines.count++];
    std::snprintf(out, LINE_SIZE, format, values...);
    if (std::strlen(out) > std::size_t(LINE_WIDTH)) out[LINE_WIDTH] = 0;
}

// A long text over as many lines as it needs, broken at blanks.
void add_wrapped(Lines& lines, const char* text) {
    while (std::strlen(text) > std::size_t(LINE_WIDTH) && lines.count < MAX_LINES) {
        // The search starts at the character just after a full line, so a blank at index 58 still
        // allows all 58 characters before it.
        int cut = LINE_WIDTH;
        while (cut > 0 && text[cut] != ' ') --cut;
        // A stretch without a usable blank is broken hard at the full width; with cut left at 0
        // the loop would not move on through the text.
        if (cut == 0) cut = LINE_WIDTH;
        add_line(lines, "%.*s", cut, text);
        text += cut;
        while (*text == ' ') ++text;
    }
    add_line(lines, "%s", text);
}

// The lines in a framed window with "Übernehmen" and "Abbruch" (ask) or "OK": 1 for the first
// button, 0 for the second.
int show_lines(const char* title, const Lines& lines, bool ask) {
    KeepColours keep;
    background_colour = 3;
    text_colour = 15;
    const int height = lines.count + 6;
    open_dialog(WINDOW_COLUMN, WINDOW_ROW, WINDOW_WIDTH, title, height);
    for (int n = 0; n < lines.count; ++n) {
        gfx::set_text_position(n + 2, 1);
        draw_text(lines.text[n]);
    }
    // Pixels relative to the window, in character cells of 8 by 16: centre is 31 * 8 = 248, and 10
    // lines put y at 16 * 13 + 12 = 220.
    const int centre = (WINDOW_WIDTH / 2) * 8, y = 16 * (lines.count + 3) + 12;
    // The second button is built in either case, but without ask it is neither drawn nor passed
    // on, as both the loop and the dialog then use a count of 1.
    const modal::Button buttons[2] = {
        ask ? picture_button(centre - 96, y, BUTTON_ACCEPT, 1) : picture_button(centre - 43, y, BUTTON_OK, 1),
        picture_button(centre + 10, y, BUTTON_CANCEL, 0)};
    gfx::set_colour(background_colour);
    for (int i = 0; i < (ask ? 2 : 1); ++i) draw_button(buttons[i].x, buttons[i].y, buttons[i].image, 0);
    show_pointer();
    constexpr modal::Key OK_KEYS[] = {{KEY_ENTER, 0, 0}, {KEY_ESC, 0, 0}, {0, KEY_F10, 0}};
    const int result = modal::run(modal::Dialog{&dialog_input, 8 * WINDOW_COLUMN, 16 * WINDOW_ROW, buttons,
                                                ask ? 2 : 1, ask ? CONFIRM_CANCEL_KEYS : OK_KEYS, 3,
                                                press_picture_button});
    close_dialog();
    return result;
}

// The sizes fit together: up to 27 characters of digits, 4 for " EUR" and the terminator make 32.
void amount_with_currency(std::uint64_t amount, bool euro, char (&out)[32]) {
    char digits[28];
    dtaus::amount_text(amount, digits, sizeof digits);
    std::snprintf(out, sizeof out, "%s %s", digits, euro ? "EUR" : "DM");
}

// The file, its originator and, for a sound file, its payments by kind.
void describe(Lines& lines, const char* path, std::size_t size, int charset, const Summary& s,
              const dtaus::ReadResult& result, bool sound) {
    add_line(lines, "Datei:          %s, %lu Bytes", path, static_cast<unsigned long>(size));
    add_line(lines, "Zeichensatz:    %s", dtaus::charset_name(charset));
    // A file that breaks off in its first logical file has no complete one to show, so the
    // originator then comes from the broken one. With neither, these lines are left out.
    const dtaus::LogicalFile* first = result.file_count > 0 ? &result.files[0]
                                      : result.broken_in_file ? &result.broken_file
                                                              : nullptr;
    if (first) {
        char originator[dtaus::TEXT_SIZE];
        // A separate counter keeps changes to the originator's name out of the figures that report
        // shows for the payments.
        ImportTextCounts ignored;
        form_text(first->originator_name, charset, originator, NAME_WIDTH, ignored);
        add_line(lines, "Auftraggeber:   %s", originator);
        add_line(lines, "                BLZ %08llu, Konto %llu", static_cast<unsigned long long>(first->bank_code),
                 static_cast<unsigned long long>(first->account));
    }
    if (!sound) return;
    const char* names[2] = {"Gutschriften:  ", "Lastschriften: "};
    for (int k = 0; k < 2; ++k) {
        const KindSummary& kind = s.kinds[k];
        if (kind.count == 0) continue;
        char sum[32];
        amount_with_currency(kind.sum, kind.euro, sum);
        add_line(lines, "%s %ld %s, Summe %s", names[k], kind.count, kind.count == 1 ? "Zahlung" : "Zahlungen", sum);
    }
    if (s.payments == 0) add_line(lines, "%s", "Die Datei enthält keine Zahlung."_cp);
}

// ---- taking the payments -------------------------------------------------------------

struct Import {
    int charset;
    int first_slot = 0;  // where the first payment taken went
    long offered = 0;   // payments of the file reached so far
    long taken = 0;
    long refused = 0;
    bool stopped = false;  // the user ended the import after a refusal
    bool full = false;
    ImportTextCounts counts;
};

// Callback of the second pass. It is called for every payment even after the end of the import, so
// that offered covers the whole file and report can tell how many were left out.
void take_payment(const dtaus::Payment& p, void* context) {
    Import& im = *static_cast<Import*>(context);
    ++im.offered;
    if (im.stopped || im.full) return;
    const PaymentRecord payment = imported_payment(p, im.charset, im.counts);
    // Both values are read before enter_payment, because a successful entry moves current_index on
    // to the next slot unless the block is full.
    const bool last_slot = payment_block.current_index == SLOT_COUNT - 1;
    const int slot = payment_block.current_index;
    if (enter_payment(payment) == 1) {
        if (im.taken == 0) im.first_slot = slot;
        ++im.taken;
        // The block counts as full once a payment was accepted into its last slot. A refused one
        // leaves that slot free for the next payment.
        im.full = last_slot;
        return;
    }
    ++im.refused;
    char text[64];
    std::snprintf(text, sizeof text, "Zahlung %ld der Datei nicht übernommen. Weiter einlesen?"_cp, im.offered);
    // The box is centred on 80 columns: with a one-digit number the text has 54 characters, width
    // is 60 and the box starts at column 10.
    const int width = int(std::strlen(text)) + 6;
    if (MessageBox((80 - width) / 2, 12, 3, BUTTONS_OK_CANCEL, TITLE, text) != 1) im.stopped = true;
}

const char* payments_word(long n) { return n == 1 ? "Zahlung" : "Zahlungen"; }

void report(const Import& im) {
    Lines lines;
    add_line(lines, "%ld von %ld %s übernommen."_cp, im.taken, im.offered, payments_word(im.offered));
    // After an import that did not fill the block, the form stands on a fresh slot one past the
    // last payment. With first_slot 4 and 3 taken, current_index is 7 and last_slot 6, shown as
    // "Nr. 5 bis 7".
    const int last_slot = payment_block.current_index - (im.full ? 0 : 1);
    if (im.taken == 1) add_line(lines, "Sie steht im Block als Nr. %d.", im.first_slot + 1);
    else if (im.taken > 1) add_line(lines, "Sie stehen im Block als Nr. %d bis %d.", im.first_slot + 1, last_slot + 1);
    // Payments reached after the end of the import: 50 offered, 30 taken and 2 refused leave 18.
    // full and stopped never occur together, since take_payment returns early once either is set.
    const long left_out = im.offered - im.taken - im.refused;
    if (im.full && left_out > 0)
        add_line(lines, "Der Block ist voll: %ld %s %s keinen Platz mehr."_cp, left_out, payments_word(left_out),
                 left_out == 1 ? "hat" : "haben");
    if (im.refused) add_line(lines, "%ld %s abgelehnt.", im.refused, payments_word(im.refused));
    if (im.stopped) add_line(lines, "%s", "Das Einlesen wurde abgebrochen.");
    if (im.counts.replaced) add_line(lines, "Zeichen ersetzt, die das Formular nicht kennt: %d", im.counts.replaced);
    if (im.counts.cut) add_line(lines, "Texte gekürzt, die zu lang für ihr Formularfeld sind: %d"_cp, im.counts.cut);
    if (im.counts.text_keys) add_line(lines, "Textschlüssel durch 51 oder 05 ersetzt: %d"_cp, im.counts.text_keys);
    show_lines(TITLE, lines, false);
}

void message(int colour, const char* text) {
    const int width = int(std::strlen(text)) + 6;
    MessageBox(width < 80 ? (80 - width) / 2 : 0, 12, colour, BUTTONS_OK, colour == 4 ? "Fehler" : TITLE, text);
}

}  // namespace

PaymentRecord imported_payment(const dtaus::Payment& p, int charset, ImportTextCounts& counts) {
    // Zeroing the record leaves the place and purpose lines as empty texts when the file has no
    // extensions for them.
    PaymentRecord r{};
    r.gross_amount = -1.0;
    r.net_amount = -1.0;
    r.accepted_bank_code = -1;
    r.payee_checksum = -1;
    r.kind = p.kind == dtaus::KIND_DEBITS ? KIND_DEBIT : KIND_CREDIT;
    // Keys 4 and 5 are kept for debits, 51 and 53 for credit transfers. Any other becomes 5 or 51
    // and is counted, so a transfer with key 52 is entered with 51.
    const bool standard = p.kind == dtaus::KIND_DEBITS ? (p.text_key == 4 || p.text_key == 5)
                                                       : (p.text_key == 51 || p.text_key == 53);
    r.text_key = std::int16_t(standard ? p.text_key : p.kind == dtaus::KIND_DEBITS ? 5 : 51);
    counts.text_keys += !standard;

    std::snprintf(r.account_number, sizeof r.account_number, "%llu", static_cast<unsigned long long>(p.account));
    std::snprintf(r.bank_code, sizeof r.bank_code, "%llu", static_cast<unsigned long long>(p.bank_code));
    dtaus::amount_text(p.amount, r.amount, sizeof r.amount);

    form_text(p.name, charset, r.name, NAME_WIDTH, counts);
    form_text(p.purpose, charset, r.purpose[0], PURPOSE_WIDTHS[0], counts);
    int purposes = 1;
    bool place = false;
    for (int i = 0; i < p.extension_count; ++i) {
        const dtaus::Extension& x = p.extensions[i];
        // The first name continuation becomes the place; later ones are passed over without being
        // counted.
        if (x.type == 1 && !place) {
            form_text(x.text, charset, r.place, PLACE_WIDTH, counts);
            place = true;
        } else if (x.type == 2 && purposes < 3) {
            form_text(x.text, charset, r.purpose[purposes], PURPOSE_WIDTHS[purposes], counts);
            ++purposes;
        } else if (x.type == 2 && x.text[0]) {
            ++counts.cut;  // a purpose line the form has no field for
        }
    }
    return r;
}

void import_dtaus_command() {
    DriveFiles files;
    files.drive = settings.drive == 2 ? 'B' : 'A';
    // Looking at the drive's directory is where DOS asks for a diskette that is not there.
    if (!dos::check_drive(files.drive - 'A', false)) return;
    add_matches(files, "*.TXT");
    add_matches(files, "DTAUS*.*");
    if (files.count == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Keine DTAUS-Datei auf Laufwerk %c: gefunden!", files.drive);
        message(3, text);
        return;
    }
    // Sorted before the picker runs, because the chosen entry is used as an index into this same
    // array.
    std::sort(files.found, files.found + files.count,
              [](const dos::FindData& a, const dos::FindData& b) { return strcasecmp(a.name, b.name) < 0; });
    ListPicker list{LIST_DTAUS_FILES, "Auswahl einer DTAUS-Datei", files.count, file_row, nullptr, &files};
    const int chosen = run_list_picker(list);
    if (chosen < 0) return;
    const char* name = files.found[chosen].name;

    char path[20];
    // Drive and backslash take 3 characters, an 8.3 name at most 12, so 16 bytes with the
    // terminator fit into path.
    std::snprintf(path, sizeof path, "%c:\\%s", files.drive, name);
    LoadedFile file;
    switch (load_dtaus_file(path, file)) {
        case LOAD_OK: break;
        case LOAD_TOO_LARGE: message(4, "Die Datei ist zu groß für ZEP!"_cp); return;
        default: message(4, "Die Datei kann nicht gelesen werden!"); return;
    }
    const int charset = dtaus::detect_charset(file.data.get(), file.size);

    Summary summary;
    dtaus::ReadResult result;
    const bool sound = dtaus::read_file(file.data.get(), file.size, result, count_payment, &summary);
    Lines lines;
    describe(lines, path, file.size, charset, summary, result, sound);
    add_line(lines, "%s", "");
    const bool payments = sound && summary.payments > 0;
    // A single payment in the other currency is enough to turn the whole file down.
    const bool other_currency = amounts_in_euro() ? summary.dm : summary.euro;
    if (!sound) {
        char place[96], detail[160];
        dtaus::error_place(result.error, place, sizeof place);
        dtaus::error_detail(result.error, detail, sizeof detail);
        add_line(lines, "%s", "Die Datei entspricht nicht dem DTAUS-Format:");
        add_wrapped(lines, place);
        add_wrapped(lines, detail);
        add_line(lines, "%s", "Sie wird nicht übernommen."_cp);
    } else if (other_currency) {
        // Amounts of the other currency would change their value in the block.
        add_wrapped(lines, amounts_in_euro()
                               ? "Die Datei enthält DM-Beträge, ZEP rechnet in Euro: sie wird nicht übernommen."_cp
                               : "Die Datei enthält Euro-Beträge, ZEP rechnet in DM: sie wird nicht übernommen."_cp);
    } else if (payments) {
        // The payments of the block as settling the form will leave them.
        const long free_slots = SLOT_COUNT - (payment_block.last_index + 1 - form_is_empty());
        // An empty form does not use up its slot: last_index 9 with an empty form means 10 - 1 = 9
        // payments, leaving SLOT_COUNT - 9 free.
        if (summary.payments <= free_slots)
            add_line(lines, "%s", summary.payments == 1 ? "Die Zahlung passt in den Block."
                                                        : "Alle Zahlungen passen in den Block.");
        else
            add_line(lines, "Nur %ld der %ld Zahlungen passen noch in den Block.", free_slots, summary.payments);
    }
    const bool ask = payments && !other_currency;
    // The plain OK button returns 1 as well, so the result alone would not stop a file that must
    // not be imported.
    if (show_lines(TITLE, lines, ask) != 1 || !ask) return;

    // Saved before open_slot_at_end and the import, which work through the same form and may
    // change its kind and text key.
    const std::int16_t kind = payment_block.entry_kind, text_key = payment_block.entry_text_key;
    switch (open_slot_at_end()) {
        case 0: return;  // the form on the screen was refused: its message has been shown
        case -1: message(4, "Der Block ist voll!"); return;
        default: break;
    }
    Import im{charset};
    dtaus::ReadResult again;
    // Reads the unchanged buffer again. The first pass has already found it sound, so the result
    // is not looked at.
    dtaus::read_file(file.data.get(), file.size, again, take_payment, &im);
    // The fresh slot the form ends on continues the form's kind and text key as before.
    if (!im.full) {
        // With a full block the form still stands on the last imported payment, whose kind and
        // text key must not be overwritten. Otherwise page_form has to follow the assignments so
        // that the form shows them.
        PaymentRecord& slot = payment_block.slots[payment_block.current_index];
        slot.kind = kind;
        slot.text_key = text_key;
        page_form(0);
    }
    report(im);
}
