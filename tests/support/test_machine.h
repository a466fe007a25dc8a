// The machine every test starts on: the default one of the stand-in layer, with no drive and no
// printer named by the environment (a developer's own settings must not reach the tests), and a
// CUPS server that is not there: a printout that goes to the automatic choice finds no CUPS
// default and lands in the spool; a test that prints through CUPS starts a server of its own
// and names it (tests/support/cups_server.h). Programs a test starts inherit all of this.
#pragma once

#include <cstdlib>
#include <initializer_list>

#include "platform/platform_test_seam.h"

namespace test_support {

inline constexpr const char* NO_CUPS_SERVER = "/nonexistent/zep-tests-print-to-no-server.sock";

inline void restore_test_machine() {
    for (const char* name : {"ZEP_PRINTER", "ZEP_DRIVE_A", "ZEP_DRIVE_B", "LPDEST", "PRINTER"})
        ::unsetenv(name);
    ::setenv("CUPS_SERVER", NO_CUPS_SERVER, 1);
    platform::restore_default_machine();
}

}  // namespace test_support
