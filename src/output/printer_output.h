// The one printer path and the standard file-error messages.
#pragma once

#include <cstdint>
#include <cstdio>

extern std::int16_t margin;  // blanks sent before every text

// 1 when everything was sent, 0 when the user gave up on a printer error.
int print_text(const char* text);
int send_to_printer(const char* text);

// Formats one line (up to 255 bytes) and sends it through print_text: 0 when the user gave up
// on a printer error.
template <typename... Args>
int print_line(const char* format, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return print_text(line);
}

inline constexpr int FILE_ERROR_CREATE = 1;     // "Datei kann nicht erzeugt werden!"
inline constexpr int FILE_ERROR_DISK_FULL = 2;  // "Plattenkapazität ist erschöpft!"
inline constexpr int FILE_ERROR_DISKETTE_FULL = 3;  // "Diskettenkapazität ist erschöpft!"
int report_file_error(int kind);
