/*
 * Drives the pointer and keyboard routines against simulated hardware. The mouse tests choose a
 * driver or none through mouse::configure and then call mouse_init, which sets mouse_present from
 * that choice. The keyboard test fills the BIOS queue instead and drains it again.
 */
#include "ui/input.h"

#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "platform/mouse/mouse.h"
#include "tests/support/null_host.h"

namespace {

TEST(Input, WithoutADriverThePointerIsVirtual) {
    test_support::NullHost host;
    mouse::configure(false);
    mouse_init();
    EXPECT_EQ(mouse_present, 0);
    MouseState s = mouse_state();
    // Half of 639 and 479 in whole numbers, the middle of a 640 by 480 screen.
    EXPECT_EQ(s.x, 319);
    EXPECT_EQ(s.y, 239);
    EXPECT_EQ(s.left + s.right, 0);
    set_pointer_position(100, 50);
    s = mouse_state();
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 50);
    EXPECT_EQ(mouse_button_down(), 0);
    // The count moves only with a driver.
    show_pointer();
    show_pointer();
    hide_pointer();
    EXPECT_EQ(pointer_show_count, 0);
}

TEST(Input, ShowAndHideAreCounted) {
    test_support::NullHost host;
    mouse::configure(true);
    mouse_init();
    ASSERT_EQ(mouse_present, 1);
    show_pointer();
    EXPECT_TRUE(mouse::pointer_visible());
    hide_pointer();
    hide_pointer();
    show_pointer();
    // From the visible state, two hides and one show leave the count one short.
    EXPECT_FALSE(mouse::pointer_visible()) << "two hides need two shows";
    show_pointer();
    EXPECT_TRUE(mouse::pointer_visible());
}

TEST(Input, ButtonsAreReportedApart) {
    test_support::NullHost host;
    mouse::configure(true);
    mouse_init();
    // 2 is the right button's bit; mouse_button_down answers with the flag 1, not with the mask.
    mouse::host_buttons(2);
    EXPECT_EQ(mouse_button_down(), 1);
    EXPECT_EQ(left_button_down(), 0);
    EXPECT_EQ(right_button_down(), 1);
}

TEST(Input, ExtendedKeysArriveAsAPair) {
    test_support::NullHost host;
    bios::clear_keys();
    bios::push_key({0, 0x44});  // F10
    bios::push_key({'a', 0x1E});
    int key, extended;
    ASSERT_TRUE(key_waiting());
    read_key_event(key, extended);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(extended, KEY_F10);
    read_key_event(key, extended);
    EXPECT_EQ(key, 'a');
    EXPECT_FALSE(key_waiting());
}

}  // namespace
