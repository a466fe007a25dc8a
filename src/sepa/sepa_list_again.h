// "Ausdrucken" after a SEPA transfer: its list again, made from the SEPA files on the drive (read
// with the parser of the read-back), as the transfer printed it.
#pragma once

// The last transfer's list from its files, with the block and currency of the transfer for what
// the files do not hold (the sums in DM); a file gone or changed is said so. 1 when it was
// printed.
int print_sepa_list_again();
