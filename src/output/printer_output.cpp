#include "output/printer_output.h"

#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

std::int16_t margin = 0;

namespace {

constexpr int LPT1 = 0;
constexpr std::uint8_t STATUS_MASK = 0xB9;
constexpr std::uint8_t STATUS_READY = 0x90;  // not busy, selected, no error
constexpr std::uint8_t STATUS_BUSY = 0x10;   // selected and busy, no error

std::uint8_t read_status() { return bios::printer_status(LPT1) & STATUS_MASK; }

// The message for a status that is neither ready nor busy; nullptr when there is none.
// Padded to one width so that every box is the same size.
const char* status_message(std::uint8_t status) {
    if (!(status & bios::PRINTER_SELECTED)) return "  Drucker nicht ON-LINE!   "_cp;
    if (status & bios::PRINTER_IO_ERROR) return "    Übertragungsfehler!    "_cp;
    if (status & bios::PRINTER_TIME_OUT) return "     Time-Out-Fehler!      "_cp;
    if (status & bios::PRINTER_OUT_OF_PAPER) return "Kein Papier mehr vorhanden!"_cp;
    return nullptr;
}

}  // namespace

int send_to_printer(const char* text) {
    for (const char* p = text; *p; ++p) {
        std::uint8_t status = read_status();
        while (status == STATUS_BUSY) status = read_status();
        while (status != STATUS_READY) {
            if (const char* message = status_message(status)) {
                if (MessageBox(20, 12, 4, BUTTONS_OK_CANCEL, "Fehler", message) == 0) return 0;
            }
            status = read_status();
        }
        bios::printer_write(LPT1, static_cast<std::uint8_t>(*p));
    }
    return 1;
}

int print_text(const char* text) {
    for (int i = 0; i < margin; ++i)
        if (!send_to_printer(" ")) return 0;
    return send_to_printer(text);
}

int report_file_error(int kind) {
    const char* message = nullptr;
    switch (kind) {
    case FILE_ERROR_CREATE: message = "Datei kann nicht erzeugt werden!"; break;
    case FILE_ERROR_DISK_FULL: message = "Plattenkapazität ist erschöpft!"_cp; break;
    case FILE_ERROR_DISKETTE_FULL: message = "Diskettenkapazität ist erschöpft!"_cp; break;
    default: return 0;
    }
    return MessageBox(17, 12, 4, BUTTONS_OK, "Fehler", message);
}
