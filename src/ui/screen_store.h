// The store of a window: the screen area under a window while it is open. With the
// expanded-memory buffer in use it is the window's slot, seen through the page frame; otherwise
// memory allocated when the window opens and freed when it closes.
#pragma once

#include <cstdint>

struct ScreenStore {
    std::uint8_t* data = nullptr;
    int slot = 0;
    bool allocated = false;
};

// Obtains the store for an image of `size` bytes; no memory ends the program through
// fatal_error(fatal_column, fatal_row, FATAL_MEMORY).
std::uint8_t* open_screen_store(ScreenStore& store, int slot, unsigned size, int fatal_column,
                                int fatal_row);
// Maps the slot again before the area is copied back: another window may have mapped its own.
std::uint8_t* screen_store_data(ScreenStore& store);
// After the copy back: frees allocated memory.
void close_screen_store(ScreenStore& store);
