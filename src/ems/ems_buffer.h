// The expanded-memory buffer: 16 pages (256 kB), one 64 kB slot per kind of window.
#pragma once

#include <cstdint>

inline constexpr int EMS_PAGES = 16;
inline constexpr unsigned EMS_SLOT_BYTES = 65536;  // four pages: what one slot, and the page frame, hold
inline constexpr int SLOT_DIALOG = 0;
inline constexpr int SLOT_POPUP = 1;
inline constexpr int SLOT_MESSAGE = 2;

extern std::int16_t ems_in_use;
extern std::uint16_t ems_handle;
extern std::uint8_t* ems_frame;  // the page frame, 65,536 bytes, showing the mapped slot

int ems_setup();
void ems_map_slot(int slot);
void ems_release();
