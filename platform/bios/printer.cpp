#include "platform/bios/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/cp437.h"
#include "platform/cups/cups_printer.h"
#include "platform/dos/dos.h"
#include "platform/pdf/printout_pdf.h"
#include "platform/platform_state.h"
#include "platform/platform_test_seam.h"

namespace bios {
namespace {

constexpr std::uint8_t OFF_LINE = PRINTER_NOT_BUSY;
// The spool is written in pieces of this size; a list of a whole block fits in one.
constexpr std::size_t SPOOL_PIECE = 64 * 1024;

constexpr const char* SPOOL_FILE = "LPT1.PRN";

enum class Destination { Spool, Command, PdfFile, PdfDirectory, Cups };

struct Printout {
    bool active = false;
    Destination destination = Destination::Spool;
    std::string target;  // spool path, command, PDF file or directory, CUPS destination
    PrintoutFormat format;
    std::string title;   // the format's title, kept (UTF-8)
    std::string bytes;   // sent and not yet out: the spool's next piece, or all of a job
    int spool = -1;
    bool failed = false;  // the spool could not be opened or written: off line
    int waiting_job = 0;  // a CUPS job that waits in a stopped queue
};

struct Printer {
    Printout out;
    PrinterChoice choice;
    PrinterProblem problem;
    PrintoutPlace place;
    int forced_status = -1;
    long characters_until_forced = -1;
    int status_after = -1;
};
Printer printer;

const char* setting() {
    const char* v = std::getenv("ZEP_PRINTER");
    return (v && *v) ? v : nullptr;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ends_with_pdf(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

// "~/..." in the home directory.
std::string expand_home(const std::string& path) {
    const char* home = std::getenv("HOME");
    if (home && *home && (path == "~" || path.rfind("~/", 0) == 0)) return home + path.substr(1);
    return path;
}

Destination destination_of(const std::string& v, std::string& target) {
    if (v.empty()) {
        target = SPOOL_FILE;
        return Destination::Spool;
    }
    if (v[0] == '|') {
        target = v.substr(1);
        return Destination::Command;
    }
    target = v;
    if (ends_with_pdf(v)) return Destination::PdfFile;
    if (v.back() == '/' || is_directory(v)) return Destination::PdfDirectory;
    return Destination::Spool;
}

// ZEP_PRINTER, else the program's choice. Only the automatic choice asks the CUPS server (for
// its default destination), and only when a printout begins.
Destination chosen_destination(std::string& target, bool may_ask) {
    if (const char* v = setting()) return destination_of(v, target);
    const PrinterChoice& c = printer.choice;
    switch (c.kind) {
        case PrinterKind::Cups:
            target = c.name;
            return Destination::Cups;
        case PrinterKind::PdfFolder:
            if (c.name.empty()) break;
            target = expand_home(c.name);
            return Destination::PdfDirectory;
        case PrinterKind::Automatic:
            if (!may_ask) return Destination::Cups;
            target = cups::default_destination();
            if (!target.empty()) return Destination::Cups;
            break;
        case PrinterKind::Spool: break;
    }
    target = SPOOL_FILE;
    return Destination::Spool;
}

// Outside a printout asking creates nothing: a missing spool only needs a writable directory.
std::uint8_t idle_status() {
    std::string path;
    if (chosen_destination(path, false) != Destination::Spool) return PRINTER_READY;
    if (::access(path.c_str(), F_OK) == 0)
        return ::access(path.c_str(), W_OK) == 0 ? PRINTER_READY : OFF_LINE;
    std::size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    return ::access(dir.c_str(), W_OK) == 0 ? PRINTER_READY : OFF_LINE;
}

// Writes what is pending; false (and off line) while the spool cannot be opened or written.
bool write_spool(Printout& out) {
    if (out.spool < 0) {
        out.spool = ::open(out.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (out.spool < 0) return !(out.failed = true);
    }
    std::size_t written = 0;
    out.failed = !dos::write_all(out.spool, out.bytes.data(), out.bytes.size(), &written);
    out.bytes.erase(0, written);
    return !out.failed;
}

// The whole printout in one run of the command, which must take all of it and exit with 0.
bool run_command(const Printout& out) {
    // A command that stops reading must not end the program (SIGPIPE) and take the unsaved block
    // with it. Caught, not ignored, so the command starts with the default.
    struct sigaction survive {}, previous {};
    survive.sa_handler = [](int) {};
    ::sigaction(SIGPIPE, &survive, &previous);
    bool ok = false;
    if (std::FILE* p = ::popen(out.target.c_str(), "w")) {
        const std::string utf8 = cp437::to_utf8(out.bytes);
        ok = std::fwrite(utf8.data(), 1, utf8.size(), p) == utf8.size();
        ok = std::fflush(p) == 0 && ok;
        const int status = ::pclose(p);
        ok = ok && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return ok;
}

// NAME-YYYY-MM-DD-HHMMSS.pdf in the directory; a second printout in the same second gets "-2".
std::string pdf_path_in(std::string directory, const char* name) {
    if (directory.back() != '/') directory += '/';
    std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string base = directory + name + "-" + stamp;
    std::string path = base + ".pdf";
    for (int n = 2; ::access(path.c_str(), F_OK) == 0; ++n)
        path = base + "-" + std::to_string(n) + ".pdf";
    return path;
}

// The folder and the folders above it, made as far as they are missing.
bool make_folder(const std::string& path) {
    if (is_directory(path)) return true;
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        if (!is_directory(path.substr(0, at))) ::mkdir(path.substr(0, at).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
    return is_directory(path);
}

bool write_pdf(Printout& out) {
    const pdf::Codes codes = out.format.codes ? out.format.codes() : pdf::Codes{};
    const std::string pdf = pdf::printout_pdf(out.bytes, out.format.characters_per_inch, out.title.c_str(), codes);
    if (pdf.empty()) return false;
    if (out.destination == Destination::PdfDirectory && !make_folder(out.target)) return false;
    const std::string path = out.destination == Destination::PdfFile
                                 ? out.target
                                 : pdf_path_in(out.target, out.format.name);
    dos::FileWriter file;
    if (!file.create(path)) return false;
    if (!(file.write(pdf.data(), pdf.size()) && file.commit())) return false;
    printer.place = PrintoutPlace{PrintoutPlace::Kind::Pdf, path};
    return true;
}

PrinterProblem::Kind problem_kind(cups::Outcome o) {
    switch (o) {
        case cups::Outcome::Refused: return PrinterProblem::Kind::Refused;
        case cups::Outcome::Stopped: return PrinterProblem::Kind::Stopped;
        case cups::Outcome::Failed: return PrinterProblem::Kind::Failed;
        case cups::Outcome::NotFound: return PrinterProblem::Kind::NotFound;
        case cups::Outcome::Unreachable: return PrinterProblem::Kind::Unreachable;
        case cups::Outcome::Accepted: break;
    }
    return PrinterProblem::Kind::None;
}

// The whole printout as one job; a job that waited in a stopped queue is followed again, not
// sent twice.
bool send_job(Printout& out) {
    const cups::Result r =
        out.waiting_job ? cups::follow(out.target, out.waiting_job)
                        : cups::print({out.target, out.title, cp437::to_utf8(out.bytes),
                                       out.format.characters_per_inch, 6});
    out.waiting_job = r.outcome == cups::Outcome::Stopped ? r.job_id : 0;
    if (r.outcome == cups::Outcome::Accepted) {
        printer.place = PrintoutPlace{PrintoutPlace::Kind::Cups, r.destination};
        return true;
    }
    // A job that waits is for that queue, whatever the default becomes meanwhile.
    if (out.waiting_job) out.target = r.destination;
    printer.problem = PrinterProblem{problem_kind(r.outcome), r.destination, r.reason};
    return false;
}

void finish(Printout& out) {
    if (out.spool >= 0) ::close(out.spool);
    if (out.waiting_job) cups::cancel(out.target, out.waiting_job);
    out = Printout{};
}

void count_written() {
    if (printer.characters_until_forced > 0 && --printer.characters_until_forced == 0) {
        printer.forced_status = printer.status_after;
        printer.characters_until_forced = -1;
    }
}

}  // namespace

std::uint8_t printer_init(int port) { return printer_status(port); }

std::uint8_t printer_status(int port) {
    if (port != 0) return 0;
    if (printer.forced_status >= 0) return static_cast<std::uint8_t>(printer.forced_status);
    Printout& out = printer.out;
    if (!out.active) return idle_status();
    if (out.destination != Destination::Spool) return PRINTER_READY;
    // The spool opens at the printout's first character; a failed write is tried again.
    if (out.spool < 0 || out.failed) return write_spool(out) ? PRINTER_READY : OFF_LINE;
    return PRINTER_READY;
}

void printer_begin(int port, const PrintoutFormat& format) {
    if (port != 0) return;
    Printout& out = printer.out;
    if (out.active) printer_abandon(port);
    out.active = true;
    out.format = format;
    out.title = cp437::to_utf8(format.title ? format.title : format.name);
    out.destination = chosen_destination(out.target, true);
    printer.problem = PrinterProblem{};
}

std::uint8_t printer_write(int port, std::uint8_t ch) {
    std::uint8_t status = printer_status(port);
    if (status != PRINTER_READY) return status;
    Printout& out = printer.out;
    if (!out.active) printer_begin(port, PrintoutFormat{});
    // Kept whatever happens next: a spool that fails now is retried from this character on.
    out.bytes.push_back(static_cast<char>(ch));
    count_written();
    if (out.destination == Destination::Spool && out.bytes.size() >= SPOOL_PIECE && !write_spool(out))
        return OFF_LINE;
    return status;
}

std::uint8_t printer_end(int port) {
    if (port != 0) return 0;
    if (printer.forced_status >= 0) return static_cast<std::uint8_t>(printer.forced_status);
    Printout& out = printer.out;
    if (!out.active) return PRINTER_READY;
    bool ok = true;
    printer.problem = PrinterProblem{};
    switch (out.destination) {
    case Destination::Spool:
        if (out.spool < 0 && out.bytes.empty()) break;  // nothing was printed: no spool made
        if (!write_spool(out)) return OFF_LINE;
        ok = ::close(out.spool) == 0;  // reported once; what was written stays written
        out.spool = -1;
        printer.place = PrintoutPlace{PrintoutPlace::Kind::Spool, out.target};
        break;
    case Destination::Command:
        if (out.bytes.empty()) break;
        if (!run_command(out)) return OFF_LINE;
        printer.place = PrintoutPlace{PrintoutPlace::Kind::Command, out.target};
        break;
    case Destination::PdfFile:
    case Destination::PdfDirectory:
        if (!out.bytes.empty() && !write_pdf(out)) return OFF_LINE;
        break;
    case Destination::Cups:
        if (!out.bytes.empty() && !send_job(out)) return OFF_LINE;
        break;
    }
    finish(out);
    return ok ? PRINTER_READY : OFF_LINE;
}

void printer_abandon(int port) {
    if (port != 0) return;
    Printout& out = printer.out;
    if (out.active && out.destination == Destination::Spool && !out.bytes.empty()) write_spool(out);
    finish(out);
}

void printer_flush(int port) {
    if (port != 0) return;
    Printout& out = printer.out;
    if (out.active && out.destination == Destination::Spool && !out.bytes.empty()) write_spool(out);
}

void printer_close() { printer_abandon(0); }

void printer_choose(const PrinterChoice& choice) { printer.choice = choice; }

const PrinterProblem& printer_problem() { return printer.problem; }

const PrintoutPlace& printer_last_place() { return printer.place; }

void printer_reset() {
    reset_printer_state();
    printer = Printer{};
}

void printer_force_status(int status) {
    printer.forced_status = status;
    printer.characters_until_forced = -1;
}

void printer_force_status_after(long characters, int status) {
    if (characters <= 0) {
        printer_force_status(status);
        return;
    }
    printer.characters_until_forced = characters;
    printer.status_after = status;
}

// A printout under way is dropped, its spool closed; the choice is the automatic one again and
// nothing has gone out. A forced status stays (the test's machine).
void reset_printer_state() {
    finish(printer.out);
    printer.choice = PrinterChoice{};
    printer.problem = PrinterProblem{};
    printer.place = PrintoutPlace{};
}

}  // namespace bios
