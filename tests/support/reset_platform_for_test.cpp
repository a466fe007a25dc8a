#include "platform/platform_state.h"
#include "tests/support/reset_for_test.h"
#include "tests/support/test_machine.h"

namespace test_support {

// Restores the default machine first, then resets the platform layer's own state.
void reset_for_test() {
    restore_test_machine();
    platform::reset_state();
}

}  // namespace test_support
