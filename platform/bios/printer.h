// BIOS printer service (interrupt 0x17) on LPT1, standing in with a spool, a print command or PDF
// files, chosen by ZEP_PRINTER when a printout begins:
//   unset          the spool "LPT1.PRN" in the program directory gets the code page 437 bytes
//                  as a printer receives them (appended);
//   /path          that file is the spool;
//   '|command'     each printout is handed to the command in one piece, converted to UTF-8 with
//                  its form feeds (one print job per printout);
//   a directory    (existing, or written with a trailing '/') or a path ending in ".pdf": each
//                  printout becomes a PDF, named NAME-YYYY-MM-DD-HHMMSS.pdf in the directory, or
//                  that one file.
// A printout runs from printer_begin to printer_end. The spool stays open for it and is written
// in large pieces; a command or a PDF gets the whole printout at its end, so an abandoned one
// leaves no job and no file behind. Whatever cannot be written, opened, closed or run makes the
// printer "off line" (selected bit clear) until a retry succeeds.
#pragma once

#include <cstdint>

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

// How a printout looks on a page: the name its PDF is called by ("Zahlungsliste") and the
// characters per inch the printer is set to.
struct PrintoutFormat {
    const char* name = "Ausdruck";
    int characters_per_inch = 10;
};
// Begins a printout; nothing is opened before its first character.
void printer_begin(int port, const PrintoutFormat& format);
// Sends the rest of the printout out: the spool written and closed, the command run (it must
// exit with 0), the PDF written. Ready when it went out; off line when it did not, and the
// printout stays, so that calling again retries.
std::uint8_t printer_end(int port);
// Gives the printout up: the spool keeps what was sent (it is the paper); a command or a PDF
// gets nothing.
void printer_abandon(int port);
// What was sent so far reaches the spool now (before the program waits for the user to feed a
// sheet); a command or a PDF still waits for the end.
void printer_flush(int port);
// At program end: a printout still under way is abandoned.
void printer_close();

}  // namespace bios
