// A directory that cannot be written while the guard lives, also when the tests run as root:
// its write bits are cleared and, for root, the capability that overrides them leaves the
// thread's effective set (the program runs on the test's thread) until the guard ends.
#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace test_support {

class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0555);
        if (::geteuid() == 0) set_override(false);
    }
    ~ReadOnlyDirectory() {
        if (::geteuid() == 0) set_override(true);
        ::chmod(path_.c_str(), 0755);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    static void set_override(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ::syscall(SYS_capget, &header, data);
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
        ::syscall(SYS_capset, &header, data);
    }
    std::string path_;
};

}  // namespace test_support
