// The SEPA layer's run-time state and its reset to the start-up values: the two messages of the
// last export and the tests' step between writing and reading back.
#pragma once

void reset_sepa_state();
