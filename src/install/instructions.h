// The instructions on the text screen after a completed installation.
#pragma once

#include <string>

// The change-directory line for a target (code page 437): "         CD " and the target, the
// drive letter dropped when the target begins with one, padded with blanks to 23 characters.
std::string change_directory_line(const std::string& target);

// Prints the instructions for target_dir (code page 437 text on the text screen).
void print_instructions();
