#include "install/install_state.h"
#include "tests/support/reset_for_test.h"
#include "tests/support/test_machine.h"

namespace test_support {

// Restores the machine and its environment first, then resets the installer's state.
void reset_for_test() {
    restore_test_machine();
    reset_installer();
}

}  // namespace test_support
