/*
 * Sends printouts to the first printer port and deals with its errors. begin_printout opens the
 * job and stores its name and title; the text then runs from print_pages through print_page and
 * print_text to send_to_printer, which writes single bytes. end_printout finishes the job or
 * abandons it. Sending and ending share until_ready, which puts each printer error to the user. A
 * cancel there comes back as 0 through all these calls, and the caller hands it to end_printout as
 * sent.
 */
#include "printer_output/printer_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "printer_output/printer_output_state.h"
#include "ui/message_box.h"
#include "ui/window_title.h"

namespace {

constexpr int LPT1 = 0;
// Clears the bits 0x46, which play no part here, so that a status can be compared whole with the
// two values below: 0xD0 becomes 0x90, ready.
constexpr std::uint8_t STATUS_MASK = 0xB9;
constexpr std::uint8_t STATUS_READY = 0x90;  // not busy, selected, no error
constexpr std::uint8_t STATUS_BUSY = 0x10;   // selected and busy, no error

std::uint8_t read_status() { return bios::printer_status(LPT1) & STATUS_MASK; }

// The message for a status that is neither ready nor busy; nullptr when there is none.
// Padded to one width so that every box is the same size.
const char* status_message(std::uint8_t status) {
    // The order decides when several bits are set: a printer that is off line and also out of
    // paper is reported as off line.
    if (!(status & bios::PRINTER_SELECTED)) return "  Drucker nicht ON-LINE!   "_cp;
    if (status & bios::PRINTER_IO_ERROR) return "    Übertragungsfehler!    "_cp;
    if (status & bios::PRINTER_TIME_OUT) return "     Time-Out-Fehler!      "_cp;
    if (status & bios::PRINTER_OUT_OF_PAPER) return "Kein Papier mehr vorhanden!"_cp;
    return nullptr;
}

const char* NO_SUBJECT() { return ""; }
// Gives subject a function from the start, because begin_printout calls it without a test for
// null.
constexpr PrinterOutputLinks UNLINKED{NO_SUBJECT};

// What a CUPS destination answered, below the status message: what happened, then its own words
// (a line of them each, cut into lines that fit the box). 0 lines when it said nothing.
struct ProblemLines {
    char text[MESSAGE_MAX_LINES][MESSAGE_MAX_LENGTH + 1];
    int count = 0;

    void add(const std::string& cp437_line) {
        std::string_view rest = cp437_line;
        while (!rest.empty() && count < MESSAGE_MAX_LINES) {
            // A piece takes at most 56 characters and ends at its last blank if that lies beyond
            // position 20, otherwise it is cut hard. Of 70 characters with that blank at position
            // 50, the first line gets 50 and the next 19, the blank itself being dropped.
            std::size_t n = std::min<std::size_t>(rest.size(), 56);
            if (n < rest.size()) {
                const std::size_t blank = rest.substr(0, n).rfind(' ');
                if (blank != std::string_view::npos && blank > 20) n = blank;
            }
            std::snprintf(text[count++], sizeof text[0], "%.*s", int(n), rest.data());
            rest.remove_prefix(n);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        }
    }
};

// The server's words in the screen's code page; its typographic quotes („Ziel“) become plain ones.
std::string box_text(std::string_view utf8) {
    std::string plain;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        // decode_utf8 moves i past the character, which is all that advances the loop; at keeps
        // its start, so that other characters are copied with their own bytes and converted
        // together at the end.
        const char32_t c = cp437::decode_utf8(utf8, i);
        if (c == U'\u201E' || c == U'\u201C' || c == U'\u201D' || c == U'\u00AB' || c == U'\u00BB') plain += '"';
        else if (c == U'\u201A' || c == U'\u2018' || c == U'\u2019') plain += '\'';
        else plain.append(utf8.substr(at, i - at));
    }
    return cp437::from_utf8(plain);
}

ProblemLines problem_lines(const bios::PrinterProblem& p) {
    using Kind = bios::PrinterProblem::Kind;
    ProblemLines lines;
    const std::string name = box_text(p.destination);
    switch (p.kind) {
        // Without a problem the reason is ignored too, and the count of 0 makes printer_error_box
        // show the plain message.
        case Kind::None: return lines;
        case Kind::Refused: lines.add("Drucker " + name + " nimmt den Auftrag nicht an:"); break;
        case Kind::Stopped: lines.add("Drucker " + name + " ist angehalten."_cp); break;
        case Kind::Failed: lines.add("Auftrag für Drucker "_cp + name + " abgebrochen."); break;
        case Kind::NotFound:
            lines.add(name.empty() ? std::string("Kein Standarddrucker eingerichtet.")
                                   : "Drucker " + name + " nicht gefunden.");
            break;
        case Kind::Unreachable: lines.add("Kein Druckserver (CUPS) erreichbar."); break;
    }
    std::string_view reason = p.reason;
    while (!reason.empty()) {
        // The last line needs no line feed: find then gives npos, and both min calls hold the cut
        // at the end of the text. Empty lines vanish, since add makes nothing of an empty string.
        const std::size_t end = std::min(reason.find('\n'), reason.size());
        lines.add(box_text(reason.substr(0, end)));
        reason.remove_prefix(std::min(end + 1, reason.size()));
    }
    return lines;
}

