// zep: ZEP in a window, in its program directory (see program_home.h).
#include <cstdio>
#include <string>

#include "app/zep_main.h"
#include "frontends/sdl2/command_line.h"
#include "frontends/sdl2/program_home.h"
#include "frontends/sdl2/sdl_host.h"
#include "platform/host.h"

// Settles the command line first, then the directory, then runs zep_main in the window; a status
// of 0 or more from either check ends it early.
int main(int argc, char** argv) {
    if (int status = sdl_front::zep_command_line(argc, argv, ZEP_VERSION); status >= 0) return status;
    std::string why;
    // /proc/self/exe leads to the running binary however it was started.
    if (int status = sdl_front::enter_program_directory(sdl_front::installed_files_of("/proc/self/exe"), why);
        status >= 0) {
        std::fprintf(stderr, "zep: %s\n", why.c_str());
        return status;
    }
    platform::install_termination_handlers();
    return sdl_front::run_window_main(zep_main);
}
