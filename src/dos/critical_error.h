// The critical-error handler: DOS's abort-or-retry question, asked in the menu-bar row.
#pragma once

// Registers critical_error_handler with the DOS layer; once, before graphics mode is set.
void install_critical_error_handler();

// Asks "Wiederholen" or "Beenden" and answers dos::CRITICAL_RETRY or dos::CRITICAL_ABORT. Before
// "Beenden" ends the program, unsaved payments go to the rescue file, whose name the row shows
// until a key or a click and the text screen repeats; then graphics mode is left and the
// expanded memory given back. The arguments are not used.
int critical_error_handler(int device_error, int error_code, void* device_header);
