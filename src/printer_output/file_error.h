// What became of writing a file, for the functions that write without a message and the callers
// that report it (report_file_error in printer_output.h).
#pragma once

#include <cstdint>

// Written (NONE), or why not, each with its message.
enum class FileError : std::uint8_t {
    NONE,
    CREATE,         // "Datei kann nicht erzeugt werden!"
    DISK_FULL,      // "Plattenkapazität ist erschöpft!"
    DISKETTE_FULL,  // "Diskettenkapazität ist erschöpft!"
};
