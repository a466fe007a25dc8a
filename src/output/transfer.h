// "Diskette": hands the block to the bank as a DTAUS diskette with its accompanying slips.
#pragma once

// Checks the originator, asks for the diskette and writes "dtaus1.txt". Runs after settle_form
// answered 1. Neither saves nor changes the block.
void transfer_block();
