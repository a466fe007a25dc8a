/*
 * Lists the DTAUS files on the diskette drive, lets the user pick one, shows what it holds and
 * sends its payments through the form on the screen. import_dtaus_command gathers and sorts the
 * names and hands the chosen path to import_dtaus_file, which loads the bytes, has them examined
 * and goes on only if the user confirms. Then a slot is opened, the file is read a second time
 * with take_payment called for each payment, the entry is closed and the result is reported.
 * take_payment and report both work out slot numbers from payment_block.current_index, so they
 * depend on where the form leaves it.
 */
#include "tools/dtaus_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "dtaus_reader/dtaus_charset.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "master_data/list_picker.h"
#include "output/dtaus_load.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tools/import_window.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

constexpr const char* TITLE = "DTAUS einlesen";

// ---- the drive's files ---------------------------------------------------------------

constexpr int MAX_FILES = 100;

struct DriveFiles {
    char drive;  // 'A' or 'B'
    int count = 0;
    dos::FindData found[MAX_FILES];
};

// The comparison ignores case. It keeps a name such as DTAUS1.TXT, which matches both search
// patterns, from being listed twice.
bool listed(const DriveFiles& files, const char* name) {
    for (int i = 0; i < files.count; ++i)
        if (strcasecmp(files.found[i].name, name) == 0) return true;
    return false;
}

// Appends to what files already holds, so it can run once per pattern; files.drive must be set
// beforehand. Drive 'A' and "*.TXT" give the search path "A:\*.TXT".
void add_matches(DriveFiles& files, const char* pattern) {
    char path[16];
    std::snprintf(path, sizeof path, "%c:\\%s", files.drive, pattern);
    dos::FindData data;
    // The search ends when the list is full, so found is not written past its MAX_FILES entries. A
    // name already listed still moves the search on, because continue runs find_next.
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

void amount_with_currency(std::uint64_t amount, bool euro, char (&out)[32]) {
    char digits[28];
    dtaus::amount_text(amount, digits, sizeof digits);
    std::snprintf(out, sizeof out, "%s %s", digits, euro ? "EUR" : "DM");
}

// The file, its originator and, for a sound file, its payments by kind.
void describe(Lines& lines, const char* path, const DtausOffer& offer) {
    add_line(lines, "Datei:          %s, %lu Bytes", path, static_cast<unsigned long>(offer.size));
    add_line(lines, "Zeichensatz:    %s", dtaus::charset_name(offer.charset));
    const dtaus::ReadResult& result = offer.result;
    // When files holds no logical file, the broken one supplies the originator, so the user can
    // still tell whose file it is. With neither, the originator lines are left out.
    const dtaus::LogicalFile* first = result.file_count > 0 ? &result.files[0]
                                      : result.broken_in_file ? &result.broken_file
                                                              : nullptr;
    if (first) {
        char originator[dtaus::TEXT_SIZE];
        // Thrown away on purpose: a shortened originator name must not enter the counts reported
        // for the payments.
        ImportTextCounts ignored;
        imported_text(first->originator_name, offer.charset, originator, IMPORT_NAME_WIDTH, ignored);
        add_line(lines, "Auftraggeber:   %s", originator);
        add_line(lines, "                BLZ %08llu, Konto %llu", static_cast<unsigned long long>(first->bank_code),
                 static_cast<unsigned long long>(first->account));
    }
    // A broken file gets no counts or sums, since none of its payments will be taken.
    if (!offer.sound) return;
    const char* names[2] = {"Gutschriften:  ", "Lastschriften: "};
    for (int k = 0; k < 2; ++k) {
        const DtausOffer::Kind& kind = offer.kinds[k];
        if (kind.count == 0) continue;
        char sum[32];
        amount_with_currency(kind.sum, kind.euro, sum);
        add_line(lines, "%s %ld %s, Summe %s", names[k], kind.count, kind.count == 1 ? "Zahlung" : "Zahlungen", sum);
    }
    if (offer.payments == 0) add_line(lines, "%s", "Die Datei enthält keine Zahlung."_cp);
}

// ---- taking the payments -------------------------------------------------------------

struct Import {
    ImportTally tally;
    PaymentEntry entry;
};

// Called for each payment even after the import has ended, because a visitor has no way to stop
// the reader. offered therefore keeps counting while the rest is skipped, and report uses it as
// the file's total.
void take_payment(const OfferedPayment& offered, void* context) {
    Import& im = *static_cast<Import*>(context);
    ImportTally& t = im.tally;
    ++t.offered;
    if (t.stopped || t.full) return;
    // Added before the outcome is known, so the counts include payments the form then refuses, but
    // not those skipped above.
    t.counts.add(offered.counts);
    // Read before enter_payment, which may move current_index on. Once a payment is taken into
    // slot SLOT_COUNT - 1, full is set and the following ones are passed over without a message.
    const bool last_slot = payment_block.current_index == SLOT_COUNT - 1;
    const int slot = payment_block.current_index;
    if (enter_payment(offered.payment, im.entry) == 1) {
        if (t.taken == 0) t.first_slot = slot;
        ++t.taken;
        t.full = last_slot;
        return;
    }
    ++t.refused;
    char text[64];
    std::snprintf(text, sizeof text, "Zahlung %ld der Datei nicht übernommen. Weiter einlesen?"_cp, t.offered);
    // Any answer but OK ends the import; the payments already taken stay in the block.
    if (MessageBox(centred_column(text), 12, 3, BUTTONS_OK_CANCEL, TITLE, text) != 1) t.stopped = true;
}

void report(ImportTally t) {
    Lines lines;
    // The form is expected to stand one slot past the last payment taken, or still on it when the
    // block filled up. With current_index 7 and full unset, last_slot is 6, which the report
    // prints as Nr. 7.
    t.last_slot = payment_block.current_index - (t.full ? 0 : 1);
    for (const std::string& line : import_report_lines(t, t.offered)) add_line(lines, "%s", line.c_str());
    show_lines(TITLE, lines, false);
}

// Colour 4 marks an error and also selects the title "Fehler".
void message(int colour, const char* text) {
    MessageBox(centred_column(text), 12, colour, BUTTONS_OK, colour == 4 ? "Fehler" : TITLE, text);
}

}  // namespace

