// What start-up found wrong without refusing to run, said once the main screen is up: a program
// directory that cannot be locked, settings replaced by their defaults, a damaged block not
// opened. Also clears away the temporary files of saves that were cut off.
#pragma once

// Before anything is read: removes the program's own stale temporary files.
void remove_stale_temporaries();
// At the end of start-up: one message for each thing found.
void show_startup_notes();
