/*
 * Claims 16 expanded-memory pages and shows one 64 kB slot of them at a time through the page
 * frame; ems_setup must have returned 1 before a slot is mapped or the pages are released.
 */
#include "ems/ems_buffer.h"

#include "ems/ems_state.h"
#include "platform/ems/ems.h"

namespace {
std::uint16_t frame_segment = 0;
}

void reset_ems_buffer_state() { frame_segment = 0; }

int ems_setup() {
    ems_in_use = 0;
    if (!ems::manager_present()) return 0;
    std::uint16_t pages = 0;
    if (ems::unallocated_pages(pages) != 0) pages = 0;
    if (pages < EMS_PAGES) return 0;
    if (ems::allocate_pages(EMS_PAGES, ems_handle) != 0) return 0;
    std::uint16_t segment = 0;
    if (ems::page_frame_segment(segment) != 0) segment = 0;
    if (segment == 0) {
        // The pages are already allocated, so they go back before failure is reported.
        ems::deallocate_pages(ems_handle);
        return 0;
    }
    frame_segment = segment;
    ems_frame = ems::frame(segment);
    ems_in_use = 1;
    return 1;
}

// Slot 1 puts logical pages 4 to 7 into physical pages 0 to 3.
void ems_map_slot(int slot) {
    for (int physical = 0; physical < 4; ++physical)
        ems::map_page(static_cast<std::uint8_t>(physical),
                      static_cast<std::uint16_t>(4 * slot + physical), ems_handle);
    ems_frame = ems::frame(frame_segment);
}

void ems_release() {
    ems::deallocate_pages(ems_handle);
    ems_in_use = 0;
}
