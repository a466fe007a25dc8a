// When the program must end through the fatal box, a block with unsaved changes is written to a
// rescue file beside the archive, never over a block file: "<block>.RET" (".RE2" ... ".RE9"
// when an earlier rescue of the same block is still there), in the block format. The note
// "RETTUNG.TXT" names it until the next start has said so once.
#pragma once

inline constexpr const char* RESCUE_NOTE = "RETTUNG.TXT";

// Writes slots 0 ... save_index and leaves the note; nothing is shown. The file's name, or
// nullptr when none could be written (every name taken, or the directory not writable).
const char* write_rescue_file();

// At start: the name of the rescue file the note names, into out, and the note removed; false
// when there is no note, or it names no rescue file that exists. Read once.
bool take_rescue_note(char out[16]);
