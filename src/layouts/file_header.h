// The nine bytes every file of the program's own begins with: 0xFF, 0xFF and a seven-character
// version text such as "ZEP 5.1".
#pragma once

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

struct FileHeader {
    char bytes[9];
};
static_assert(sizeof(FileHeader) == 9);

// A version text is seven characters: the array type holds them and the terminator.
using VersionText = char[8];

// The header a writer puts before its data.
constexpr FileHeader file_header(const VersionText& version) {
    FileHeader header{{'\xFF', '\xFF'}};
    for (int i = 0; i < 7; ++i) header.bytes[2 + i] = version[i];
    return header;
}

// Readers disregard the first two bytes, whatever they hold, and compare the version text.
inline bool has_version(const FileHeader& header, const VersionText& version) {
    return std::memcmp(header.bytes + 2, version, 7) == 0;
}
