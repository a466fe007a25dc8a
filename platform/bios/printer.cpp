#include "platform/bios/printer.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"

namespace bios {
namespace {
int forced_status = -1;
long characters_until_forced = -1;
int status_after = -1;
std::string pending;  // the printout being collected for a pipe
bool form_fed = false;  // pending ends with its form feed: the printout goes at the next character

const char* setting() {
    const char* v = std::getenv("ZEP_PRINTER");
    return (v && *v) ? v : nullptr;
}

bool piped() {
    const char* v = setting();
    return v && v[0] == '|';
}

std::string spool_path() {
    const char* v = setting();
    return v ? std::string(v) : std::string("LPT1.PRN");
}

// Asking for the status creates no spool: a missing one only needs a writable directory.
bool spool_writable() {
    std::string path = spool_path();
    if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0;
    std::size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    return ::access(dir.c_str(), W_OK) == 0;
}

void send_pipe() {
    if (pending.empty()) return;
    const char* v = setting();
    // Running the configured command is the whole point of the setting. A command that stops
    // reading (or never starts) loses this printout, but SIGPIPE must not end the program and
    // take the unsaved block with it. Caught, not ignored, so the command starts with the default.
    struct sigaction survive {}, previous {};
    survive.sa_handler = [](int) {};
    ::sigaction(SIGPIPE, &survive, &previous);
    if (std::FILE* p = ::popen(v + 1, "w")) {
        std::string utf8 = cp437::to_utf8(pending);
        std::fwrite(utf8.data(), 1, utf8.size(), p);
        ::pclose(p);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    pending.clear();
    form_fed = false;
}
}  // namespace

std::uint8_t printer_init(int port) { return printer_status(port); }

std::uint8_t printer_status(int port) {
    if (port != 0) return 0;
    if (forced_status >= 0) return static_cast<std::uint8_t>(forced_status);
    if (piped()) return PRINTER_NOT_BUSY | PRINTER_SELECTED;
    return spool_writable() ? PRINTER_NOT_BUSY | PRINTER_SELECTED : PRINTER_NOT_BUSY;
}

namespace {
void count_written() {
    if (characters_until_forced > 0 && --characters_until_forced == 0) {
        forced_status = status_after;
        characters_until_forced = -1;
    }
}
}  // namespace

std::uint8_t printer_write(int port, std::uint8_t ch) {
    std::uint8_t status = printer_status(port);
    if (status != (PRINTER_NOT_BUSY | PRINTER_SELECTED)) return status;
    if (piped()) {
        // The carriage return after a form feed ends the printout's last line and belongs to it;
        // sent on its own it would be a print job of one empty page.
        if (form_fed && ch != '\r') send_pipe();
        pending.push_back(static_cast<char>(ch));
        if (form_fed) send_pipe();
        else form_fed = ch == 12;
        count_written();
        return status;
    }
    std::FILE* f = std::fopen(spool_path().c_str(), "ab");
    if (!f) return PRINTER_NOT_BUSY;
    std::fputc(ch, f);
    std::fclose(f);
    count_written();
    return status;
}

void printer_force_status(int status) {
    forced_status = status;
    characters_until_forced = -1;
}

void printer_force_status_after(long characters, int status) {
    if (characters <= 0) {
        printer_force_status(status);
        return;
    }
    characters_until_forced = characters;
    status_after = status;
}

void printer_flush() {
    if (piped()) send_pipe();
}

}  // namespace bios
