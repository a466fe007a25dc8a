// The stand-in machine's run-time state and its reset to where a program finds it when it
// starts: an empty key buffer, the mouse driver and the expanded-memory manager as after their
// own reset with nothing allocated, no printout pending, no critical-error handler, the graphics
// library, the VGA registers, the BIOS cursor and the screen as after power-on. What the front
// end set up stays: its host, whether a mouse driver and an expanded-memory manager are present,
// the manager's pages, the free memory, and the failures a test forces.
#pragma once

namespace platform {
void reset_state();
}

// The parts of reset_state, each kept in its module.
namespace screen {
void reset_screen_state();
}
namespace vga {
void reset_vga_state();
}
namespace gfx {
void reset_library_state();
}
namespace bios {
void reset_video_state();
void reset_keyboard_state();  // the key buffer and a half-read extended key
void reset_printer_state();   // a piped printout not yet sent is dropped
}
namespace mouse {
void reset_driver_state();    // a button held stays held
}
namespace ems {
void reset_manager_state();
}
namespace dos {
void reset_dos_state();
}
namespace cmos {
void reset_cmos_state();
}
namespace platform {
void reset_host_state();      // the input bookkeeping, a close request not yet taken, the termination step
}
