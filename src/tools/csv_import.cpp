/*
 * Lets the user choose a CSV file, shows what it holds and feeds its rows one by one through the
 * payment form; the other way round, it writes the block out as such a table. The import has two
 * passes: examine_csv_file sorts the rows into payments and refusals without touching the block,
 * and only after the user confirms the description does take_row enter them. CsvImport carries the
 * state from row to row, and each row ends either as taken or in the tally with a reason. SEPA
 * data are stored along with their rows and saved once after the last one.
 */
#include "tools/csv_import.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "csv_payments/csv_payments.h"
#include "form/form_paging.h"
#include "form/payment_check.h"
#include "master_data/list_picker.h"
#include "master_data/mandates.h"
#include "output/dtaus_load.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tools/csv_offer.h"
#include "tools/import_window.h"
#include "ui/message_box.h"
#include "ui/window_title.h"

namespace {

constexpr const char* TITLE = "CSV einlesen";
constexpr const char* EXPORT_TITLE = "CSV ausgeben";
constexpr int LABEL_WIDTH = 16;  // "Überweisungen:  "

// Colour 4 marks an error and replaces the given title with "Fehler".
void message(int colour, const char* title, const char* text) {
    MessageBox(centred_column(text), 12, colour, BUTTONS_OK, colour == 4 ? "Fehler" : title, text);
}

char drive_letter() { return dos::drive_letter(settings.drive); }

// ---- the files to choose from --------------------------------------------------------

struct CsvFile {
    std::string name;  // as the host names it
    std::uint64_t size;
    bool on_drive;
};

// The letter is kept with the files, so that the list's rows and the path built from the choice
// name the same drive even though the setting is read only once.
struct CsvFiles {
    char drive;
    std::vector<CsvFile> files;
};

// The drive's CSV files, then the program directory's; the payees' SEPA data, which the program
// keeps in a CSV file of its own, are no payments.
CsvFiles csv_files() {
    CsvFiles list{drive_letter(), {}};
    // Looking at the drive's directory is where DOS asks for a diskette that is not there; given
    // up, the program directory's files are still there to choose from.
    const char drive[3] = {list.drive, ':', 0};
    for (int place = 0; place < 2; ++place) {
        const bool on_drive = place == 0;
        // A drive that is missing or not ready is skipped, not treated as an error; the second
        // turn still looks at the program directory.
        if (on_drive && (!dos::drive_present(settings.drive) || !dos::check_drive(settings.drive, false)))
            continue;
        std::vector<dos::NamedFile> found = dos::files_ending_in(on_drive ? drive : "", ".csv");
        // Each place is sorted by itself and without regard to case, which keeps the drive's files
        // together ahead of the others.
        std::sort(found.begin(), found.end(),
                  [](const dos::NamedFile& a, const dos::NamedFile& b) { return strcasecmp(a.name.c_str(), b.name.c_str()) < 0; });
        // The name of the SEPA data file is filtered only in the program directory; a file of that
        // name on the drive is offered like any other.
        for (const dos::NamedFile& f : found)
            if (on_drive || strcasecmp(f.name.c_str(), MANDATE_FILE) != 0)
                list.files.push_back(CsvFile{f.name, f.size, on_drive});
    }
    return list;
}

void file_row(int entry, char* text, void* context) {
    const CsvFiles& list = *static_cast<const CsvFiles*>(context);
    const CsvFile& f = list.files[std::size_t(entry)];
    constexpr std::size_t NAME_WIDTH = 24;
    // Converted before it is measured: in code page 437 one byte is one column, so cutting by
    // bytes cannot split a character. A name of 24 characters stays whole, one of 25 becomes 23
    // and the mark.
    std::string name = cp437::from_utf8(f.name);
    if (name.size() > NAME_WIDTH) name = name.substr(0, NAME_WIDTH - 1) + "»"_cp;
    char place[16];
    if (f.on_drive) std::snprintf(place, sizeof place, "Laufwerk %c:", list.drive);
    else std::snprintf(place, sizeof place, "%s", "Programmverz.");
    std::snprintf(text, LIST_TEXT_SIZE, "%-24s %-13s %7llu Bytes", name.c_str(), place,
                  static_cast<unsigned long long>(f.size));
}

// ---- what the file holds -------------------------------------------------------------

std::string amount_text(double pfennigs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", pfennigs * 0.01, currency_name());
    if (char* point = std::strchr(text, '.')) *point = ',';
    return text;
}

// A labelled list over at most max lines, broken after a ", " and cut with ", ..." beyond them.
void add_labelled(Lines& lines, const char* label, const std::string& text, int max_lines) {
    // The room left beside the label. Continuation lines get an empty label of the same width, so
    // the list stays in its column.
    const std::size_t width = std::size_t(LINE_WIDTH - LABEL_WIDTH);
    std::string_view rest = text;
    for (int n = 0; n < max_lines && !rest.empty(); ++n) {
        const bool last = n + 1 == max_lines;
        std::string part(rest);
        // Otherwise the line breaks at the last ", " that leaves room for what follows the cut. At
        // a width of 60 the last line looks no further than position 55, because ", ..." adds 5
        // characters; an earlier line keeps only the comma. A single entry too long for the line
        // is cut hard, and the rest of the list is dropped.
        if (rest.size() <= width) {
            rest = {};
        } else if (const std::size_t cut = rest.rfind(", ", width - (last ? 5 : 2));
                   cut != std::string_view::npos && cut > 0) {
            part = last ? std::string(rest.substr(0, cut)) + ", ..." : std::string(rest.substr(0, cut + 1));
            rest = last ? std::string_view() : rest.substr(cut + 2);
        } else {
            part = std::string(rest.substr(0, width - 3)) + "...";
            rest = {};
        }
        add_line(lines, "%-*s%s", LABEL_WIDTH, n == 0 ? label : "", part.c_str());
    }
}

std::string found_columns(const csv::Table& table) {
    std::string names;
    int found = 0;
    for (int c = 0; c < csv::COLUMN_COUNT; ++c) {
        if (table.column[c] < 0) continue;
        ++found;
        names += (names.empty() ? "" : ", ") + cp437::from_utf8(csv::column_name(c));
    }
    // With every known column present, one phrase stands for the whole list of names.
    return found == csv::COLUMN_COUNT ? "alle, die ZEP liest" : names;
}

std::string ignored_columns(const csv::Table& table) {
    std::string names;
    for (int i : table.unknown) names += (names.empty() ? "" : ", ") + cp437::from_utf8(table.header(i));
    return names;
}

// As many of the texts, each wrapped, as fit into the window's first room lines, with a line
// kept free for the note of those left out; how many were shown.
std::size_t add_while_room(Lines& lines, const std::vector<std::string>& texts, int room) {
    std::size_t shown = 0;
    for (const std::string& text : texts) {
        // Rounded up: one character more than LINE_WIDTH counts as two lines.
        const int need = int(text.size() + LINE_WIDTH - 1) / LINE_WIDTH;
        const bool last = shown + 1 == texts.size();
        if (lines.count + need > room - (last ? 0 : 1)) break;
        add_wrapped(lines, text.c_str());
        ++shown;
    }
    return shown;
}

// The rows that are no payments, with their reasons, as many as the room allows.
void add_refused_rows(Lines& lines, const CsvOffer& offer, int room) {
    std::vector<std::string> texts;
    for (const CsvCandidate& c : offer.rows) {
        if (c.refusal.empty()) continue;
        char text[LINE_SIZE];
        std::snprintf(text, sizeof text, "Zeile %ld: %s", c.line, c.refusal.c_str());
        texts.emplace_back(text);
    }
    const long more = long(texts.size() - add_while_room(lines, texts, room));
    if (more > 0) add_line(lines, "... und %ld weitere %s", more, more == 1 ? "Zeile" : "Zeilen");
}

void describe(Lines& lines, const char* path, const CsvOffer& offer) {
    add_line(lines, "%-*s%s, %lu Bytes", LABEL_WIDTH, "Datei:", cp437::from_utf8(path).c_str(),
             static_cast<unsigned long>(offer.size));
    // A table that could not be read has no encoding, separator or columns to show;
    // csv_refusal_lines then gives the reason.
    if (offer.sound) {
        add_line(lines, "%-*s%s, Trennzeichen %s", LABEL_WIDTH, "Kodierung:", csv::encoding_name(offer.table),
                 csv::separator_name(offer.table.separator));
        add_labelled(lines, "Spalten:", found_columns(offer.table), 2);
        if (!offer.table.unknown.empty()) add_labelled(lines, "Nicht gelesen:", ignored_columns(offer.table), 1);
    }
    // Any line here means that the file as a whole is turned down, so no counts follow.
    const std::vector<std::string> refusal = csv_refusal_lines(offer);
    if (!refusal.empty()) {
        add_line(lines, "%s", "");
        for (const std::string& line : refusal) add_wrapped(lines, line.c_str());
        return;
    }
    const long rows = long(offer.rows.size());
    add_line(lines, "%-*s%ld, davon %ld %s", LABEL_WIDTH, "Zeilen:", rows, offer.payments,
             offer.payments == 1 ? "Zahlung" : "Zahlungen");
    // The index is the one examine_csv_file counts under: 0 for transfers, 1 for debits.
    const char* names[2] = {"Überweisungen:"_cp, "Lastschriften:"};
    for (int k = 0; k < 2; ++k)
        if (offer.kinds[k] > 0)
            add_line(lines, "%-*s%ld, Summe %s", LABEL_WIDTH, names[k], offer.kinds[k], amount_text(offer.sums[k]).c_str());
    if (const long changes = sepa_changes(offer, program_mandates(), program_bank_data()); changes > 0)
        add_line(lines, "%-*sfür %ld %s neu oder geändert"_cp, LABEL_WIDTH, "SEPA-Daten:", changes,
                 changes == 1 ? "Konto" : "Konten");
    // first_adjusted is an index into rows and means something only when at least one row was
    // adjusted.
    if (offer.adjusted > 0) {
        const CsvCandidate& first = offer.rows[std::size_t(offer.first_adjusted)];
        add_line(lines, "%-*s%ld %s, zuerst Zeile %ld: %s", LABEL_WIDTH, "Angepasst:", offer.adjusted,
                 offer.adjusted == 1 ? "Zeile" : "Zeilen", first.line, candidate_notes(first).c_str());
    }
    // When there are payments, two lines are held back for the blank line and the room line added
    // at the end; otherwise the refused rows may fill the window.
    if (offer.payments < rows) {
        add_line(lines, "%s", "");
        add_refused_rows(lines, offer, MAX_LINES - (offer.payments > 0 ? 2 : 0));
    }
    if (offer.payments == 0) return;
    add_line(lines, "%s", "");
    add_room_line(lines, offer.payments);
}

// ---- taking the rows -----------------------------------------------------------------

struct CsvImport {
    // A reference only: the offer has to outlive the import.
    const CsvOffer& offer;
    CsvTally tally;
    PaymentEntry entry;
    // full is set once the last slot is filled, stopped once the user declines to go on. Later
    // rows are still walked through, so that each gets its reason in the tally.
    bool full = false, stopped = false;
};

// Account and bank code read off an IBAN whose check digits the form is about to ask about: some
// banks form their IBANs by a rule of their own, and then the account in it is no account number.
void say_account_from_iban(const CsvCandidate& c) {
    char first[80];
    std::snprintf(first, sizeof first, "Konto und Bankleitzahl von Zeile %ld stammen aus der IBAN.", c.line);
    const char* lines[] = {first, "Manche Banken bilden ihre IBANs nach eigener Regel: dann ist das Konto",
                           "darin nicht die Kontonummer, und seine Prüfziffer passt nicht."_cp,
                           "Die SEPA-Dateien nennen die IBAN, wie sie in der Tabelle steht."};
    MessageBoxLines(4, 10, 3, BUTTONS_OK, "Hinweis", lines, 4);
}

void not_taken(CsvImport& im, int row, const std::string& reason) {
    im.tally.not_taken.push_back(CsvTally::NotTaken{row, im.offer.rows[std::size_t(row)].line, reason});
}

// The tests run from the row's own fault to the general ones: a row refused during the examination
// keeps that reason even when the block is full or the user has stopped.
void take_row(CsvImport& im, int row) {
    const CsvCandidate& c = im.offer.rows[std::size_t(row)];
    if (!c.refusal.empty()) return not_taken(im, row, c.refusal);
    if (im.full) return not_taken(im, row, CSV_NO_ROOM);
    if (im.stopped) return not_taken(im, row, CSV_NOT_READ);
    bool changed = false;
    const Mandate entry = sepa_entry_of_row(im.offer, row, program_mandates(), program_bank_data(), changed);
    // No row in part: a payment whose payee's SEPA data cannot be kept is not taken either.
    if (changed && !sepa_entry_fits(entry))
        return not_taken(im, row, CSV_NO_SEPA_ROOM);

    // Noted before the entry, so that the tally names the slot this payment went into even if
    // entering it moves the current one.
    const int slot = payment_block.current_index;
    // Run on demand and not stored: once before the entry, to see whether the check digits will be
    // questioned, and once after a refusal, to word the reason.
    const auto check = [&] { return check_payment(c.payment, payment_block, slot, program_bank_data(), &im.entry.keys); };
    if (c.account_from_iban && (check().questions & QUESTION_CHECK_DIGITS)) say_account_from_iban(c);
    if (enter_payment(c.payment, im.entry) == 1) {
        CsvTally& t = im.tally;
        // The first slot is set only by the first payment taken, the last one by each.
        if (t.taken++ == 0) t.first_slot = slot;
        t.last_slot = slot;
        im.full = slot == SLOT_COUNT - 1;
        // Stored only after the payment is in, so a row the form refuses leaves no SEPA data
        // behind. Only a successful store is counted.
        if (changed && store_mandate(entry)) ++t.sepa_stored;
        return;
    }
    // Refused, the slot is fresh again: the check says why.
    not_taken(im, row, form_refusal_text(check()));
    char text[64];
    std::snprintf(text, sizeof text, "Zeile %ld nicht übernommen. Weiter einlesen?"_cp, c.line);
    // Anything but OK stops the import; the payments already taken stay, and the remaining rows
    // are listed as not read.
    if (MessageBox(centred_column(text), 12, 3, BUTTONS_OK_CANCEL, TITLE, text) != 1) im.stopped = true;
}

void report(const CsvTally& tally) {
    const CsvReport r = csv_report(tally);
    Lines lines;
    for (const std::string& line : r.summary) add_wrapped(lines, line.c_str());
    const std::size_t shown = add_while_room(lines, r.reasons, MAX_LINES);
    if (shown < r.reasons.size()) add_line(lines, "... und %zu weitere", r.reasons.size() - shown);
    show_lines(TITLE, lines, false);
}

// ---- the export ----------------------------------------------------------------------

struct Targets {
    char rows[2][LIST_TEXT_SIZE];
};

void target_row(int entry, char* text, void* context) {
    std::snprintf(text, LIST_TEXT_SIZE, "%s", static_cast<const Targets*>(context)->rows[entry]);
}

}  // namespace

