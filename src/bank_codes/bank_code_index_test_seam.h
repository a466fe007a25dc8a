// What tests and benchmarks read of the bank-code lookup.
#pragma once

#include <cstdint>

// Nodes read since the start.
extern std::uint32_t bank_code_node_reads;
