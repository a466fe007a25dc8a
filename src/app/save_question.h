// Before the user leaves a block that holds changes its file does not ("Ende", "Öffnen",
// "Speichern unter"): the question whether to save it first.
#pragma once

// "Zahlungsblock speichern?" with Ja, Nein and Abbruch under the command's title, asked only
// when the block has unsaved changes. Ja saves as "Speichern" does, with its messages.
// 1: go on without saving (nothing to ask, or Nein); 2: saved, go on; 0: stay in the block
// (Abbruch, or the block was not saved: a refused form, a failed write).
inline constexpr int BLOCK_SAVED = 2;
int ask_to_save_block(const char* title);
