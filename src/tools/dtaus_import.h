// "DTAUS einlesen": a DTAUS file from the diskette drive into the current block. The user picks
// the file, sees what it holds and, on confirming, its payments go through the form one by one
// as typed payments do, as far as the block has room.
#pragma once

#include <cstddef>

#include "block/payment_block.h"
#include "dtaus_reader/dtaus_reader.h"
#include "tools/payment_import.h"

// The command (menu "Datei").
void import_dtaus_command();
// What it does with the file chosen ("A:\DTAUS1.TXT"): what it holds, then its payments.
void import_dtaus_file(const char* dos_path);
