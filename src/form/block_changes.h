// Whether the block holds changes its file does not, and the block as the program leaves it
// when it must end without asking.
#pragma once

// The block as saving it now would write it (the form stored into its slot, an emptied slot
// left out, as settle_form does) against what its file holds; a new block has changes as soon
// as it holds a payment. Asks nothing and draws nothing.
bool block_has_unsaved_changes();

struct SavedBlock;
// The same comparison against a block noted earlier (note_block_as_it_stands: the block as
// saving it then would have written it, its originator always compared).
bool block_differs_from(const SavedBlock& noted);
void note_block_as_it_stands(SavedBlock& out);

// Fixes save_index without a question or a message: the form's payment is stored into its slot
// when the form check's amount rules accept its amount, an emptied form leaves its slot out as
// settle_form does, and fresh slots at the end are not counted. Nothing is drawn.
void settle_form_quietly();

// The fatal box's step before the program ends: a block with unsaved changes, settled quietly,
// written to its rescue file. The file's name, or nullptr when nothing was written.
const char* rescue_unsaved_block();
