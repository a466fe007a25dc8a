// The store of a window: the screen area under a window while it is open. With the
// expanded-memory buffer in use it is the window's slot, seen through the page frame, as long as
// the image fits the slot; otherwise memory allocated when the window opens and freed when it
// closes.
#pragma once

#include <cstdint>
#include <cstdlib>

// Owned: allocated memory goes with the store, however the window's code is left (the program's
// end through exit_program unwinds through it).
struct ScreenStore {
    std::uint8_t* data = nullptr;
    int slot = 0;
    bool allocated = false;

    ScreenStore() = default;
    ScreenStore(const ScreenStore&) = delete;
    ScreenStore& operator=(const ScreenStore&) = delete;
    // A reset (store = ScreenStore{}) gives the memory back and takes the other's.
    ScreenStore(ScreenStore&& other) noexcept { take(other); }
    ScreenStore& operator=(ScreenStore&& other) noexcept;
    ~ScreenStore();

private:
    void take(ScreenStore& other) {
        data = other.data;
        slot = other.slot;
        allocated = other.allocated;
        other.data = nullptr;
        other.allocated = false;
    }
};

// Memory for one image while a pressed look or a highlight is on the screen, freed the same way.
class ImageMemory {
public:
    explicit ImageMemory(unsigned size) : data_(static_cast<std::uint8_t*>(std::malloc(size))) {}
    ImageMemory(const ImageMemory&) = delete;
    ImageMemory& operator=(const ImageMemory&) = delete;
    ~ImageMemory() { std::free(data_); }
    std::uint8_t* get() const { return data_; }

private:
    std::uint8_t* data_;
};

// Obtains the store for an image of `size` bytes (a store still holding memory gives it back
// first); no memory ends the program through fatal_error(fatal_column, fatal_row, FATAL_MEMORY).
std::uint8_t* open_screen_store(ScreenStore& store, int slot, unsigned size, int fatal_column,
                                int fatal_row);
// Maps the slot again before the area is copied back: another window may have mapped its own.
std::uint8_t* screen_store_data(ScreenStore& store);
// After the copy back: frees allocated memory.
void close_screen_store(ScreenStore& store);
