// The window program on a desktop, each figure beside its floor measured in the same run:
//   - start to first frame, whole process, of zep and of the floor program (a minimal SDL window
//     on the same software surface), with SDL's offscreen driver and in an X window; /bin/true
//     as the floor of starting a process at all;
//   - resident memory and threads of zep waiting at the form, beside the floor program waiting;
//   - wake-ups and CPU per idle second of zep at the form, beside the floor program blocked in its
//     event wait (in an X window: SDL's offscreen driver has no event wait and polls every 1 ms).
// The X window is on $DISPLAY, or on an Xvfb the benchmark starts for its run. The programs
// report their first frame and their first wait without deadline through the preloaded probe.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* OFFSCREEN = "offscreen";
constexpr const char* X11 = "x11";
constexpr int FIRST_FRAME_RUNS = 15;
constexpr milliseconds SETTLE{300};
constexpr milliseconds IDLE_WINDOW{2000};

// An Xvfb of the benchmark's own, when there is no $DISPLAY.
struct OwnX {
    pid_t pid = -1;
    std::string display;
    ~OwnX() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

const std::string& x_display() {
    static OwnX own;
    static const std::string display = [] {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return std::string(d);
        int fds[2];
        if (::pipe(fds) != 0) return std::string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1366x768x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (pid < 0 || number.empty()) return std::string();
        own.pid = pid;
        return ":" + number;
    }();
    return display;
}

// A program directory as scripts/run.sh fills one, for zep.
const std::string& program_directory() {
    static const struct Made {
        std::string dir = bench::make_program_directory("zep-bench");
        ~Made() {
            std::error_code ec;
            if (!dir.empty()) fs::remove_all(dir, ec);
        }
    } made;
    return made.dir;
}

// Why zep would not stand at its form, no box open, in the program directory (its start-up
// notes would be what is measured), or "": the same program without a window, in the same
// directory, shows its first screen as text.
const std::string& not_at_the_form() {
    static const std::string why = [] {
        const std::string& dir = program_directory();
        if (dir.empty()) return std::string("no program directory");
        std::ofstream(fs::path(dir) / "first-screen.zep") << "text first-screen.txt\n";
        const std::string command = "cd '" + dir + "' && " ZEP_HEADLESS " first-screen.zep >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(fs::path(dir) / "first-screen.txt");
        std::string screen, line;
        bool menu = false, box = false;
        for (int row = 0; std::getline(in, line); ++row) {
            screen += line + "\n";
            menu = menu || (row == 1 && line.find("Datei  Bearbeiten  Stammdaten  Optionen  Ende") != std::string::npos);
            box = box || line.find("Hinweis") != std::string::npos || line.find("Fehler") != std::string::npos;
        }
        fs::remove(fs::path(dir) / "first-screen.zep");
        fs::remove(fs::path(dir) / "first-screen.txt");
        for (const char* left : {"RETTUNG.TXT", "ZEP.LCK"}) fs::remove(fs::path(dir) / left);
        if (status == 0 && menu && !box) return std::string();
        return "the program does not stand at its form in the program directory:\n" + screen;
    }();
    return why;
}

struct Program {
    const char* name;
    const char* path;
};
constexpr Program ZEP{"zep", ZEP_PROGRAM};
constexpr Program FLOOR{"minimal_sdl", MINIMAL_WINDOW};

// A started program; killed when it goes out of scope.
struct Child {
    pid_t pid = -1;
    int probe = -1;  // what the probe tells
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (probe >= 0) ::close(probe);
    }
};

