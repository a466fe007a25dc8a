#include "ui/screen_store.h"

#include <gtest/gtest.h>

#include "ems/ems_buffer.h"
#include "platform/ems/ems.h"
#include "platform/platform_test_seam.h"

namespace {

// A window's store lies in its expanded-memory slot when the image fits the slot, and in memory
// of its own when it does not (a full-screen image would run 90 kB past the page frame) or when
// there is no buffer.
TEST(ScreenStore, TheSlotWhenTheImageFitsItOwnMemoryOtherwise) {
    struct Case {
        bool ems;
        unsigned size;
        bool in_slot;
    };
    for (const Case c : {Case{true, 4 + 60 * 4 * 200, true}, Case{true, EMS_SLOT_BYTES, true},
                         Case{true, EMS_SLOT_BYTES + 1, false}, Case{true, 4 + 80 * 4 * 480, false},
                         Case{false, 1000, false}}) {
        ems::configure(c.ems, 16);
        ASSERT_EQ(ems_setup(), c.ems ? 1 : 0);
        {
            ScreenStore store;
            std::uint8_t* area = open_screen_store(store, SLOT_DIALOG, c.size, 15, 15);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area == ems_frame && !store.allocated, c.in_slot) << c.size << (c.ems ? " with" : " without");
            area[c.size - 1] = 0x5A;  // the whole image is writable (ASan watches the memory of its own)
            EXPECT_EQ(screen_store_data(store)[c.size - 1], 0x5A);
            close_screen_store(store);
        }
        if (c.ems) ems_release();
    }
}

}  // namespace
