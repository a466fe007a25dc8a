// The archive search's run-time state and its reset to the start-up values: the criteria, the
// blocks and the hits of the last scan (search_state.cpp).
#pragma once

void reset_search_state();
