#include "platform/platform_state.h"

#include "platform/dos/directory_lock.h"
#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/host.h"
#include "platform/mouse/mouse.h"
#include "platform/platform_test_seam.h"

namespace platform {

void reset_state() {
    screen::reset_screen_state();
    vga::reset_vga_state();
    gfx::reset_library_state();
    bios::reset_video_state();
    bios::reset_keyboard_state();
    mouse::reset_driver_state();
    ems::reset_manager_state();
    bios::reset_printer_state();
    dos::reset_dos_state();
    cmos::reset_cmos_state();
    reset_host_state();
}

// Undoes the set-up and forced failures that reset_state leaves standing; it does not empty the
// key buffer or reset the screen.
void restore_default_machine() {
    set_host(nullptr);
    mouse::configure(true);
    ems::configure(true, ems::DEFAULT_PAGES);
    dos::set_largest_free_paragraphs(dos::DEFAULT_FREE_PARAGRAPHS);
    bios::printer_reset();
    // -1 switches the forced failure off; 0 would mean a disk already full.
    dos::inject_write_failure_after(-1);
    dos::set_after_commit(nullptr);
    pdf::use_cairo_library(nullptr);
    pdf::use_qrencode_library(nullptr);
    cups::use_cups_library(nullptr);
    dos::release_program_directory();
    forget_termination_signal();
}

}  // namespace platform