void import_csv_command() {
    CsvFiles list = csv_files();
    if (list.files.empty()) {
        char text[80];
        std::snprintf(text, sizeof text, "Keine CSV-Datei auf Laufwerk %c: oder im Programmverzeichnis!", list.drive);
        message(3, TITLE, text);
        return;
    }
    ListPicker picker{LIST_CSV_FILES, "Auswahl einer CSV-Datei", int(list.files.size()), file_row, nullptr, &list};
    const int chosen = run_list_picker(picker);
    if (chosen < 0) return;
    const CsvFile& f = list.files[std::size_t(chosen)];
    // A file of the drive gets its path as in "A:\Zahlungen.csv", one of the program directory its
    // bare name. The temporary string lives until the call returns.
    import_csv_file(((f.on_drive ? std::string(1, list.drive) + ":\\" : std::string()) + f.name).c_str());
}

void import_csv_file(const char* path) {
    LoadedFile file;
    switch (load_bounded_file(path, csv::MAX_FILE_BYTES, file)) {
        case LOAD_OK: break;
        case LOAD_TOO_LARGE: message(4, TITLE, "Die Datei ist zu groß für ZEP (mehr als 4 MB)!"_cp); return;
        default: message(4, TITLE, "Die Datei kann nicht gelesen werden!"); return;
    }
    // The options hold a pointer to this date, so it has to stay alive through the examination.
    const platform::Date today = dos::get_date();
    const CsvImportOptions options{sepa_settings.currency, sepa_settings.output == OUTPUT_SEPA,
                                   payment_block.entry_kind, &today};
    const auto offer = std::make_unique<CsvOffer>();
    examine_csv_file(std::string_view(reinterpret_cast<const char*>(file.data.get()), file.size), options, *offer);
    // The file's bytes are released here while the offer's table is read further on, so nothing in
    // the offer may point into them.
    file = LoadedFile{};

    Lines lines;
    describe(lines, path, *offer);
    const bool ask = offer->payments > 0;
    // The window is shown in either case, which is why show_lines stands first; without a payment
    // there is nothing to confirm and the import ends after it.
    if (show_lines(TITLE, lines, ask) != 1 || !ask) return;

    CsvImport im{*offer, {}, {}};
    im.tally.rows = long(offer->rows.size());
    // Nothing has been entered yet, so both early returns leave without a report. Any other result
    // means that the slot is open and end_payment_entry has to follow the rows.
    switch (open_slot_at_end(im.entry)) {
        case 0: return;  // the form on the screen was refused: its message has been shown
        case -1: message(4, TITLE, "Der Block ist voll!"); return;
        default: break;
    }
    for (int row = 0; row < int(offer->rows.size()); ++row) take_row(im, row);
    end_payment_entry(im.entry);
    // The payees' SEPA data are kept with the payees.
    if (im.tally.sepa_stored > 0 && !save_mandates()) im.tally.sepa_stored = 0;
    // Comes after the save, because a failed save has set sepa_stored to 0 and csv_report then
    // leaves out the line about SEPA data. The payments taken are reported all the same.
    report(im.tally);
}