// The status message, and below it what the destination answered.
int printer_error_box(const char* message) {
    const ProblemLines problem = problem_lines(bios::printer_problem());
    if (problem.count == 0) return MessageBox(20, 12, 4, BUTTONS_OK_CANCEL, "Fehler", message);
    const char* lines[MESSAGE_MAX_LINES + 1] = {message};
    int widest = int(std::strlen(message));
    // One line of the box is already taken by the status message, so the answer may lose its last
    // line.
    const int count = std::min(problem.count, MESSAGE_MAX_LINES - 1);
    for (int i = 0; i < count; ++i) {
        lines[i + 1] = problem.text[i];
        widest = std::max(widest, int(std::strlen(problem.text[i])));
    }
    // Centred on 80 columns with 6 for the frame, and raised by half the added lines: a widest
    // line of 40 and 4 added lines give column 17, row 10.
    return MessageBoxLines((80 - widest - 6) / 2, 12 - count / 2, 4, BUTTONS_OK_CANCEL, "Fehler", lines,
                           count + 1);
}

// Waits while the printer is busy and shows the message of each status that is neither ready
// nor busy, asking status again after every retry. 1 once ready, 0 when the user cancels.
int until_ready(std::uint8_t (*status_now)()) {
    std::uint8_t status = status_now();
    while (status == STATUS_BUSY) status = status_now();
    while (status != STATUS_READY) {
        if (const char* message = status_message(status)) {
            if (printer_error_box(message) == 0) return 0;
        }
        status = status_now();
    }
    return 1;
}

// The window's title tells where the printout went.
void announce_place(const char* name) {
    using Kind = bios::PrintoutPlace::Kind;
    // Valid only after the job has ended, so end_printout calls this last; Kind::None leaves the
    // title as it is.
    const bios::PrintoutPlace& place = bios::printer_last_place();
    switch (place.kind) {
        case Kind::Spool:
        case Kind::Pdf: announce_result(std::string(name) + " in " + place.where + " geschrieben"); break;
        case Kind::Command: announce_result(std::string(name) + " an " + place.where + " übergeben"); break;
        case Kind::Cups: announce_result(std::string(name) + " an Drucker " + place.where + " gesendet"); break;
        case Kind::None: break;
    }
}


// Ending the printout, tried again on every retry.
std::uint8_t end_status() { return bios::printer_end(LPT1) & STATUS_MASK; }

}  // namespace

int send_to_printer(const char* text) {
    for (const char* p = text; *p; ++p) {
        // The status is checked before every byte, so an error stops the text at the byte it met
        // and a retry goes on from there, with nothing sent twice.
        if (read_status() != STATUS_READY && !until_ready(read_status)) return 0;
        bios::printer_write(LPT1, static_cast<std::uint8_t>(*p));
    }
    return 1;
}

PrinterOutputLinks printer_output_links = UNLINKED;

void reset_printer_output_links() { printer_output_links = UNLINKED; }

void begin_printout(const char* name, std::int16_t pitch) { begin_printout(name, pitch, nullptr); }

void begin_printout(const char* name, std::int16_t pitch, pdf::Codes (*codes)()) {
    const char* subject = printer_output_links.subject();
    // Without a subject the shorter format avoids a trailing blank; its unused argument is ignored
    // by snprintf.
    std::snprintf(printout_title, sizeof printout_title, *subject ? "ZEP %s %s" : "ZEP %s", name, subject);
    // Only the pointer is stored, and end_printout reads it again, so name must stay valid until
    // then.
    printout_name = name;
    bios::printer_begin(LPT1, {name, pitch == 1 ? 12 : 10, printout_title, codes});
}

int end_printout(int sent) {
    // With sent 0 the job is never offered to the printer for ending. A cancel during the ending
    // leads to the same printer_abandon.
    if (sent && until_ready(end_status)) {
        announce_place(printout_name);
        return 1;
    }
    bios::printer_abandon(LPT1);
    return 0;
}

int paper_prompt(std::int16_t manual_feed) {
    if (manual_feed != 1) return 1;
    bios::printer_flush(LPT1);
    return MessageBox(18, 12, 3, BUTTONS_OK_CANCEL, "Drucker", "Nach Papierzuführung OK wählen!"_cp) == 1;
}

int print_text(const char* text) {
    // The blanks go out once per text, not after line feeds inside it, and each can meet a printer
    // error of its own.
    for (int i = 0; i < margin; ++i)
        if (!send_to_printer(" ")) return 0;
    return send_to_printer(text);
}

void add_print_line(PrintPage& page, const char* format, ...) {
    char line[256];
    std::va_list args;
    va_start(args, format);
    // A line that is too long loses its tail, and with it any line feed or form feed at its end.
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
    // Three pages without prompt_first ask for paper twice, before the second and the third. A
    // cancelled prompt ends the printout just as a printer error does; an empty printout returns 1
    // without asking.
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

const char* file_error_text(FileError error) {
    switch (error) {
    case FileError::CREATE: return "Datei kann nicht erzeugt werden!";
    case FileError::DISK_FULL: return "Plattenkapazität ist erschöpft!"_cp;
    case FileError::DISKETTE_FULL: return "Diskettenkapazität ist erschöpft!"_cp;
    // No default case, so that a compiler can warn when a new FileError has no text here.
    case FileError::NONE: break;
    }
    return "";
}

int report_file_error(FileError error) {
    const char* message = file_error_text(error);
    if (!message[0]) return 0;
    return MessageBox(17, 12, 4, BUTTONS_OK, "Fehler", message);
}
