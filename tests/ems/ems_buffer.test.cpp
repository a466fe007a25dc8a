/*
 * Checks that the EMS buffer takes all of its 16 pages or none, and that its slots do not share
 * memory. Each test first sets up the simulated manager through ems::configure, because ems_setup
 * decides from the free pages it finds there.
 */
#include "ems/ems_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ems/ems.h"
#include "platform/platform_test_seam.h"

namespace {

TEST(EmsBuffer, SixteenFreePagesAreEnough) {
    ems::configure(true, 16);
    ASSERT_EQ(ems_setup(), 1);
    EXPECT_EQ(ems_in_use, 1);
    EXPECT_EQ(ems::free_pages(), 0);
    ems_release();
    EXPECT_EQ(ems::free_pages(), 16) << "the pages are given back";
}

TEST(EmsBuffer, FifteenPagesOrNoManagerMeanConventionalMemory) {
    ems::configure(true, 15);
    EXPECT_EQ(ems_setup(), 0);
    EXPECT_EQ(ems_in_use, 0);
    EXPECT_EQ(ems::free_pages(), 15);
    ems::configure(false, 64);
    EXPECT_EQ(ems_setup(), 0);
    EXPECT_EQ(ems_in_use, 0);
}

TEST(EmsBuffer, SlotsKeepTheirContentsApart) {
    ems::configure(true, 16);
    ASSERT_EQ(ems_setup(), 1);
    ems_map_slot(SLOT_DIALOG);
    // Filling all 65536 bytes lets the check of the last byte cover the frame's end too.
    std::memset(ems_frame, 0xD1, 65536);
    ems_map_slot(SLOT_MESSAGE);
    std::memset(ems_frame, 0x3E, 65536);
    ems_map_slot(SLOT_DIALOG);
    EXPECT_EQ(ems_frame[0], 0xD1);
    EXPECT_EQ(ems_frame[65535], 0xD1);
    ems_map_slot(SLOT_MESSAGE);
    EXPECT_EQ(ems_frame[12345], 0x3E);
    ems_release();
}

}  // namespace
