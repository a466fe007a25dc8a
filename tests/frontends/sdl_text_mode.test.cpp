// The window front end after the window has gone (text mode): keys come from the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "frontends/sdl2/sdl_host.h"
#include "platform/bios/keyboard.h"

namespace {

// Runs fn with stdin reading the bytes (then end of input) and the window front end installed.
template <typename F>
void with_terminal_input(const std::string& bytes, F fn) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fds[1]);
    int saved = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
    {
        sdl_front::SdlHost host;
        platform::set_host(&host);
        fn();
        platform::set_host(nullptr);
    }
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
}

TEST(WindowTextMode, KeysComeFromTheTerminalAndItsEndIsOneEnter) {
    std::vector<std::uint16_t> keys;
    with_terminal_input("jä\n", [&] {
        for (int i = 0; i < 4; ++i) keys.push_back(bios::read_keystroke());
        // Nothing more comes after the end of input: the program is not fed Enter for ever.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(bios::key_ready());
    });
    std::vector<std::uint16_t> want = {0x2400 | 'j', 0x2884, 0x1C0D, 0x1C0D};
    EXPECT_EQ(keys, want);
}

}  // namespace
