// The command line of the headless programs (zep-headless, install-headless):
//   NAME [--today YYYY-MM-DD] [--no-mouse] [--no-ems] SCRIPT
// runs program in the current directory with the script's input and returns the program's exit
// status (0 when the script was used up; 128 and the number of a signal that ended it); 2 for a
// bad command line, an unreadable or bad script (reported with its line number) or a shot/text
// file that could not be written.
#pragma once

namespace headless {

int run_headless_main(int argc, char** argv, int (*program)());

}  // namespace headless
