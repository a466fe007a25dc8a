// A host for unit tests that need the stand-in layer's input polling but no front end:
// polls find nothing, time passes only through waits. A program that waits for input it will
// never get here (a message box a test did not expect) ends the test within a second or so with
// NullHost::Stuck, whose text is what the screen shows: the open box's title and text.
#pragma once

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "frontends/headless/session.h"
#include "platform/host.h"

namespace test_support {

class NullHost : public platform::Host {
public:
    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    NullHost() { platform::set_host(this); }
    ~NullHost() override { platform::set_host(nullptr); }
    bool enter_graphics() override { return graphics_ok; }
    void leave_graphics() override {}
    void poll(bool idle) override {
        ++polls;
        if (!idle) {
            idle_polls_ = 0;
            return;
        }
        // Polls in a row that find nothing, for a second: the program waits for input.
        const auto now = std::chrono::steady_clock::now();
        if (idle_polls_++ == 0) idle_since_ = now;
        if (idle_polls_ % 4096 == 0 && idle_polls_ >= STUCK_POLLS && now - idle_since_ >= STUCK_TIME) stuck();
    }
    std::uint64_t now_us() override { return time_us; }
    void wait_us(std::uint32_t us) override { time_us += us; }
    platform::Date today() override { return date; }
    platform::Time time_of_day() override { return time; }
    void text_out(std::string_view utf8) override { out.append(utf8); }

    bool graphics_ok = true;
    long polls = 0;
    std::uint64_t time_us = 0;
    platform::Date date{9, 3, 1995};
    platform::Time time{10, 0, 0};
    std::string out;

private:
    static constexpr long STUCK_POLLS = 100'000;
    static constexpr std::chrono::seconds STUCK_TIME{1};

    [[noreturn]] void stuck() {
        std::string what = "the program waits for input the test never gives; the screen shows:";
        for (const std::string& row : headless::read_text_grid())
            if (row.find_first_not_of(' ') != std::string::npos) what += "\n  | " + row;
        std::fprintf(stderr, "%s\n", what.c_str());
        throw Stuck(what);
    }

    long idle_polls_ = 0;
    std::chrono::steady_clock::time_point idle_since_;
};

}  // namespace test_support
