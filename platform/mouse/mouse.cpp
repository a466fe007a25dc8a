/*
 * Keeps the state of an emulated mouse driver between two sides: the front end puts in movement
 * and buttons, the program reads them and sets pointer, position and range. Both sides share one
 * Driver record, and changes from the front end are reported as new input so that the next poll
 * does not count as idle. Without a driver, the calls that would change the pointer or buttons do
 * nothing.
 */
#include "platform/mouse/mouse.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/platform_state.h"

namespace mouse {
namespace {
struct Driver {
    bool present = true;
    int counter = -1;  // the driver's own show counter: visible at 0
    int x = 320, y = 240;
    int buttons = 0;
    int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
};
Driver driver;
std::uint64_t reads = 0;

// std::clamp needs min <= max; set_vertical_range keeps that by ordering its arguments.
void clamp_position() {
    driver.x = std::clamp(driver.x, driver.min_x, driver.max_x);
    driver.y = std::clamp(driver.y, driver.min_y, driver.max_y);
}
}  // namespace

void configure(bool present) { driver = Driver{}; driver.present = present; }
bool driver_present() { return driver.present; }

// Presence and held buttons belong to the machine and survive; the rest, the read count included,
// starts again.
void reset_driver_state() {
    const Driver machine = driver;
    driver = Driver{};
    driver.present = machine.present;
    driver.buttons = machine.buttons;
    reads = 0;
}

std::int16_t reset(std::int16_t& buttons) {
    if (!driver.present) {
        buttons = 0;
        return 0;
    }
    int held = driver.buttons;
    driver = Driver{};
    driver.buttons = held;  // a reset does not release a physically held button
    buttons = 2;
    return DRIVER_INSTALLED;
}

void show_pointer() {
    // Stops at 0, so extra shows are not saved up, while hides are: after two hides from 0 it
    // takes two shows to see the pointer.
    if (driver.present && driver.counter < 0) ++driver.counter;
}

void hide_pointer() {
    if (driver.present) --driver.counter;
}

void get_state(std::int16_t& buttons, std::int16_t& x, std::int16_t& y) {
    // Polls first, so that events delivered by this very poll are in the answer.
    platform::poll_input(platform::PollSource::Mouse);
    ++reads;
    if (!driver.present) {
        buttons = 0;
        x = y = 0;
        return;
    }
    buttons = static_cast<std::int16_t>(driver.buttons & 3);
    x = static_cast<std::int16_t>(driver.x);
    y = static_cast<std::int16_t>(driver.y);
}

void set_position(std::int16_t x, std::int16_t y) {
    if (!driver.present) return;
    driver.x = x;
    driver.y = y;
    clamp_position();
}

void set_vertical_range(std::int16_t min, std::int16_t max) {
    if (!driver.present) return;
    driver.min_y = std::min(min, max);
    driver.max_y = std::max(min, max);
    clamp_position();
}

void host_move(int x, int y) {
    if (!driver.present) return;
    driver.x = x;
    driver.y = y;
    clamp_position();
    platform::note_input();
}

void host_buttons(int mask) {
    if (!driver.present) return;
    driver.buttons = mask & 3;
    platform::note_input();
}

std::uint64_t state_reads() { return reads; }

bool pointer_visible() { return driver.present && driver.counter >= 0; }

void pointer_position(int& x, int& y) {
    x = driver.x;
    y = driver.y;
}

}  // namespace mouse
