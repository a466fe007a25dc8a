// Choosing the DTAUS text key of the form from the two keys of its kind: 51 and 53 for credit
// transfers, 04 and 05 for direct debits.
#pragma once

// The chosen key, or -1 when cancelled.
int pick_text_key();
