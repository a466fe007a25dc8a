/*
 * Carries the printer choice between Drucker.ini, the global printer_settings and the platform's
 * printer. The shared settings reader passes lines one at a time to take_line, which fills the
 * settings and notes what it cannot accept; reading the file and parsing a text both go this way.
 * Loading and saving both hand the choice on through apply_printer_settings. For a save,
 * save_whole_file also gets printer_settings_accepted, which tells whether a file reads without
 * any note.
 */
#include "settings/printer_settings.h"

#include <cstdio>
#include <cstring>

#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/damaged_file.h"

namespace {

constexpr const char* PRINTER_SETTINGS_FILE = "Drucker.ini";
constexpr int MAX_FILE_BYTES = 4096;  // three lines; the rest is not read

enum Key { PRINT_TO, PRINTER, PDF_FOLDER, KEY_COUNT };
constexpr const char* KEY_NAMES[KEY_COUNT] = {"Ausgabe", "Drucker", "PDF-Ordner"};
// The values of "Ausgabe", from PRINT_TO_FILE on.
constexpr const char* PRINT_TO_VALUES[] = {"Datei", "Drucker", "PDF-Ordner", nullptr};

// Travels through the reader as its untyped context pointer. A fresh one per pass starts with seen
// all false, so duplicates are judged within one text.
struct Reading {
    PrinterSettings& s;
    SettingsNotes& notes;
    bool seen[KEY_COUNT] = {};
};

// A name or folder fits its field whole and holds no control character.
template <int N>
bool take_text(const SettingsLine& line, char (&field)[N]) {
    // One byte is left for the terminator: a field of 128 takes at most 127 bytes. An empty value
    // passes.
    if (line.value_length >= N) return false;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    for (int i = 0; i < line.value_length; ++i)
        if (static_cast<unsigned char>(line.value[i]) < 0x20) return false;
    std::memcpy(field, line.value, std::size_t(line.value_length));
    field[line.value_length] = 0;
    return true;
}

void take_line(const SettingsLine& line, void* context) {
    Reading& r = *static_cast<Reading*>(context);
    int key = -1;
    for (int k = 0; k < KEY_COUNT; ++k)
        if (same_settings_text(line.key, line.key_length, KEY_NAMES[k])) key = k;
    if (key < 0) {
        add_settings_note(r.notes, line, "unbekannter Name"_cp);
        return;
    }
    if (r.seen[key]) {
        add_settings_note(r.notes, line, "doppelt, nicht beachtet"_cp);
        return;
    }
    // Set before the value is checked: a bad first line uses up its key, and a good second one is
    // still noted as a duplicate.
    r.seen[key] = true;
    const PrinterSettings defaults;
    bool good = true;
    switch (key) {
        case PRINT_TO: {
            const int index = settings_value_index(line, PRINT_TO_VALUES);
            good = index >= 0;
            // "PDF-Ordner" has index 2 and gives 1 + 2 = 3, PRINT_TO_PDF_FOLDER, so the list must
            // keep the order of the constants.
            r.s.print_to = good ? std::int16_t(PRINT_TO_FILE + index) : defaults.print_to;
            break;
        }
        case PRINTER:
            good = take_text(line, r.s.printer);
            if (!good) std::memcpy(r.s.printer, defaults.printer, sizeof defaults.printer);
            break;
        case PDF_FOLDER:
            // An empty folder is no folder: the default one is proposed.
            good = line.value_length > 0 && take_text(line, r.s.pdf_folder);
            if (!good) std::memcpy(r.s.pdf_folder, defaults.pdf_folder, sizeof defaults.pdf_folder);
            break;
        default: break;
    }
    if (!good) add_settings_note(r.notes, line, "ungültiger Wert, Standard gilt"_cp);
}

// Reads the file's settings; false when it is not there.
bool read_printer_settings(const char* name, PrinterSettings& s, SettingsNotes& notes) {
    s = PrinterSettings{};
    Reading reading{s, notes};
    return read_settings_file(name, MAX_FILE_BYTES, notes, take_line, &reading);
}

// A save would lose the text of a line the settings left out: such a file is kept aside first.
bool printer_settings_accepted(const char* name) {
    // Read into throwaway objects, so that the settings in use and their notes stay untouched.
    PrinterSettings s;
    SettingsNotes notes;
    read_printer_settings(name, s, notes);
    return notes.count == 0;
}

}  // namespace

PrinterSettings parse_printer_settings(const char* text, int length, SettingsNotes& notes) {
    PrinterSettings s;
    Reading reading{s, notes};
    read_settings_lines(text, length, notes, take_line, &reading);
    return s;
}

int printer_settings_text(const PrinterSettings& s, char* out, int size) {
    // Not chosen yet: no Ausgabe line, so that the choice stays automatic.
    const bool chosen = s.print_to >= PRINT_TO_FILE && s.print_to <= PRINT_TO_PDF_FOLDER;
    return std::snprintf(out, std::size_t(size), "%s%s%sDrucker=%s\nPDF-Ordner=%s\n", chosen ? "Ausgabe=" : "",
                         chosen ? PRINT_TO_VALUES[s.print_to - PRINT_TO_FILE] : "", chosen ? "\n" : "",
                         s.printer, s.pdf_folder);
}

void apply_printer_settings() {
    const PrinterSettings& s = printer_settings;
    bios::PrinterChoice choice;
    switch (s.print_to) {
        case PRINT_TO_FILE: choice.kind = bios::PrinterKind::Spool; break;
        case PRINT_TO_PRINTER: choice = {bios::PrinterKind::Cups, s.printer}; break;
        case PRINT_TO_PDF_FOLDER: choice = {bios::PrinterKind::PdfFolder, s.pdf_folder}; break;
        // PRINT_TO_AUTOMATIC and any unknown number leave the choice as PrinterChoice starts out.
        default: break;
    }
    bios::printer_choose(choice);
}

void load_printer_settings() {
    printer_settings = PrinterSettings{};
    read_printer_settings(PRINTER_SETTINGS_FILE, printer_settings, printer_settings_notes);
    apply_printer_settings();
}

bool save_printer_settings() {
    // Handed over before the file is written, so the new choice does not depend on the write
    // succeeding.
    apply_printer_settings();
    // The fixed text takes at most 40 bytes, the two fields 127 and 255, the terminator one: 423
    // of 448.
    char text[64 + PRINTER_NAME_SIZE + PDF_FOLDER_SIZE];
    const int length = printer_settings_text(printer_settings, text, int(sizeof text));
    return save_whole_file(PRINTER_SETTINGS_FILE, printer_settings_accepted, text, std::size_t(length));
}
