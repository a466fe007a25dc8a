// install: the installer in a window; its installation files are those beside its own program.
#include "frontends/sdl2/sdl_host.h"
#include "install/install_main.h"

int main(int argc, char** argv) {
    locate_installation_files(argc > 0 ? argv[0] : nullptr);
    return sdl_front::run_window_main(install_main);
}
