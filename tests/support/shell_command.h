// Running a host program from a test (the headless program, the Java DTAUS parser).
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// What the shell command writes to its standard output; status is pclose's status, -1 when the
// command could not be started.
inline std::string run_command(const std::string& command, int& status) {
    std::string output;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) output.append(buffer, n);
        status = ::pclose(p);
    } else {
        status = -1;
    }
    return output;
}

}  // namespace test_support
