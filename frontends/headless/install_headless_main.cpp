// install-headless: the installer driven by a script, in the current directory (see
// headless_main.h); its installation files are those beside its own program.
#include "frontends/headless/headless_main.h"
#include "install/install_main.h"

int main(int argc, char** argv) {
    locate_installation_files(argc > 0 ? argv[0] : nullptr);
    return headless::run_headless_main(argc, argv, install_main);
}
