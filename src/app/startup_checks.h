// The start-up refusals on the text screen: another ZEP in the directory, too little memory, a
// missing data file, no VGA.
#pragma once

#include <cstdint>

// Before anything is read: the program directory's lock. Ends the program with status 1 when
// another program holds it; a directory that cannot be locked at all sets directory_unlocked,
// which the start-up notes say once.
void take_program_directory();
extern std::int16_t directory_unlocked;

// Step 1: memory check with the expanded-memory buffer. Ends the program when too little is free.
void check_memory();
// Step 2: the four data files. Ends the program naming the last missing one.
void check_required_files();
// Step 7: graphics mode. Ends the program with the hardware requirements when it cannot be set.
void enter_graphics_mode();
