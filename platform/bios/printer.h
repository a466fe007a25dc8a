// BIOS printer service (interrupt 0x17) on LPT1, standing in with a spool, a CUPS destination,
// a print command or PDF files. Where a printout goes is decided when it begins: ZEP_PRINTER
// first, whatever the program chose:
//   unset          the program's choice (printer_choose); until it makes one, the CUPS default
//                  destination when there is one, else the spool;
//   /path          that file is the spool;
//   '|command'     each printout is handed to the command in one piece, converted to UTF-8 with
//                  its form feeds (one print job per printout);
//   a directory    (existing, or written with a trailing '/') or a path ending in ".pdf": each
//                  printout becomes a PDF, named NAME-YYYY-MM-DD-HHMMSS.pdf in the directory
//                  (made when missing), or that one file.
// The spool "LPT1.PRN" in the program directory gets the code page 437 bytes as a printer
// receives them (appended); a CUPS destination gets each printout as one job of UTF-8 text.
// A printout runs from printer_begin to printer_end. The spool stays open for it and is written
// in large pieces; a job, a command or a PDF gets the whole printout at its end, so an abandoned
// one leaves no job and no file behind. Whatever cannot be written, opened, closed, run or
// printed makes the printer "off line" (selected bit clear) until a retry succeeds;
// printer_problem says what a CUPS destination answered.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pdf/printout_pdf.h"

namespace bios {

inline constexpr std::uint8_t PRINTER_NOT_BUSY = 0x80;
inline constexpr std::uint8_t PRINTER_OUT_OF_PAPER = 0x20;
inline constexpr std::uint8_t PRINTER_SELECTED = 0x10;
inline constexpr std::uint8_t PRINTER_IO_ERROR = 0x08;
inline constexpr std::uint8_t PRINTER_TIME_OUT = 0x01;
inline constexpr std::uint8_t PRINTER_READY = PRINTER_NOT_BUSY | PRINTER_SELECTED;

std::uint8_t printer_init(int port);
// Ready (0x90), or off line (0x80) while the spool cannot be opened or a write failed. Outside a
// printout asking creates nothing; inside one it opens the spool, or retries a failed write.
std::uint8_t printer_status(int port);
// Sends one character; a character outside any printout begins one (named "Ausdruck").
std::uint8_t printer_write(int port, std::uint8_t ch);

// How a printout looks on a page: the name its PDF is called by ("Zahlungsliste"), the
// characters per inch the printer is set to, the title of its job and PDF (code page 437;
// null: the name), and what gives the codes a PDF of it ends with, asked only when it becomes
// a PDF (the spool, a command and CUPS get the printed text alone; null: none).
struct PrintoutFormat {
    const char* name = "Ausdruck";
    int characters_per_inch = 10;
    const char* title = nullptr;
    pdf::Codes (*codes)() = nullptr;
};

// Where printouts go while ZEP_PRINTER is unset.
enum class PrinterKind {
    Automatic,  // the CUPS default destination when there is one, else the spool
    Spool,      // "LPT1.PRN" in the program directory
    Cups,       // the CUPS destination named (empty: the default one)
    PdfFolder,  // a PDF per printout in the folder named ("~/" is the home directory)
};
struct PrinterChoice {
    PrinterKind kind = PrinterKind::Automatic;
    std::string name;  // the destination or the folder, UTF-8
};
// From the next printout on; asks nothing yet.
void printer_choose(const PrinterChoice& choice);

// Why the last printer_end did not go out, as far as a CUPS destination told.
struct PrinterProblem {
    enum class Kind { None, Refused, Stopped, Failed, NotFound, Unreachable } kind = Kind::None;
    std::string destination;  // UTF-8
    std::string reason;       // the server's or the printer's own words, UTF-8, lines by "\n"
};
const PrinterProblem& printer_problem();

// Where the last printout that went out went: the spool or PDF file, the command, or the CUPS
// destination (UTF-8).
struct PrintoutPlace {
    enum class Kind { None, Spool, Command, Pdf, Cups } kind = Kind::None;
    std::string where;
};
const PrintoutPlace& printer_last_place();
// Begins a printout; nothing is opened before its first character.
void printer_begin(int port, const PrintoutFormat& format);
// Sends the rest of the printout out: the spool written and closed, the command run (it must
// exit with 0), the PDF written. Ready when it went out; off line when it did not, and the
// printout stays, so that calling again retries.
std::uint8_t printer_end(int port);
// Gives the printout up: the spool keeps what was sent (it is the paper); a command or a PDF
// gets nothing, and a job that waits in a stopped queue is cancelled.
void printer_abandon(int port);
// What was sent so far reaches the spool now (before the program waits for the user to feed a
// sheet); a command or a PDF still waits for the end.
void printer_flush(int port);
// At program end: a printout still under way is abandoned.
void printer_close();

}  // namespace bios
