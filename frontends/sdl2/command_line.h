// zep's command line: --help and --version print and end; nothing else is taken.
#pragma once

namespace sdl_front {

// -1: go on and start the program; otherwise the exit status (after the text was printed).
int zep_command_line(int argc, char** argv, const char* version);

}  // namespace sdl_front
