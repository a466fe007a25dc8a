#include "app/reset_program.h"
#include "tests/support/reset_for_test.h"
#include "tests/support/test_machine.h"

namespace test_support {

// Restores the machine and its environment first, then resets the program's state.
void reset_for_test() {
    restore_test_machine();
    reset_program();
}

}  // namespace test_support
