// For tests: a step between writing a SEPA file and reading it back (a medium that changes what
// it was given). Null in the program.
#pragma once

extern void (*sepa_file_written)(const char* dos_path);
