// The four dialogs of the "Optionen" menu. Each works on a copy of its values; OK stores them in
// settings and writes "ZEP.ini" at once, cancel leaves everything as it was.
#pragma once

void printer_dialog();
// Ends the program when the stored drive does not exist on this machine.
void drive_dialog();
void discount_dialog();
void month_break_dialog();
