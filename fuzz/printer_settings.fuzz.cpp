// "Drucker.ini": whatever it holds, the choice is one the dialog offers, the names fit their
// fields whole, and the file the program writes of them reads back as the same settings without
// a note.
#include <cstdlib>
#include <cstring>

#include "settings/printer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsNotes notes;
    const PrinterSettings s = parse_printer_settings(reinterpret_cast<const char*>(data), int(size), notes);
    if (s.print_to < PRINT_TO_AUTOMATIC || s.print_to > PRINT_TO_PDF_FOLDER ||
        !std::memchr(s.printer, 0, sizeof s.printer) || !std::memchr(s.pdf_folder, 0, sizeof s.pdf_folder) ||
        !s.pdf_folder[0] || notes.count < 0)
        std::abort();
    for (int i = 0; i < SETTINGS_NOTE_LINES; ++i)
        if (!std::memchr(notes.lines[i], 0, sizeof notes.lines[i])) std::abort();

    char text[64 + PRINTER_NAME_SIZE + PDF_FOLDER_SIZE];
    const int length = printer_settings_text(s, text, int(sizeof text));
    SettingsNotes again_notes;
    const PrinterSettings again = parse_printer_settings(text, length, again_notes);
    if (again.print_to != s.print_to || std::strcmp(again.printer, s.printer) != 0 ||
        std::strcmp(again.pdf_folder, s.pdf_folder) != 0 || again_notes.count != 0)
        std::abort();
    return 0;
}
