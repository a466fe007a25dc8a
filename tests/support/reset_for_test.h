// What every test starts from, whatever ran before it in the same process (the whole binary, a
// shuffled order, a repeat): the default machine, no drive or printer named by the environment,
// and the program's start-up state. test_main.cpp calls it before each test; each test support
// library defines it for the program it tests.
#pragma once

namespace test_support {
void reset_for_test();
}
