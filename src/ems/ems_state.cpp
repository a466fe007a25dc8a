#include "ems/ems_state.h"

#include "ems/ems_buffer.h"

constinit std::int16_t ems_in_use = 0;
constinit std::uint16_t ems_handle = 0;
constinit std::uint8_t* ems_frame = nullptr;

// The manager's pages go with the machine's reset; nothing is given back here.
void reset_ems_state() {
    ems_in_use = 0;
    ems_handle = 0;
    ems_frame = nullptr;
    reset_ems_buffer_state();
}
