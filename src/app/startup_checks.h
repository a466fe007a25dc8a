// The start-up refusals on the text screen: too little memory, a missing data file, no VGA.
#pragma once

// Step 1: memory check with the expanded-memory buffer. Ends the program when too little is free.
void check_memory();
// Step 2: the four data files. Ends the program naming the last missing one.
void check_required_files();
// Step 7: graphics mode. Ends the program with the hardware requirements when it cannot be set.
void enter_graphics_mode();
