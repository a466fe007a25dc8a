// A host for unit tests that need the stand-in layer's input polling but no front end:
// polls find nothing, time passes only through waits.
#pragma once

#include <string>

#include "platform/host.h"

namespace test_support {

class NullHost : public platform::Host {
public:
    NullHost() { platform::set_host(this); }
    ~NullHost() override { platform::set_host(nullptr); }
    bool enter_graphics() override { return graphics_ok; }
    void leave_graphics() override {}
    void poll(bool) override { ++polls; }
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
};

}  // namespace test_support
