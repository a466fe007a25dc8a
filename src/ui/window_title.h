// What the window's title tells besides the block: what the last command did with it (saved,
// written to the diskette, printed and where), until the block next changes. The texts are for
// the window's title, in UTF-8, not in the screen's code page.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int RESULTS_SIZE = 512;

struct AnnouncedResults {
    char text[RESULTS_SIZE] = "";  // "gespeichert", "Diskettendatei A:\dtaus1.txt geschrieben, ..."
    std::uint32_t count = 0;       // grows with every announcement
    bool command_has_one = false;  // the command under way has announced a result
};
extern AnnouncedResults announced_results;

// A command's result; a second, different result of the same command is added to the first.
void announce_result(std::string_view utf8);
// Before each command: its first result replaces what the last command announced.
void begin_command_results();
// The block changed: nothing is announced any more.
void clear_announced_results();
