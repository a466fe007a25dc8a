// The mouse driver (interrupt 0x33), functions 0-4 and 8, present or absent. The pointer is drawn
// by the front end over the frame, never into it.
#pragma once

#include <cstdint>

namespace mouse {

inline constexpr std::int16_t DRIVER_INSTALLED = -1;  // AX = 0xFFFF after a successful reset

// Function 0: reset. Returns DRIVER_INSTALLED (buttons = 2) or 0 without a driver.
// Hides the pointer, centres it and restores the full ranges.
std::int16_t reset(std::int16_t& buttons);
void show_pointer();   // function 1: the driver's internal counter up (visible at 0)
void hide_pointer();   // function 2: counter down
// Function 3: bit 0 left, bit 1 right; position in pixels. Polls the front end.
void get_state(std::int16_t& buttons, std::int16_t& x, std::int16_t& y);
void set_position(std::int16_t x, std::int16_t y);               // function 4
void set_vertical_range(std::int16_t min, std::int16_t max);     // function 8

// Front-end side.
void configure(bool driver_present);
bool driver_present();
void host_move(int x, int y);
void host_buttons(int mask);  // bit 0 left, bit 1 right
bool pointer_visible();
void pointer_position(int& x, int& y);
// How often the program has read the mouse state (function 3): a front end holds back a release
// until the program has seen the press before it.
std::uint64_t state_reads();

}  // namespace mouse
