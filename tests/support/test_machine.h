// The machine every test starts on: the default one of the stand-in layer, with no drive and no
// printer named by the environment (a developer's own settings must not reach the tests).
#pragma once

#include <cstdlib>
#include <initializer_list>

#include "platform/platform_test_seam.h"

namespace test_support {

inline void restore_test_machine() {
    for (const char* name : {"ZEP_PRINTER", "ZEP_DRIVE_A", "ZEP_DRIVE_B"}) ::unsetenv(name);
    platform::restore_default_machine();
}

}  // namespace test_support
