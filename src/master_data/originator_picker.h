// Taking an originator from the master data: it becomes the block's originator and the default
// originator, written to "OAuftrag.DTB".
#pragma once

#include "master_records/records.h"

// One originator stored: taken at once; several: offered in a list. 1 when one was taken.
int pick_originator();
// Copies the entry into the block and the default originator, writes "OAuftrag.DTB" (a failed
// write is reported and the originator is taken all the same) and draws the originator lines.
void take_originator(int index);
// The row text: bank name padded to bank_width + 2, account number padded to account_width + 2,
// then the name.
void originator_row_text(const OriginatorRecord& o, int bank_width, int account_width, char* text,
                         int size);
