// What every fuzz target shares: a program directory of its own under /tmp, made the current
// directory once, a host for the stand-in layer, and the input written as a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: makes and enters the directory (with the drive directory A/) and installs a
// host whose polls find nothing. with_data_files copies the program's data files into it.
void enter_program_dir(bool with_data_files = false);
// Writes the input as the file name, replacing what was there.
void write_file(const char* name, const std::uint8_t* data, std::size_t size);
// Removes every file of the program directory but the data files.
void clear_program_dir();

}  // namespace fuzz
