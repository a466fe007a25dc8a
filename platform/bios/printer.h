// BIOS printer service (interrupt 0x17) on LPT1, standing in with a spool: every character sent
// is appended to "LPT1.PRN" in the program directory (code page 437 bytes as a printer gets
// them). ZEP_PRINTER=/path names another file; ZEP_PRINTER='|command' hands each printout (up to
// and including its form feed and the carriage return after it) to the command, converted to UTF-8.
#pragma once

#include <cstdint>

namespace bios {

inline constexpr std::uint8_t PRINTER_NOT_BUSY = 0x80;
inline constexpr std::uint8_t PRINTER_OUT_OF_PAPER = 0x20;
inline constexpr std::uint8_t PRINTER_SELECTED = 0x10;
inline constexpr std::uint8_t PRINTER_IO_ERROR = 0x08;
inline constexpr std::uint8_t PRINTER_TIME_OUT = 0x01;

std::uint8_t printer_init(int port);
// Ready (0x90) while the spool can be opened; selected bit clear ("off line") otherwise.
std::uint8_t printer_status(int port);
std::uint8_t printer_write(int port, std::uint8_t ch);

// Test hook: force a status (e.g. 0x80 = off line) until cleared with -1.
void printer_force_status(int status);
// Test hook: force the status once this many more characters have been written (a printer
// that fails in the middle of a line).
void printer_force_status_after(long characters, int status);
// Sends any pending piped printout (called at program end).
void printer_flush();

}  // namespace bios
