// The payment blocks' run-time state and its reset to the start-up values: the one payment
// block (block_state.cpp), every slot zero as the program finds it before start-up resets them,
// what its file holds (nothing saved yet), and the block files' links to the form, unlinked.
#pragma once

void reset_block_state();

// The block files' own part, called by reset_block_state.
void reset_block_links();  // block_files.cpp
