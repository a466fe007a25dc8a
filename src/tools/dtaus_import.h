// "DTAUS einlesen": a DTAUS file from the diskette drive into the current block. The user picks
// the file, sees what it holds and, on confirming, its payments go through the form one by one
// as typed payments do, as far as the block has room.
#pragma once

#include <cstddef>

#include "block/payment_block.h"
#include "output/dtaus_reader.h"

// What became of the texts of the imported payments: characters the form cannot hold were
// replaced, texts longer than their form fields (or for which the form has no field) were cut.
struct ImportTextCounts {
    int replaced = 0;
    int cut = 0;
    int text_keys = 0;  // text keys the form does not offer, given its standard key
};

// A payment of the file as the form takes it: the texts in code page 437 and in the characters
// of the form, cut to its fields; the payee's place from the name continuation; purpose lines 2
// and 3 from the first two purpose extensions; the amount as "marks,pfennigs".
PaymentRecord imported_payment(const dtaus::Payment& payment, int charset, ImportTextCounts& counts);

// The command (menu "Datei").
void import_dtaus_command();
