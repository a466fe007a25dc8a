#include "output/printer_output.h"

#include <cstdarg>
#include <cstdio>

#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "ui/message_box.h"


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

// Waits while the printer is busy and shows the message of each status that is neither ready
// nor busy, asking status again after every retry. 1 once ready, 0 when the user cancels.
int until_ready(std::uint8_t (*status_now)()) {
    std::uint8_t status = status_now();
    while (status == STATUS_BUSY) status = status_now();
    while (status != STATUS_READY) {
        if (const char* message = status_message(status)) {
            if (MessageBox(20, 12, 4, BUTTONS_OK_CANCEL, "Fehler", message) == 0) return 0;
        }
        status = status_now();
    }
    return 1;
}

// Ending the printout, tried again on every retry.
std::uint8_t end_status() { return bios::printer_end(LPT1) & STATUS_MASK; }

}  // namespace

int send_to_printer(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (read_status() != STATUS_READY && !until_ready(read_status)) return 0;
        bios::printer_write(LPT1, static_cast<std::uint8_t>(*p));
    }
    return 1;
}

void begin_printout(const char* name, std::int16_t pitch) {
    bios::printer_begin(LPT1, {name, pitch == 1 ? 12 : 10});
}

int end_printout(int sent) {
    if (sent && until_ready(end_status)) return 1;
    bios::printer_abandon(LPT1);
    return 0;
}

int paper_prompt(std::int16_t manual_feed) {
    if (manual_feed != 1) return 1;
    bios::printer_flush(LPT1);
    return MessageBox(18, 12, 3, BUTTONS_OK_CANCEL, "Drucker", "Nach Papierzuführung OK wählen!"_cp) == 1;
}

int print_text(const char* text) {
    for (int i = 0; i < margin; ++i)
        if (!send_to_printer(" ")) return 0;
    return send_to_printer(text);
}

int print_line(const char* format, ...) {
    char line[256];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return print_text(line);
}

void add_print_line(PrintPage& page, const char* format, ...) {
    char line[256];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    page.lines.emplace_back(line);
}

int print_page(const PrintPage& page) {
    for (const std::string& line : page.lines)
        if (!print_text(line.c_str())) return 0;
    return 1;
}

int print_pages(const Printout& printout, std::int16_t manual_feed, bool prompt_first) {
    for (std::size_t page = 0; page < printout.size(); ++page)
        if (((page > 0 || prompt_first) && !paper_prompt(manual_feed)) || !print_page(printout[page])) return 0;
    return 1;
}

std::string printout_bytes(const Printout& printout, int margin_blanks) {
    std::string bytes;
    for (const PrintPage& page : printout)
        for (const std::string& line : page.lines) bytes.append(std::size_t(margin_blanks), ' ').append(line);
    return bytes;
}

const char* file_error_text(int kind) {
    switch (kind) {
    case FILE_ERROR_CREATE: return "Datei kann nicht erzeugt werden!";
    case FILE_ERROR_DISK_FULL: return "Plattenkapazität ist erschöpft!"_cp;
    case FILE_ERROR_DISKETTE_FULL: return "Diskettenkapazität ist erschöpft!"_cp;
    default: return "";
    }
}

int report_file_error(int kind) {
    const char* message = file_error_text(kind);
    if (!message[0]) return 0;
    return MessageBox(17, 12, 4, BUTTONS_OK, "Fehler", message);
}