void export_csv_command() {
    // The form on the screen has to be settled before the block is counted; if that does not
    // succeed, nothing is exported.
    if (settle_form() != 1) return;
    // save_index is the index of the last payment, so index 4 means 5 payments.
    const int count = payment_block.save_index + 1;
    char name[24];
    std::snprintf(name, sizeof name, "%s.csv", payment_block.block_file_name);
    const char drive = drive_letter();
    Targets targets;
    std::snprintf(targets.rows[0], LIST_TEXT_SIZE, "Laufwerk %c:           %c:\\%s", drive, drive, name);
    std::snprintf(targets.rows[1], LIST_TEXT_SIZE, "Programmverzeichnis   %s", name);
    ListPicker picker{LIST_CSV_TARGETS, "Ziel der CSV-Datei", 2, target_row, nullptr, &targets};
    const int chosen = run_list_picker(picker);
    if (chosen < 0) return;
    const bool on_drive = chosen == 0;
    const std::string path = on_drive ? std::string(1, drive) + ":\\" + name : std::string(name);

    if (dos::exists(path)) {
        char question[64];
        std::snprintf(question, sizeof question, "%s gibt es dort schon. Überschreiben?"_cp, name);
        if (MessageBox(centred_column(question), 12, 4, BUTTONS_YES_NO, EXPORT_TITLE, question) != 1) return;
    }
    // The whole table is built before the file is created, so only writing is left to go wrong
    // while it is open.
    const std::string bytes = block_csv(payment_block, count, program_mandates(), program_bank_data(), currency_name());
    dos::remove_stale_temporaries(path);
    dos::FileWriter writer;
    if (!writer.create(path)) {
        report_file_error(FileError::CREATE);
        return;
    }
    // The result counts only after commit; if writing or committing fails, abort gives the attempt
    // up. Either failure is reported as a full medium, worded for the place chosen.
    if (!writer.write(bytes.data(), bytes.size()) || !writer.commit()) {
        writer.abort();
        report_file_error(on_drive ? FileError::DISKETTE_FULL : FileError::DISK_FULL);
        return;
    }
    announce_result("CSV-Datei " + cp437::to_utf8(path) + " geschrieben");
    char text[80];
    std::snprintf(text, sizeof text, "%s geschrieben: %d %s.", path.c_str(), count, count == 1 ? "Zahlung" : "Zahlungen");
    message(3, EXPORT_TITLE, text);
}
