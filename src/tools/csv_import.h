// "CSV einlesen": payments from a spreadsheet into the current block. The user picks a CSV file
// of the diskette drive or the program directory, sees what it holds and, on confirming, each row
// that is a payment goes through the form as a typed payment does, as far as the block has room;
// the SEPA data a row brings go to its payee. "CSV ausgeben": the block as such a table, on the
// drive or in the program directory.
#pragma once

// The commands (menu "Datei").
void import_csv_command();
void export_csv_command();
// What "CSV einlesen" does with the file chosen ("A:\Zahlungen.csv"; shown as it is named).
void import_csv_file(const char* dos_path);
