// The one printer path and the standard file-error messages.
#pragma once

#include <cstdint>

extern std::int16_t margin;  // blanks sent before every text

// 1 when everything was sent, 0 when the user gave up on a printer error.
int print_text(const char* text);
int send_to_printer(const char* text);

inline constexpr int FILE_ERROR_CREATE = 1;     // "Datei kann nicht erzeugt werden!"
inline constexpr int FILE_ERROR_DISK_FULL = 2;  // "Plattenkapazität ist erschöpft!"
inline constexpr int FILE_ERROR_DISKETTE_FULL = 3;  // "Diskettenkapazität ist erschöpft!"
int report_file_error(int kind);
