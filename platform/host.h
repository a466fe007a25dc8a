// The one seam between the stand-in layer and a front end (SDL2 window or headless script).
// The stand-in layer owns the machine's state (frame, palette, key buffer, mouse, clock
// settings); the front end presents the frame, feeds input and keeps time.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace platform {

// Thrown by dos::exit_program; caught by run_program, which returns the status.
struct ProgramExit {
    int status;
};

// A front end's entry point runs the program through this, with its host set: the exit status
// (the low byte, as DOS keeps it), whether the program returns or ends through exit_program; a
// printout the program left unfinished is abandoned.
int run_program(const std::function<int()>& program);

struct Date {
    int day;    // 1..31
    int month;  // 1..12
    int year;   // full year, e.g. 1995
};

struct Time {
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

class Host {
public:
    virtual ~Host() = default;

    // Video mode 18. False when no graphics display can be had (the program then refuses to run).
    virtual bool enter_graphics() = 0;
    // Video mode 3: the window goes away; later output goes to the text screen (stdout).
    virtual void leave_graphics() = 0;

    // The program asks for input. The front end pumps its events into the key buffer and the
    // mouse state and presents the frame when it changed. idle is true when the previous
    // queries found nothing new. The window then sleeps in its event wait: briefly for a first
    // such poll, which may be the program checking a state and going on, and for a second one in
    // a row with nothing drawn in between until an event comes or a deadline of its own falls
    // due; no timer ticks meanwhile. Headless takes the next script step or advances virtual time.
    virtual void poll(bool idle) = 0;

    // Microseconds since start (real or virtual).
    virtual std::uint64_t now_us() = 0;
    // The BIOS wait service: really waits (window) or passes in virtual time (headless).
    virtual void wait_us(std::uint32_t us) = 0;

    virtual Date today() = 0;
    // The time of day: the system's clock, unless the front end keeps a clock of its own.
    virtual Time time_of_day();

    // Text-mode output, UTF-8.
    virtual void text_out(std::string_view utf8) = 0;

    // The window's title, UTF-8 (the title bar; headless keeps it for `title FILE`).
    virtual void set_title(std::string_view utf8) { (void)utf8; }
};

void set_host(Host* host);
Host& host();

// Every input query of the stand-in layer (key ready, mouse state) calls this: it asks the
// front end to poll, marking the call idle when the key buffer is empty and no input arrived
// since the previous query.
enum class PollSource { Keyboard, Mouse };
void poll_input(PollSource source);
// What the program looked at in the poll under way: a headless front end takes its next step
// only when the program watches the keyboard (or the mouse while a scripted press is held), so a
// loop that merely waits for a button's release does not eat the script.
PollSource current_poll_source();
// Front ends call this whenever they put a key or a mouse change into the machine.
void note_input();

// The window's close button: remembered until the program takes it (ZEP's main loop asks the
// quit question of "Ende" then).
void request_close();
bool take_close_request();

}  // namespace platform
