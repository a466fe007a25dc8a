// "Ausdrucken" (Bearbeiten, the button, Alt+R): the payment lists of the block. After a transfer
// of the block open, it first offers that transfer's printout again: the slips of its DTAUS file,
// or the list of its SEPA files, made from the files on the drive.
#pragma once

void print_command();
