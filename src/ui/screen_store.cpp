/*
 * Finds a place for a window's saved image, either its slot behind the shared page frame or
 * allocated memory. The flag allocated records which it was, and only allocated memory is
 * released. A store is opened, asked again for its pointer before the copy back, and then closed.
 */
#include "ui/screen_store.h"

#include "ems/ems_buffer.h"
#include "platform/dos/dos.h"
#include "ui/fatal_error.h"

std::uint8_t* open_screen_store(ScreenStore& store, int slot, unsigned size, int fatal_column,
                                int fatal_row) {
    close_screen_store(store);
    store.slot = slot;
    // An image larger than a slot would run past the page frame: it gets memory of its own.
    if (ems_in_use && size <= EMS_SLOT_BYTES) {
        ems_map_slot(slot);
        store.data = ems_frame;
        store.allocated = false;
    } else {
        store.data = static_cast<std::uint8_t*>(dos::allocate(size));
        if (!store.data) fatal_error(fatal_column, fatal_row, FATAL_MEMORY);
        store.allocated = true;
    }
    return store.data;
}

std::uint8_t* screen_store_data(ScreenStore& store) {
    if (!store.allocated) {
        ems_map_slot(store.slot);
        store.data = ems_frame;
    }
    return store.data;
}

void close_screen_store(ScreenStore& store) {
    if (store.allocated) dos::release(store.data);
    // With the fields cleared, a second close or the destructor releases nothing more.
    store.data = nullptr;
    store.slot = 0;
    store.allocated = false;
}

ScreenStore::~ScreenStore() {
    if (allocated) dos::release(data);
}

ScreenStore& ScreenStore::operator=(ScreenStore&& other) noexcept {
    // A move onto itself would release the memory and then keep the stale pointer.
    if (this != &other) {
        if (allocated) dos::release(data);
        take(other);
    }
    return *this;
}
