// Every command of the main screen, from a pull-down, a button or a hot key, is a CommandId
// (menu, item) run by dispatch_command. The button bar turns clicks and hot keys into commands.
#pragma once

#include <cstdint>

struct CommandId {
    std::int16_t menu, item;
};

// Runs the command to its end; an unknown pair does nothing.
void dispatch_command(int menu, int item);
// Third handler of the main loop: the buttons, the originator lines, right-click help and the
// hot keys. Swallows unknown extended keys. 1 when it handled the event.
int button_bar_handler(int key, int extended_key);
// The rectangles of the 13 buttons and displays (bar_buttons), once at start-up.
void setup_button_rects();
// "Ende": asks, and on confirmation sets quit_requested. A block with unsaved changes is first
// offered for saving; saved there, the program ends without the second question.
void quit_command();
