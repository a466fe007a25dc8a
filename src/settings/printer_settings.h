// Where printouts go, kept in "Drucker.ini" beside "ZEP.ini" (which keeps its 27 bytes): UTF-8
// lines key=value, as "SEPA.ini". ZEP_PRINTER, when set, goes before all of it.
//   Ausgabe=Datei | Drucker | PDF-Ordner   (missing: not chosen yet, see PRINT_TO_AUTOMATIC)
//   Drucker=<the CUPS destination>
//   PDF-Ordner=<a folder; "~/" is the home directory>
#pragma once

#include <cstdint>

#include "settings/settings_lines.h"

inline constexpr std::int16_t PRINT_TO_AUTOMATIC = 0;  // the CUPS default destination, else the file
inline constexpr std::int16_t PRINT_TO_FILE = 1;       // "LPT1.PRN" in the program directory
inline constexpr std::int16_t PRINT_TO_PRINTER = 2;    // the CUPS destination named
inline constexpr std::int16_t PRINT_TO_PDF_FOLDER = 3; // a PDF file per printout in the folder

inline constexpr int PRINTER_NAME_SIZE = 128;  // CUPS allows 127 bytes
inline constexpr int PDF_FOLDER_SIZE = 256;

struct PrinterSettings {
    std::int16_t print_to = PRINT_TO_AUTOMATIC;
    char printer[PRINTER_NAME_SIZE] = "";           // UTF-8; empty: the default destination
    char pdf_folder[PDF_FOLDER_SIZE] = "~/Ausdrucke";  // UTF-8
};

extern PrinterSettings printer_settings;
// What reading "Drucker.ini" found wrong, for the note at start.
extern SettingsNotes printer_settings_notes;

// Reads "Drucker.ini" and hands the choice to the printer. A missing file keeps the defaults; a
// line with an unknown key or a bad value keeps that setting's default and is noted.
void load_printer_settings();
// Writes "Drucker.ini" the safe way (a file with a line the settings left out is kept aside as
// "Drucker.ini.defekt" first) and hands the choice to the printer. Reports its own failures;
// true when it was written.
bool save_printer_settings();
// The file's text for the settings s, and the settings a text gives (notes into notes).
int printer_settings_text(const PrinterSettings& s, char* out, int size);
PrinterSettings parse_printer_settings(const char* text, int length, SettingsNotes& notes);
// The printer's choice for the settings (ZEP_PRINTER still goes first).
void apply_printer_settings();