// Starts path in the program directory on the given video driver, with the probe (probed) or
// without it (/bin/true).
bool start(Child& child, const char* path, const char* driver, bool probed) {
    int fds[2] = {-1, -1};
    if (probed && ::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (probed) {
            ::close(fds[0]);
            ::setenv("ZEP_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
            ::setenv("LD_PRELOAD", WINDOW_PROBE, 1);
        }
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        if (std::string(driver) == X11) ::setenv("DISPLAY", x_display().c_str(), 1);
        if (::chdir(program_directory().c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(path, path, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    child.pid = pid;
    if (probed) {
        ::close(fds[1]);
        child.probe = fds[0];
    }
    return true;
}

// Waits until the probe tells `what`.
bool wait_for(Child& child, char what) {
    pollfd p{child.probe, POLLIN, 0};
    for (char c = 0; ::poll(&p, 1, 20000) > 0 && ::read(child.probe, &c, 1) == 1;)
        if (c == what) return true;
    return false;
}

// Milliseconds from starting the program to its first frame (to its end for /bin/true); -1 when
// it never showed one.
double first_frame_ms(const char* path, const char* driver, bool window) {
    const auto t0 = Clock::now();
    Child child;
    if (!start(child, path, driver, window)) return -1;
    if (window) {
        if (!wait_for(child, 'F')) return -1;
    } else {
        ::waitpid(child.pid, nullptr, 0);
        child.pid = -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool usable(benchmark::State& state, const char* driver) {
    if (std::string(driver) == X11 && x_display().empty()) {
        state.SkipWithError("no X display: neither $DISPLAY nor Xvfb");
        return false;
    }
    if (!not_at_the_form().empty()) {
        state.SkipWithError(not_at_the_form().c_str());
        return false;
    }
    return true;
}

// Each iteration starts /bin/true, the floor program and zep one after the other, so that all
// three meet the same load of the machine; the figures are the medians.
void BM_FirstFrame(benchmark::State& state, const char* driver) {
    if (!usable(state, driver)) return;
    std::vector<double> ms, floor_ms, process_ms;
    for (auto _ : state) {
        const double process = first_frame_ms("/bin/true", OFFSCREEN, false);
        const double floor = first_frame_ms(FLOOR.path, driver, true);
        const double own = first_frame_ms(ZEP.path, driver, true);
        if (own < 0 || floor < 0 || process < 0) {
            state.SkipWithError("a program showed no frame");
            return;
        }
        state.SetIterationTime(own / 1000);
        ms.push_back(own);
        floor_ms.push_back(floor);
        process_ms.push_back(process);
    }
    state.counters["ms"] = median(ms);
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["bin_true_ms"] = median(process_ms);
    state.counters["x_baseline"] = median(ms) / median(floor_ms);    // against the minimal SDL window
    state.counters["x_bin_true"] = median(ms) / median(process_ms);  // against starting a process
}

struct Usage {
    double rss_mb = 0, threads = 0;
    std::uint64_t switches = 0, cpu_ns = 0;
};

// What the process holds and has used so far, over all its threads.
Usage usage_of(pid_t pid) {
    Usage u;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream in(line);
        std::string key;
        double value = 0;
        in >> key >> value;
        if (key == "VmRSS:") u.rss_mb = value / 1024;
        if (key == "Threads:") u.threads = value;
    }
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(proc + "/task", ec)) {
        std::ifstream ts(task.path() / "status");
        for (std::string line; std::getline(ts, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                u.switches += std::stoull(line.substr(line.find(':') + 1));
        std::ifstream sched(task.path() / "schedstat");
        std::uint64_t ns = 0;
        sched >> ns;
        u.cpu_ns += ns;
    }
    return u;
}

// The program waiting at its first screen: what it holds, and what an idle stretch costs it.
struct Idle {
    bool ok = false;
    Usage at_rest;
    double wakeups_per_s = 0, cpu_percent = 0;
};

Idle idle_of(const Program& program, const char* driver, bool measure_stretch) {
    Idle r;
    Child child;
    if (!start(child, program.path, driver, true) || !wait_for(child, 'I')) return r;
    std::this_thread::sleep_for(SETTLE);
    r.at_rest = usage_of(child.pid);
    if (measure_stretch) {
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(IDLE_WINDOW);
        const Usage after = usage_of(child.pid);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        r.wakeups_per_s = double(after.switches - r.at_rest.switches) / s;
        r.cpu_percent = double(after.cpu_ns - r.at_rest.cpu_ns) / 1e9 / s * 100;
    }
    r.ok = true;
    return r;
}

const Idle& floor_idle(const char* driver) {
    static std::map<std::string, Idle> measured;
    auto [it, fresh] = measured.try_emplace(driver);
    if (fresh) it->second = idle_of(FLOOR, driver, std::string(driver) == X11);
    return it->second;
}

void BM_ResidentWaiting(benchmark::State& state, Program program, const char* driver) {
    if (!usable(state, driver)) return;
    const Idle& floor = floor_idle(driver);
    Idle r;
    for (auto _ : state) {
        r = idle_of(program, driver, false);
        state.SetIterationTime(0.001);
    }
    if (!r.ok || !floor.ok) {
        state.SkipWithError("the program never waited for input");
        return;
    }
    state.counters["rss_MB"] = r.at_rest.rss_mb;
    state.counters["threads"] = r.at_rest.threads;
    state.counters["floor_rss_MB"] = floor.at_rest.rss_mb;
    state.counters["floor_threads"] = floor.at_rest.threads;
    state.counters["x_baseline"] = r.at_rest.rss_mb / floor.at_rest.rss_mb;
}

void BM_IdleSecond(benchmark::State& state, Program program) {
    if (!usable(state, X11)) return;
    const Idle& floor = floor_idle(X11);
    Idle r;
    for (auto _ : state) {
        r = idle_of(program, X11, true);
        state.SetIterationTime(std::chrono::duration<double>(IDLE_WINDOW).count());
    }
    if (!r.ok || !floor.ok) {
        state.SkipWithError("the program never waited for input");
        return;
    }
    state.counters["wakeups_per_s"] = r.wakeups_per_s;
    state.counters["cpu_percent"] = r.cpu_percent;
    state.counters["floor_wakeups_per_s"] = floor.wakeups_per_s;
    state.counters["floor_cpu_percent"] = floor.cpu_percent;
}

const bool registered = [] {
    for (const char* driver : {OFFSCREEN, X11}) {
        benchmark::RegisterBenchmark(("BM_FirstFrame/zep/" + std::string(driver)).c_str(), BM_FirstFrame, driver)
            ->UseManualTime()->Iterations(FIRST_FRAME_RUNS)->Unit(benchmark::kMillisecond);
        for (const Program& p : {FLOOR, ZEP})
            benchmark::RegisterBenchmark(("BM_ResidentWaiting/" + std::string(p.name) + "/" + driver).c_str(),
                                         BM_ResidentWaiting, p, driver)
                ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    for (const Program& p : {FLOOR, ZEP})
        benchmark::RegisterBenchmark(("BM_IdleSecond/" + std::string(p.name) + "/x11").c_str(), BM_IdleSecond, p)
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