void import_dtaus_command() {
    DriveFiles files;
    files.drive = dos::drive_letter(settings.drive);
    // Looking at the drive's directory is where DOS asks for a diskette that is not there.
    if (!dos::check_drive(settings.drive, false)) return;
    add_matches(files, "*.TXT");
    add_matches(files, "DTAUS*.*");
    if (files.count == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Keine DTAUS-Datei auf Laufwerk %c: gefunden!", files.drive);
        message(3, text);
        return;
    }
    // Has to come before the picker runs: its rows and its answer are indexes into found, and the
    // path is built from the same index.
    std::sort(files.found, files.found + files.count,
              [](const dos::FindData& a, const dos::FindData& b) { return strcasecmp(a.name, b.name) < 0; });
    ListPicker list{LIST_DTAUS_FILES, "Auswahl einer DTAUS-Datei", files.count, file_row, nullptr, &files};
    const int chosen = run_list_picker(list);
    if (chosen < 0) return;
    char path[20];
    std::snprintf(path, sizeof path, "%c:\\%s", files.drive, files.found[chosen].name);
    import_dtaus_file(path);
}

// file owns the bytes and offer only points at them, so file must live until offer_payments has
// read them again.
void import_dtaus_file(const char* path) {
    LoadedFile file;
    switch (load_dtaus_file(path, file)) {
        case LOAD_OK: break;
        case LOAD_TOO_LARGE: message(4, "Die Datei ist zu groß für ZEP!"_cp); return;
        default: message(4, "Die Datei kann nicht gelesen werden!"); return;
    }
    DtausOffer offer;
    examine_dtaus_file(file.data.get(), file.size, offer);
    Lines lines;
    describe(lines, path, offer);
    add_line(lines, "%s", "");
    // A sound file without payments matches none of the branches below; describe has already added
    // the line that says so.
    const int refusal = offer_refusal(offer, amounts_in_euro());
    if (refusal == OFFER_BROKEN) {
        const std::vector<std::string> broken = broken_file_lines(offer);
        add_line(lines, "%s", broken[0].c_str());
        add_wrapped(lines, broken[1].c_str());
        add_wrapped(lines, broken[2].c_str());
        add_line(lines, "%s", "Sie wird nicht übernommen."_cp);
    } else if (refusal == OFFER_OTHER_CURRENCY) {
        // Amounts of the other currency would change their value in the block.
        add_wrapped(lines, other_currency_text(amounts_in_euro()));
    } else if (refusal == OFFER_TAKEN) {
        add_room_line(lines, offer.payments);
    }
    // Only a file that can be taken is shown with two buttons. The single OK button also returns
    // 1, hence the second test of ask below.
    const bool ask = refusal == OFFER_TAKEN;
    if (show_lines(TITLE, lines, ask) != 1 || !ask) return;

    Import im;
    // Comes after the confirmation, so cancelling the window leaves the form as it was.
    switch (open_slot_at_end(im.entry)) {
        case 0: return;  // the form on the screen was refused: its message has been shown
        case -1: message(4, "Der Block ist voll!"); return;
        default: break;
    }
    im.tally.outside_set = offer.result.characters_outside_set;
    offer_payments(offer, take_payment, &im);
    end_payment_entry(im.entry);
    report(im.tally);
}
