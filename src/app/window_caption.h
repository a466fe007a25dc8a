// The window's title: "ZEP – März 95/1", a dot while the block holds changes its file does not
// (the notion of the save question), and what the last command did with the block ("gespeichert",
// "Zahlungsliste an Drucker PDF gesendet") until the block next changes. The main loop sets it
// after every turn; the front end shows it (the window's title bar, headless `title FILE`).
#pragma once

#include <string>

#include "block/saved_block.h"
#include "ui/window_title.h"

struct WindowCaption {
    char shown[RESULTS_SIZE + 64] = "";  // what the front end was last given, UTF-8
    std::uint32_t noted_count = 0;  // the announcement the block below was noted for
    char noted_name[16] = "";       // the block's file name then
    SavedBlock noted{};             // the block as it stood after the command that announced
};
extern WindowCaption window_caption;

// The title as it reads now (UTF-8); drops an announcement the block has outgrown.
std::string window_caption_text();
// Hands the title to the front end when it changed.
void refresh_window_caption();
