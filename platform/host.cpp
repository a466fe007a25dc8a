#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/bios/keyboard.h"
#include "platform/bios/printer.h"
#include "platform/dos/dos.h"
#include "platform/platform_state.h"

namespace platform {
namespace {
Host* current = nullptr;
std::uint64_t input_generation = 0;
std::uint64_t seen_generation = ~std::uint64_t{0};
PollSource source_now = PollSource::Keyboard;
bool close_requested = false;

// The signal that asks the program to end, set by the handler alone; the pipe stays readable
// from then on.
volatile std::sig_atomic_t pending_signal = 0;
int wake_pipe[2] = {-1, -1};
TerminationStep termination_step = nullptr;
bool terminating = false;  // the step runs: anything it waits for ends the program

extern "C" void note_termination_signal(int signal) {
    pending_signal = signal;
    if (wake_pipe[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], "", 1);
        errno = saved;
    }
}

[[noreturn]] void end_for_signal(int signal) {
    if (!terminating && termination_step) {
        terminating = true;
        termination_step(signal);
    }
    dos::exit_program(128 + signal);
}

}  // namespace

void set_host(Host* h) { current = h; }

Time Host::time_of_day() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Time{tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Host& host() {
    if (!current) throw std::logic_error("no front end installed");
    return *current;
}

void reset_host_state() {
    input_generation = 0;
    seen_generation = ~std::uint64_t{0};
    source_now = PollSource::Keyboard;
    close_requested = false;
    termination_step = nullptr;
    terminating = false;
}

void install_termination_handlers() {
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = note_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // file operations go on; a wait for input comes back
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

void set_termination_step(TerminationStep step) { termination_step = step; }

void forget_termination_signal() { pending_signal = 0; }

int termination_wake_fd() { return wake_pipe[0]; }

void note_input() { ++input_generation; }

void request_close() {
    close_requested = true;
    note_input();
}

bool take_close_request() {
    bool r = close_requested;
    close_requested = false;
    return r;
}

PollSource current_poll_source() { return source_now; }

void poll_input(PollSource source) {
    source_now = source;
    // Keys waiting in the buffer are nothing new to a loop that watches only the mouse (a wait
    // for a held button's release): for it the poll is idle, so time goes on.
    bool idle = (source == PollSource::Mouse || bios::keys_queued() == 0) &&
                input_generation == seen_generation;
    seen_generation = input_generation;
    host().poll(idle);
    if (const int signal = pending_signal) end_for_signal(signal);
}

int run_program(const std::function<int()>& program) {
    // A file-size limit must not kill the program in the middle of a save: the write then
    // fails (EFBIG) and is reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = 0;
    try {
        status = program();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    bios::printer_close();
    return status & 0xFF;
}

}  // namespace platform
