// The red box that ends the program when it cannot go on.
#pragma once

inline constexpr int FATAL_MEMORY = 0;
inline constexpr int FATAL_INTERNAL = 2;

// Before the box ends the program, the block is given a chance to be kept: the payment block
// is the business of a higher layer, which hands the step in at start-up. It answers the name
// of the file it wrote the block to (the box then names it), or nullptr. Until then nothing is
// kept.
struct FatalLinks {
    const char* (*rescue)();
};
extern FatalLinks fatal_links;

// The first step of every end the program comes to on its own (the fatal box, "Beenden" in the
// disk-error question, the drive check, a signal to end): the block kept through the link, the
// file's name or nullptr. While it runs, a second call (a fatal box from inside it) keeps nothing.
const char* keep_unsaved_block();
// On the text screen, after graphics mode is left: the file the payments went to (nothing when
// none were kept).
void print_kept_block(const char* kept);

[[noreturn]] void fatal_error(int column, int row, int kind);
