// A DTAUS file from a drive, whole in memory for the reader. Bounded: a file larger than
// DTAUS_FILE_LIMIT is not read (at 384 bytes a payment that is far more than any diskette holds).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

inline constexpr std::size_t DTAUS_FILE_LIMIT = 16u << 20;

inline constexpr int LOAD_OK = 0;
inline constexpr int LOAD_MISSING = 1;   // cannot be opened (the drive not ready, no such file)
inline constexpr int LOAD_TOO_LARGE = 2;
inline constexpr int LOAD_FAILED = 3;    // a read error

struct LoadedFile {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
};

// Reads the file named by its DOS name ("A:\DTAUS1.TXT"); the drive's check comes first, as for
// every file on a drive. One of the LOAD_ results.
int load_dtaus_file(std::string_view dos_name, LoadedFile& file);
// The same for a file of another kind, with its own bound.
int load_bounded_file(std::string_view dos_name, std::size_t limit, LoadedFile& file);
